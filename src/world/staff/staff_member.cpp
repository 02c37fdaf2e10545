/*
 * Supplies what staff share: it finds the movement and animator references, turns status and
 * carrying into animator flags, and logs when debugging is on.
 */
#include "world/staff/staff_member.h"

#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/scene/node.h"
#include "world/agents/ai_movement.h"

namespace mall {

void StaffMember::OnValidate() {
    // A reference that is already set is kept, and the search comes before the checks so that they
    // judge its result.
    if (!aiMovement) aiMovement = node().Get<AIMovement>();
    if (!animator) animator = node().GetInChildren<Animator>();
    Require(aiMovement, "needs an AIMovement beside it");
    Require(animator, "needs an animator");
}

void StaffMember::OnEnable() {
    if (SetParentToNull) node().SetParent(nullptr);
}

void StaffMember::ChangeState(AIStatus::Status newStatus) {
    currentStatus = newStatus;
    animator->SetBool(kIsWalking, newStatus == AIStatus::Status::Moving);
}

void StaffMember::SetCarryAnim(bool carry) { animator->SetBool(kIsCarry, carry); }

void StaffMember::Trace(std::string_view tag, std::string_view line) const {
    if (enableDebugLogs) Log::Info("[{}] {}", tag, line);
}

}  // namespace mall

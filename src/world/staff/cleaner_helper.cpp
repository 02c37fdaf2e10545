/*
 * Moves a cleaner round a loop of chair, wait point and bin. A ping stores the chair and starts
 * the walk, arrival has the chair hand its dish to the storage, and the walk back ends with
 * unloading and a request for more work. Both legs go through WalkTo, so a new order replaces the
 * walk in progress.
 */
#include "world/staff/cleaner_helper.h"

#include <utility>

#include "engine/text/format.h"
#include "world/agents/ai_movement.h"
#include "world/food/chair.h"
#include "world/storage/transfer_points.h"

namespace mall {
namespace {

constexpr float kSettleSeconds = 0.1f;

}  // namespace

void CleanerHelper::OnValidate() {
    StaffMember::OnValidate();
    Require(storage, "needs a storage");
    Require(trash, "needs a bin");
}

// The wait point is noted before any chair can call the cleaner away, and once more if it is left to settle.
void CleanerHelper::OnCreate() {
    waitPosition = Position();
    Invoke("Settle", kSettleSeconds, [this] {
        if (!cachedChair) waitPosition = Position();
    });
}

void CleanerHelper::OnEnable() {
    StaffMember::OnEnable();
    Chair::TryPingHelper(*this);
}

void CleanerHelper::AddResponsibleTask(Chair& chair) {
    responsibleChairs.push_back(chair);
    Trace("AddResponsibleTask → " + chair.node().name);
}

void CleanerHelper::RemoveResponsibleTask(Chair& chair) {
    std::erase(responsibleChairs, chair);
    Trace("RemoveResponsibleTask → " + chair.node().name);
}

// ---- The round

void CleanerHelper::GoToChair(Ref<Chair> chair) {
    cachedChair = chair;
    WalkTo(chair->GetHelperPointPosition(), [this] { TrayToHelper(); });
}

Job CleanerHelper::TrayToHelper() {
    Trace("TrayToHelper → started");
    aiMovement->LookAt(cachedChair->GetHelperLookPosition());
    co_await cachedChair->TrayToHelper(storage);
    // The pose follows what the storage holds, as the visit may yield nothing.
    SetCarryAnim(!storage->IsEmpty());
    GoToWait();
    Trace("TrayToHelper → completed");
}

void CleanerHelper::OnCachedChairClean(Ref<Chair> chair) {
    // News of a chair it has passed over does not turn it round. cachedChair stays set after the
    // round.
    if (chair == cachedChair) GoToWait();
}

void CleanerHelper::GoToWait() {
    WalkTo(waitPosition, [this] { OnReachWaitPoint(); });
}

void CleanerHelper::OnReachWaitPoint() {
    Trace("OnReachWaitPoint");
    // Unloads before asking for work, because the answer may be a ping that sends it off again.
    DirtyToTrash();
    Chair::TryPingHelper(*this);
}

void CleanerHelper::DirtyToTrash() {
    SetCarryAnim(false);
    if (storage->IsEmpty()) return;
    Trace("DirtyToTrash → unloading");
    trash->GetItemFromLoader(*storage);
}

void CleanerHelper::WalkTo(Vec3 destination, std::function<void()> onArrival) {
    // Without this the earlier walk would go on beside the new one and still run its own arrival
    // step.
    StopAllRoutines();
    StartRoutine(aiMovement->MoveToPointBasic(destination, std::move(onArrival)));
}

// ---- Poses

void CleanerHelper::SetCarryAnim(bool carry) {
    Trace(Format("SetCarryAnim → {0}", carry));
    StaffMember::SetCarryAnim(carry);
}

void CleanerHelper::ChangeState(AIStatus::Status newStatus) {
    Trace(Format("ChangeState → {0}", newStatus));
    StaffMember::ChangeState(newStatus);
}

}  // namespace mall

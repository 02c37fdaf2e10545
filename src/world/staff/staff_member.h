// What every hired hand has: a figure that walks, a stack to carry things in and a place to wait.
#pragma once

#include <string_view>

#include "engine/animation/animator_graph.h"
#include "world/agents/ai_base.h"

namespace mall {

class Storage;

// Staff stay out of the agent registry.
class StaffMember : public AIBase, public IAIMovementHaver, public IAIState {
public:
    // Found on the node and below it unless set.
    Ref<AIMovement> aiMovement;
    Ref<Animator> animator;

    Ref<Storage> storage;
    // Leaves its parent when enabled, so as not to be switched off or scaled with it.
    bool SetParentToNull = false;
    bool enableDebugLogs = false;

    // Where it stood when it started.
    Vec3 waitPosition;

    void ChangeState(AIStatus::Status newStatus) override;
    Ref<AIMovement> Movement() const override { return aiMovement; }
    Ref<Animator> GetAnimator() const override { return animator; }

    virtual void SetCarryAnim(bool carry);

    void OnValidate() override;
    void OnEnable() override;
    void Start() override {}

protected:
    static constexpr AnimatorId kIsWalking = "isWalking";
    static constexpr AnimatorId kIsWorking = "isWorking";
    static constexpr AnimatorId kIsCarry = "isCarry";

    StaffMember() = default;

    void Trace(std::string_view tag, std::string_view line) const;
};

}  // namespace mall

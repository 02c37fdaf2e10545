// Clears tables: walks to a dirty chair, takes the dish, and carries it to the bin beside its wait point.
//
// It always makes for the chair that pinged it last, even with a dish in hand. The chairs it has passed over that way
// ping it again each time it gets back to the bin.
#pragma once

#include <functional>
#include <vector>

#include "world/staff/staff_member.h"

namespace mall {

class Chair;
class Trash;

class CleanerHelper final : public StaffMember {
public:
    Ref<Trash> trash;

    // The chair it last set out for.
    Ref<Chair> cachedChair;
    std::vector<Ref<Chair>> responsibleChairs;

    void AddResponsibleTask(Chair& chair);
    void RemoveResponsibleTask(Chair& chair);

    void PingForTask(Ref<Chair> chair) { GoToChair(chair); }
    // A chair has lost its dish, to the cleaner or to the player.
    void OnCachedChairClean(Ref<Chair> chair);

    void SetCarryAnim(bool carry) override;
    void ChangeState(AIStatus::Status newStatus) override;

    void OnValidate() override;
    void OnCreate() override;
    void OnEnable() override;

private:
    void WalkTo(Vec3 destination, std::function<void()> onArrival);

    void GoToChair(Ref<Chair> chair);
    Job TrayToHelper();
    void GoToWait();
    void OnReachWaitPoint();
    void DirtyToTrash();

    void Trace(std::string_view line) const { StaffMember::Trace("CleanerHelper", line); }
};

}  // namespace mall

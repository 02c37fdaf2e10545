// A cinema seat, which every viewer leaves broken and littered, and the task that puts the seats right again.
//
//     whole --Sit--> occupied --the viewer sits--> seated --Leave--> broken --the repair--> whole
#pragma once

#include "world/areas/chair_base.h"
#include "world/tasks/task_fix_object.h"

namespace mall {

class CinemaStation;

class CinemaChair final : public ChairBase {
public:
    // Blend shape 0 is the damage.
    Ref<MeshRenderer> chairRenderer;
    // The litter, at a scale of one when there is most.
    Ref<Node> dirt;

    // A viewer who cannot get to the seat sits down from wherever it is stuck.
    Job Sit(Ref<Customer> customer) override;
    Job Leave() override;
    bool IsCustomerSitting() const override { return CurrentCustomer && IsOccupied && isSitting_; }
    // Frees the seat as it is, and leaves the viewer to the caller.
    void Release();

    bool IsBroken() const { return GetBlendShape() > 0; }
    void BreakChair();
    // From 0, as the viewer left it, to 1.
    void FixChair(float progress);

    float GetBlendShape(int index = 0) const;
    void SetBlendShape(float value, int index = 0);

    void OnValidate() override;
    void Start() override;

private:
    // Viewers file out by the head of the line.
    Routine OnBeforeExitRoute(Ref<Customer> customer) override;
    Routine WalkToSeat(Ref<Customer> customer);

    bool isSitting_ = false;
};

// Mends all the broken seats of a room at once.
class CinemaChairTaskFix final : public TaskFixObject {
public:
    // The nearest one above the fix unless set.
    Ref<CinemaStation> cinemaStation;

    void OnTaskProgress(float progress) override;
    void OnTaskComplete() override;

    void OnValidate() override;
};

}  // namespace mall

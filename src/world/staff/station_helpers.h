// Helpers whose stations ask for more than walking up to a task.
#pragma once

#include "world/staff/task_helper.h"

namespace mall {

class Area;
class StorageGiver;

// Restocks toilets. It fetches a full load of paper whenever it has run out, and each toilet takes one roll.
class ToiletHelper final : public TaskHelper {
public:
    Ref<StorageGiver> toiletPaperResource;
    // Where it stands at the shelf, and what it faces.
    Ref<Node> toiletPaperPos;
    Ref<Node> toiletPaperLookPos;

    bool HasPaper() const;

    // The scene calls these two, in this order, when a toilet's task completes. The roll is the player's if the player
    // stands there with one, and otherwise the helper's.
    void SetPaperJumpPos(Ref<Node> point) { paperJumpPos_ = point; }
    void OnTaskComplete(Ref<Task> completingTask);

    void GoToTask(Ref<Task> task) override;

    void OnValidate() override;
    void Update() override;

private:
    bool HasWork() const override { return cachedTask || errand_.IsRunning(); }

    Routine TryGetToiletPaper();
    Routine GetToiletPapers();
    void PaperToJumpPos();
    void PlayerPaperToJumpPos(Ref<Task> completedTask);
    void ThrowTopRoll(Storage& from) const;
    void CheckStopped();

    // The task it is fetching paper for. Until it sets out for it, it has none in hand.
    Ref<Task> cachedTask1_;
    Ref<Node> paperJumpPos_;
    RoutineHandle errand_;
};

// Serves the counters of a clothes shop, and turns to a task that it has stopped short of.
class ClothTaskHelper : public TaskHelper {
public:
    bool canWork = true;

    void EnableWorkAnimation() override;
    void Update() override;

private:
    void UpdateWithTask();
    void UpdateWithoutTask();
};

// Serves a food counter. It downs tools for an upgrade, and walks back to a task that it has been pushed away from.
class FoodTaskHelper final : public TaskHelper {
public:
    // The nearest one above the helper unless set.
    Ref<Area> area;
    bool canWork = true;

    // After clearing canWork: rests until the area has a free seat.
    Job CheckCanWork();

    void OnValidate() override;
    void Update() override;

private:
    Routine StartShift() override;
    Routine ReturnToWaitPoint() override;
    void OnBeforeOptionChosen();
    bool HasBeenPushedAway() const;
};

}  // namespace mall

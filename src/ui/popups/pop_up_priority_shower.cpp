/*
 * Runs one start-up pass: each registered popup is asked whether it wants to show, then the first
 * list plays, the camera step follows, and the second list plays.
 */
#include "ui/popups/pop_up_priority_shower.h"

#include "core/static_routines.h"
#include "engine/log.h"

namespace mall {

void PopUpPriorityShower::OnValidate() {
    if (popUpPriorityDict.contains(kCameraRank)) Log::Error("0 is not an available key because it's camera priority!");
}

Routine PopUpPriorityShower::ShowAll() {
    co_await PopUpAssignRoutine();
    co_await BeforeCameraPopUpShowRoutine();
    Log::Info("Before camera show");
    co_await CameraShowRoutine();
    Log::Info("After camera show");
    co_await AfterCameraPopUpShowRoutine();
}

Routine PopUpPriorityShower::PopUpAssignRoutine() {
    for (const auto& [rank, popUp] : popUpPriorityDict) {
        // Awaited one at a time, so that each list keeps the order of the ranks. Ranks 5, 2 and -1
        // put 5 and 2 before the camera and -1 after it.
        co_await popUp->TryAssignPopUp(rank > kCameraRank ? &popUpsToShowBeforeCamera : &popUpsToShowAfterCamera);
    }
}

// Takes a copy, so the loop is unaffected if the member list changes while a popup is open.
Routine PopUpPriorityShower::ShowInTurn(PriorablePopUp::List popUps) {
    for (const Ref<PriorablePopUp> popUp : popUps) co_await popUp->ShowPopUpRoutine();
}

// Queues nothing: it is the pause in which the map's opening shows get in line.
Routine PopUpPriorityShower::CameraShowRoutine() {
    co_await StaticRoutines::wait_02;
    StartRoutine(MissionRoutineFinishCheck());
    co_await StaticRoutines::WaitUntilOptimized([this] { return missionRoutineFinished; });
}

Routine PopUpPriorityShower::MissionRoutineFinishCheck() {
    co_await NextFrame();
    missionRoutineFinished = true;
}

}  // namespace mall

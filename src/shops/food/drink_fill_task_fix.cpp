/*
 * Drives a drink machine from its task: progress scrubs the animation and switches the bubbles on
 * and off, and completion swaps the standing drink for a pooled cup that is sent to the tray.
 */
#include "shops/food/drink_fill_task_fix.h"

#include <utility>

#include "core/pool.h"
#include "world/food/food_station.h"

namespace mall {
namespace {

// Shares of the task.
constexpr float kFizzBegins = 0.27f;
constexpr float kFizzEnds = 0.63f;

}  // namespace

void DrinkFillTaskFix::OnTaskReady() {
    TaskFixObject::OnTaskReady();
    Serving::Scrub(taskAnimator, animName, 0);
    ShowDrink(true);
    playEventFired_ = stopEventFired_ = false;
}

void DrinkFillTaskFix::OnTaskProgress(float progress) {
    Serving::Scrub(taskAnimator, animName, progress);
    // The flag is touched only past the threshold, so each event fires once per task. A step from
    // 0.2 to 0.7 fires both, start before stop.
    if (progress > kFizzBegins && !std::exchange(playEventFired_, true)) PlayParticles();
    if (progress > kFizzEnds && !std::exchange(stopEventFired_, true)) StopParticles();
}

void DrinkFillTaskFix::OnTaskComplete() {
    TaskFixObject::OnTaskComplete();
    ShowDrink(false);
    const Ref<Node> cup = GetCoke();
    Serving::Pop(cup).OnComplete(this, [=, this] { OnCokeReady(cup); });
    Serving::Toss(cup, cokeTrayTransformRef);
}

Node& DrinkFillTaskFix::GetCoke() {
    Node& cup = Pool::instance->Get(CokeType).SetPosition(drinkObject->Position());
    // Without setRot the cup keeps whatever rotation it has when it leaves the pool.
    return setRot ? cup.SetRotation(drinkObject->Rotation()) : cup;
}

void DrinkFillTaskFix::OnCokeReady(Ref<Node> coke) { Serving::PutOnTray(coke, foodStationForTray->tray); }

void DrinkFillTaskFix::ShowDrink(bool shown) {
    drinkObject->SetActive(shown);
    if (drinkObject2) drinkObject2->SetActive(shown);
}

}  // namespace mall

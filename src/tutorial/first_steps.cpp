// The steps from the starting money to the first helper, in the order a player meets them.
#include <memory>

#include "core/helpers/component_extensions.h"
#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/money/currency_manager.h"
#include "economy/money/money_manager.h"
#include "economy/ownership/ownership_base.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/storage/prefs.h"
#include "engine/text/enum_names.h"
#include "engine/text/numbers.h"
#include "engine/tween/tweens.h"
#include "kit/zav_kit.h"
#include "player/player_movement.h"
#include "services/event_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "world/food/food_station.h"
#include "world/storage/storage.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

// The starting pile counts as found with this much of it in the pocket, or fewer than this many bills left.
constexpr int kOpeningMoney = 60;
constexpr std::size_t kOpeningBillsLeft = 20;
// How much higher an arrow over a pad hangs than one over a ring, so that its tip stays clear of the pad's name tag.
constexpr float kArrowAbovePadTag = 1.2f;

constexpr Vec3 kFacingCamera{0, 180, 0};
constexpr float kTurnSeconds = 0.2f;
constexpr float kRibbonSeconds = 0.5f;
// The place in `_renderers` of the one that OpeningCeremony moves to kBowWeight instead of the
// full weight.
constexpr std::size_t kBowIndex = 1;
constexpr float kBowWeight = 170;  // it flies further than the ribbon's halves
constexpr float kGuideFingerDelay = 3;

constexpr std::string_view kSignalSentKey = "zavkit_signal_tutorial_done";

}  // namespace

// ---- Steps that serve more than once

Routine TutorialManager::MoneyCollectTutorial(Ref<Node> pt, bool isFirst, int thresholdMoney) {
    // Keeps an arrow over the money at `pt` until WaitForMoneyCollected is satisfied. The hint
    // lives until the routine ends, through all its waits.
    D("MoneyCollectTutorial: Started, isFirst={0}, thresholdMoney={1}", isFirst, thresholdMoney);
    const ScopedHint hint(*this, {"hint_collect_money"});
    if (!isFirst) {
        D("MoneyCollectTutorial: Showing camera target");
        CameraManager::instance->SetShowTarget(
            {.priority = Priority::High, .target = pt, .transitionTime = 1, .waitTime = 2});
        // As long as the camera's transition, so the arrow comes up about when the view arrives.
        co_await StaticRoutines::wait_1;
    }

    const Ref<Node> arrow = SpawnArrow(pt->Position());
    co_await WaitForMoneyCollected(isFirst, thresholdMoney);
    DestroyArrow(arrow);
    co_await StaticRoutines::wait_01;

    // Strictly more: with a threshold of 60, a balance of 61 puts the rest of the pile away and
    // empties the list. A balance of exactly 60, or a smaller one with few bills left, leaves both
    // as they are for AllMoneyToPlayer in ShopOpenTutorial.
    if (isFirst && Money() > static_cast<float>(thresholdMoney)) {
        D("MoneyCollectTutorial: isFirst and money > threshold, waiting for money >= threshold");
        D("MoneyCollectTutorial: Disabling moneyCollectParent and clearing distanceList");
        moneyCollectParent->SetActive(false);
        MoneyManager::instance->distanceList.clear();
    }
    D("MoneyCollectTutorial: Complete");
}

Routine TutorialManager::WaitForMoneyCollected(bool isFirst, int thresholdMoney) {
    bool collected = false;
    // Listens before the first wait, so a pick-up in between is not missed. The callback writes to
    // a local, which holds because `listening` is declared after it and is therefore destroyed
    // first.
    const ScopedSubscription listening = MoneyManager::instance->OnMoneyCollect.Add(this, [&] { collected = true; });
    const auto hasEnough = [=] { return Money() >= static_cast<float>(thresholdMoney); };

    if (isFirst) {
        D("MoneyCollectTutorial: isFirst=true, waiting for distanceList < 20 or money >= threshold");
        co_await WaitUntil(
            [&] { return MoneyManager::instance->distanceList.size() < kOpeningBillsLeft || hasEnough(); });
        D("MoneyCollectTutorial: First condition met");
    } else if (thresholdMoney == -1) {
        // This case must come before the general one: hasEnough would compare with -1, which a
        // balance of 0 already passes, and the wait would end at once.
        D("MoneyCollectTutorial: Waiting for any money collect event");
        co_await WaitUntil([&] { return collected; });
        D("MoneyCollectTutorial: Money collected");
    } else {
        D("MoneyCollectTutorial: Waiting for money collect event or money >= {0}", thresholdMoney);
        // A single pick-up ends this wait even below the threshold, so a caller that needs the
        // full sum has to wait for it afterwards.
        co_await WaitUntil([&] { return collected || hasEnough(); });
        D("MoneyCollectTutorial: Threshold condition met");
    }
}

Routine TutorialManager::BuyingTutorial(Ref<OwnershipBase> ownership, bool wait, std::string_view hintKey) {
    // Sends the camera to the pad, switches the pad on after a second and waits until it is owned.
    // That happens whatever `wait` says; `wait` merely adds half a second after the purchase.
    const std::string name = ownership->node().name;
    D("BuyingTutorial: Started for {0}, wait={1}", name, wait);
    const ScopedHint hint(*this, {hintKey});
    Show(ownership->node(), 1, 1);
    ownership->SetCameraShowed();
    co_await StaticRoutines::wait_1;

    D("BuyingTutorial: Activating {0}", name);
    ownership->node().SetActive(true);
    const Ref<Node> arrow = SpawnArrow(ownership->Position() + kUp * kArrowAbovePadTag);
    D("BuyingTutorial: Waiting for {0} to be bought", name);
    // The state and not the event, which a quick player may have raised already.
    co_await WaitUntil([=] { return ownership->Owned; });
    D("BuyingTutorial: {0} bought!", name);
    DestroyArrow(arrow);

    if (wait) {
        D("BuyingTutorial: Waiting 0.5s");
        co_await StaticRoutines::wait_05;
    }
    D("BuyingTutorial: Complete for {0}", name);
}

// Each on a routine of its own, the second once the first has ended; `name` is what the log calls the pair.
Routine TutorialManager::RunSteps(std::string_view name, Tutorial first, Tutorial second) {
    // `name` is a view that is read again after each step, so its text must outlive the routine.
    // The callers pass literals.
    D("{0}: Started", name);
    D("{0}: Starting {1}", name, EnumName(first));
    co_await StartStep(first);
    D("{0}: {1} done, starting {2}", name, EnumName(first), EnumName(second));
    co_await StartStep(second);
    D("{0}: Complete", name);
}

Routine TutorialManager::EarnUntil(float money, std::string_view hintKey) {
    // The goal is a balance, so money held at the start counts. The hint rounds up: for a cost of
    // 99.5 it names 100, while the wait ends at 99.5.
    const ScopedHint hint(*this, {hintKey, CeilToInt(money)});
    co_await StaticRoutines::WaitUntilOptimized([=] { return Money() >= money; });
}

// ---- The opening

Routine TutorialManager::ShopOpenTutorial() {
    D("ShopOpenTutorial: Started");
    // Has to come first, because MoneyCollectTutorial compares the whole balance with
    // kOpeningMoney. Money left from before could end that step without a single pick-up.
    CurrencyManager::instance->SetCurrencyValue(CurrencyType::Money, 0);
    D("ShopOpenTutorial: Reset money to 0, starting MoneyCollectTutorial");
    co_await MoneyCollectTutorial(shopOpenMoneyCollectPoint, true, kOpeningMoney);

    D("ShopOpenTutorial: MoneyCollectTutorial done, collecting all money to player");
    // The collecting step can end with bills still listed, so this comes before the player is
    // asked to pay.
    MoneyManager::instance->AllMoneyToPlayer();
    D("ShopOpenTutorial: Starting BuyingTutorial for shopOpenOwnership");
    co_await BuyingTutorial(shopOpenOwnership, true, "hint_open_mall");

    D("ShopOpenTutorial: BuyingTutorial done, starting PlayerCheers");
    co_await PlayerCheers();

    // A pause on the way here has deleted both from the save.
    CurrencyManager::instance->SetCurrencyValue(CurrencyType::Money, Money());
    SaveManager::SaveOwnership(shopOpenOwnership->GetOwnershipID(), 1);

    D("ShopOpenTutorial: PlayerCheers done, opening guide finger in 3s");
    Invoke("OpenGuideFinger", kGuideFingerDelay, [this] { OpenGuideFinger(); });
    // They stay off during the burger step; AfterShopOpen turns them on again once it is done.
    SetMallColliders(false);
    D("ShopOpenTutorial: Starting AfterShopOpen");
    // Started but not awaited, so the opening step can end here while the chain goes on in a
    // routine of its own. ArrivalTutorial, PizzaJobTutorial and ChickenJobTutorial hand over in
    // the same way.
    StartRoutine(AfterShopOpen());
}

Routine TutorialManager::PlayerCheers() {
    D("PlayerCheers: Started");
    // Shared and on the heap, because the predicate is handed to the camera and may be called
    // after this routine's frame has gone.
    const auto cheerFinished = std::make_shared<bool>(false);
    Show(cheerFocusCam, 1, 0, [cheerFinished] { return *cheerFinished; });
    co_await StaticRoutines::wait_03;

    D("PlayerCheers: Rotating player");
    // Awaited, so that the player has finished turning before the cheer begins.
    co_await Tweens::Rotate(PlayerMovement::instance->characterVisualTransform, kFacingCamera, kTurnSeconds);
    D("PlayerCheers: Playing cheer animation");
    PlayerMovement::instance->Cheer();
    co_await OpeningCeremony();
    co_await StaticRoutines::wait_1;

    *cheerFinished = true;
    CeremonyDecoration().SetActive(false);
    D("PlayerCheers: Complete");
}

Routine TutorialManager::OpeningCeremony() {
    D("OpeningCeremony: Started");
    // All the tweens run at once on blend shape 0: the renderer at index 1 goes to 170, the others
    // to kFullWeight. None is awaited by itself; the wait at the end lasts as long as they do.
    for (std::size_t index = 0; index < _renderers.size(); ++index) {
        const float weight = index == kBowIndex ? kBowWeight : MeshRenderer::kFullWeight;
        TweenExtensions::DOBlendShape(_renderers[index], 0, weight, kRibbonSeconds);
    }
    D("OpeningCeremony: Playing {0} particles", openingCeremonyParticles.size());
    for (const Ref<ParticleSystem> particles : openingCeremonyParticles) particles->Play();
    co_await WaitSeconds(kRibbonSeconds);
    D("OpeningCeremony: Complete");
}

// ---- Burgers

Routine TutorialManager::AfterShopOpen() {
    D("AfterShopOpen: Started");
    D("AfterShopOpen: Starting BurgerTutorial");
    co_await StartStep(Tutorial::BurgerTutorial);
    D("AfterShopOpen: BurgerTutorial done, updating mall colliders");
    SetMallColliders(true);
    D("AfterShopOpen: Starting ArrivalTutorial");
    co_await StartStep(Tutorial::ArrivalTutorial);
    D("AfterShopOpen: Complete");
}

Routine TutorialManager::ArrivalTutorial() {
    D("ArrivalTutorial: Started");
    // Stays true through the following steps until HelperJobPrepare clears it.
    tutorialNotFinished = true;
    // Read once and used as the last goal of this step, so a price that changes meanwhile does not
    // move the goal.
    const float firstOwnershipCost = firstOwnership->GetOwnershipCost();
    D("ArrivalTutorial: Cached firstOwnershipCost={0}", firstOwnershipCost);
    firstOwnership->node().SetActive(false);

    D("ArrivalTutorial: Waiting for customer at burgerStation");
    // Holds a copy of the station's handle rather than `this`. The same test goes to the camera
    // and to the wait below, so both look for the same customer.
    const auto hasCustomer = [station = burgerStation] { return static_cast<bool>(station->currentCustomer); };
    Show(burgerTaskCamPt, 0.5f, 2, hasCustomer);
    co_await StaticRoutines::WaitUntilOptimized(hasCustomer);
    D("ArrivalTutorial: Customer arrived");
    co_await StaticRoutines::wait_1;

    co_await TeachRegister();
    co_await TeachKitchen();

    D("ArrivalTutorial: Current money={0}", Money());
    // Left out for a player who already has one customer's income. With 5 in hand and 5 more
    // picked up, the collecting step ends at 10, and EarnUntil then waits for the rest of the
    // price.
    if (Money() < kIncomePerCustomer) {
        D("ArrivalTutorial: Money < 20, starting MoneyCollectTutorial");
        co_await MoneyCollectTutorial(moneyCollectPoint, false, kIncomePerCustomer);
    }
    D("ArrivalTutorial: Waiting for money >= {0}", firstOwnershipCost);
    co_await EarnUntil(firstOwnershipCost, "hint_earn_for_shop");

    D("ArrivalTutorial: Have enough money, starting PizzaJobPrepare");
    StartRoutine(PizzaJobPrepare());
    D("ArrivalTutorial: Complete");
}

Routine TutorialManager::TeachRegister() {
    D("ArrivalTutorial: Setting up cash task");
    const ScopedHint hint(*this, {"hint_take_order"});
    // Started before the pause and awaited after it, so an order taken during that second still
    // counts.
    const RoutineHandle order = StartRoutine(PointAtBurgerTask(0));
    co_await StaticRoutines::wait_1;
    D("ArrivalTutorial: Waiting for cash task");
    co_await order;
    D("ArrivalTutorial: Cash task done");
}

Routine TutorialManager::TeachKitchen() {
    const ScopedHint hint(*this, {"hint_cook"});
    std::vector<RoutineHandle> tasks;
    // Index 0 is the register, which TeachRegister handles. All the routines start before the
    // first is awaited, so the arrows stand together and the tasks may be done in any order. With
    // four tasks in the list, three routines run at once.
    for (std::size_t index = 1; index < burgerTasks.size(); ++index) {
        tasks.push_back(StartRoutine(PointAtBurgerTask(index)));
    }
    D("ArrivalTutorial: Waiting for {0} burger tasks", tasks.size());
    // Awaited in list order, but the total wait is that of the slowest; one that ended early holds
    // nothing up.
    for (const RoutineHandle& task : tasks) co_await task;
    D("ArrivalTutorial: All burger tasks completed");
}

// Until the task is next completed.
Routine TutorialManager::PointAtBurgerTask(std::size_t index) {
    bool completed = false;
    const ScopedSubscription listening = burgerTasks[index]->OnTaskComplete.Add(this, [&] { completed = true; });
    // The two lists run in parallel: burgerTaskPoints needs an entry for each index used with
    // burgerTasks.
    const Ref<Node> arrow = SpawnArrow(burgerTaskPoints[index]->Position());
    co_await WaitUntil([&] { return completed; });
    if (index == 0) D("ArrivalTutorial: Cash task completed");
    DestroyArrow(arrow);
}

// ---- Pizza

Routine TutorialManager::PizzaJobPrepare() {
    // Not a coroutine itself: it passes on the one that RunSteps makes. The pizza step therefore
    // begins only after the buying step has ended.
    return RunSteps("PizzaJobPrepare", Tutorial::BuyingTutorial, Tutorial::PizzaJobTutorial);
}

Routine TutorialManager::PizzaJobTutorial() {
    D("PizzaJobTutorial: Started");
    D("PizzaJobTutorial: Current money={0}", Money());
    // The look at the pizza place is for a player who still lacks one customer's income. With that
    // much in hand, the next wait has nothing left to wait for.
    if (Money() < kIncomePerCustomer) {
        D("PizzaJobTutorial: Money < 20, showing pizza cam");
        Show(pizzaTaskCamPt, 0.5f, 1);
        co_await StaticRoutines::wait_1;
    }
    D("PizzaJobTutorial: Waiting for money >= 20");
    co_await EarnUntil(kIncomePerCustomer, "hint_serve_pizza");

    D("PizzaJobTutorial: Have 20+ money, showing burger cam");
    co_await StaticRoutines::wait_1;
    Show(burgerTaskCamPt, 0.5f, 1);
    co_await StaticRoutines::wait_1;

    // The second goal of this step, after one customer's income. The price is read here, not at
    // the start as in ArrivalTutorial.
    const float cost = secondOwnership->GetOwnershipCost();
    D("PizzaJobTutorial: Waiting for money >= {0}", cost);
    co_await EarnUntil(cost, "hint_earn_for_shop");

    D("PizzaJobTutorial: Have enough money, starting ChickenJobPrepare");
    StartRoutine(ChickenJobPrepare());
    D("PizzaJobTutorial: Complete");
}

// ---- Chicken

Routine TutorialManager::ChickenJobPrepare() {
    return RunSteps("ChickenJobPrepare", Tutorial::SecondShopTutorial, Tutorial::ChickenJobTutorial);
}

Routine TutorialManager::ChickenJobTutorial() {
    D("ChickenJobTutorial: Started");
    D("ChickenJobTutorial: Waiting for chickenStorage.storedCount > 0");
    // Lives to the end of the routine, so the hints that EarnUntil makes begin and end within its
    // lifetime.
    const ScopedHint hint(*this, {"hint_serve_chicken"});
    co_await StaticRoutines::WaitUntilOptimized([this] { return !chickenStorage->IsEmpty(); });

    D("ChickenJobTutorial: chickenStorage has items, storedCount={0}", chickenStorage->StoredCount());
    // Stays until the balance reaches one customer's income. If the player has that already, it
    // goes soon after the one-second pause.
    const Ref<Node> arrow = SpawnArrow(chickenMoneyStorage->Position());
    Show(chickenMoneyStorage, 0.5f, 1);
    co_await StaticRoutines::wait_1;
    D("ChickenJobTutorial: Waiting for money >= 20");
    co_await EarnUntil(kIncomePerCustomer, "hint_collect_money");
    D("ChickenJobTutorial: Have 20+ money");
    DestroyArrow(arrow);

    const float cost = helperOwnership->GetOwnershipCost();
    D("ChickenJobTutorial: Waiting for money >= {0} (helper cost)", cost);
    co_await EarnUntil(cost, "hint_earn_for_helper");

    D("ChickenJobTutorial: Have enough money, starting HelperJobPrepare");
    StartRoutine(HelperJobPrepare());
    D("ChickenJobTutorial: Complete");
}

// ---- The helper

Routine TutorialManager::HelperJobPrepare() {
    D("HelperJobPrepare: Started");
    D("HelperJobPrepare: Starting FirstHelperTutorial");
    co_await StartStep(Tutorial::FirstHelperTutorial);
    D("HelperJobPrepare: FirstHelperTutorial done, setting tutorialNotFinished=false");
    // Cleared only after the helper step has been awaited, so the flag covers that step too.
    tutorialNotFinished = false;

    D("HelperJobPrepare: Firing tutorial_complete event");
    EventManager::instance->TutorialEvent("tutorial_complete", 0, "");
    // The event above goes out each time the chain gets here, but this signal is guarded by a
    // stored key. The key is set before the call, so a later run reads 1 and skips it.
    if (Prefs::GetInt(kSignalSentKey) == 0) {
        Prefs::SetInt(kSignalSentKey, 1);
        kit::ZavKit::LogTutorialCompleted();
    }
    D("HelperJobPrepare: ALL TUTORIALS COMPLETE!");
}

}  // namespace mall

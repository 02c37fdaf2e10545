/*
 * Builds a list of places worth buying every few seconds and, when the button is pressed, asks the
 * camera to visit them. CheckOwnerships fills cachedTargetTransforms and shows or hides the button
 * by it; ShowCompassTargets later reads the same list, so its content can be as old as the last
 * check. The checks begin once the settings exist and the loading screen has gone.
 */
#include "tutorial/compass_manager.h"

#include <algorithm>

#include "core/settings/game_settings.h"
#include "core/static_routines.h"
#include "economy/maps/next_stage_changer.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/ownership_payment.h"
#include "engine/widgets/controls.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

using Ownerships = OwnershipManager::Ownerships;

constexpr float kFirstCheckDelay = 1;
constexpr float kCheckInterval = 5;
// Compared with a squared length, so a node counts as hidden when its scale vector is shorter than
// 0.00001.
constexpr float kHiddenScaleSquared = 1e-10f;

int ExpOf(Ref<OwnershipBase> ownership) { return ownership->paymentPoint->exp; }
bool IsStage(Ref<OwnershipBase> ownership) { return ownership->ownershipType == OwnershipType::Stage; }

// The most experience first.
Ownerships Candidates(Ownerships onSale) {
    // A stage stays in whatever its experience; anything else needs more than 0.
    std::erase_if(onSale, [](Ref<OwnershipBase> ownership) {
        return ownership->dontAddToCompass || (!IsStage(ownership) && ExpOf(ownership) <= 0);
    });
    std::ranges::stable_sort(onSale, std::greater{}, ExpOf);
    return onSale;
}

Ownerships StagesAmong(Ownerships candidates) {
    std::erase_if(candidates, std::not_fn(IsStage));
    // Experience plays no part here: stages with indexes 2, 5 and 3 come out as 5, 3, 2.
    std::ranges::stable_sort(candidates, std::greater{}, [](Ref<OwnershipBase> stage) { return stage->index; });
    return candidates;
}

// Stages, then what gives the most experience, then helpers, then what gives none. A pass ends at the first that it
// cannot take, rather than stepping over it.
Ownerships ChoosePurchases(int count) {
    const Ownerships onSale = OwnershipManager::instance->GetOwnershipsExceptHelper();
    const Ownerships candidates = Candidates(onSale);

    Ownerships chosen = StagesAmong(candidates);
    for (const Ref<OwnershipBase> candidate : candidates) {
        // Every stage is in `chosen` already, so the first one met ends the pass. With a shop of
        // 50 experience, a stage of 30 and a shop of 20, the stage and the first shop are taken
        // and the second shop is not.
        if (std::ranges::count(chosen, candidate) > 0) break;
        chosen.push_back(candidate);
    }
    std::ranges::copy(OwnershipManager::instance->GetAllHelperOwnerships(), std::back_inserter(chosen));
    for (const Ref<OwnershipBase> ownership : onSale) {
        if (ExpOf(ownership) != 0) continue;
        if (ownership->dontAddToCompass) break;
        chosen.push_back(ownership);
    }

    // Cuts from the back, so the later groups go first. A negative count gives an empty list.
    if (std::ssize(chosen) > count) chosen.resize(std::max(count, 0));
    return chosen;
}

}  // namespace

void CompassManager::Start() {
    Instance = this;
    compassButton->onClick.Add(this, &CompassManager::ShowCompassTargets);
    StartRoutine(WatchOnceLoaded());
}

Routine CompassManager::WatchOnceLoaded() {
    co_await StaticRoutines::WaitUntilOptimized([] {
        const Ref<GameSettings> settings = GameSettings::instance;
        // Settings without a loading screen count as loaded.
        return settings && !(settings->fakeLoading && settings->fakeLoading->IsActiveInHierarchy());
    });
    InvokeRepeating("CheckOwnerships", kFirstCheckDelay, kCheckInterval, [this] { CheckOwnerships(); });
}

void CompassManager::CheckOwnerships() {
    std::vector<Ref<Node>>& targets = cachedTargetTransforms;
    targets.clear();
    // The button keeps its state and the list stays empty until a check finds the camera free.
    if (CameraManager::instance->IsCameraBusy()) return;

    if (NextStageChanger::NeedShowAtCompass()) {
        targets.push_back(NextStageChanger::instance->node());
        NextStageChanger::instance->TrySpawnArrow();
    }
    // The limit covers these purchases alone: with maxTargetCount 3, the next stage and the
    // chicken money can bring the list to five.
    for (const Ref<OwnershipBase> purchase : ChoosePurchases(maxTargetCount)) targets.push_back(purchase->node());
    if (addChikenMoneyStorage) targets.push_back(TutorialManager::instance->chickenMoneyStorage);
    compassButton->node().SetActive(!targets.empty());
}

void CompassManager::ShowCompassTargets() {
    // It comes back with the next check that finds targets.
    compassButton->node().SetActive(false);
    SortTargetTransformsByFloor();
    for (const Ref<Node> target : cachedTargetTransforms) {
        if (LengthSquared(target->LocalScale()) < kHiddenScaleSquared) continue;  // bought since the check
        CameraManager::instance->SetShowTarget(
            {.priority = Priority::Medium, .target = target->Child(0), .transitionTime = 0.5f, .waitTime = 1});
    }
}

void CompassManager::SortTargetTransformsByFloor() {
    std::ranges::stable_sort(cachedTargetTransforms, std::greater{},
                             [](Ref<Node> target) { return FloorDetector::instance->GetObjectFloor(target); });
}

}  // namespace mall

/*
 * Turns stored bundles into a short display of hangers and then empties the storage. Deliveries by
 * the player and by the helper both end in ShowAndClear. The helper hands in one bundle at a time,
 * with HangerToHanger scheduling itself again until nothing is left to carry.
 */
#include "shops/cabins/hanger.h"

#include <algorithm>

#include "core/static_routines.h"
#include "engine/graphics/particle_system.h"
#include "engine/log.h"

namespace mall {
namespace {

// A bundle may land between the two.
constexpr int kLooksAtStorage = 2;

constexpr float kArrivedAfterStandingSeconds = 0.2f;
constexpr float kSecondsBetweenBundles = 0.2f;

}  // namespace

// ---- Hanger

void Hanger::OnValidate() {
    Require(myStorage, "needs a storage");
    Require(particles.size() == hangers.size(), "needs a puff for each hanger");
}

Routine Hanger::GetItemFromPlayer() {
    co_await StorageTransferrer::GetItemFromPlayer();
    co_await ShowAndClear();
}

Routine Hanger::ShowAndClear() {
    co_await StaticRoutines::wait_02;
    for (int look = 0; look < kLooksAtStorage; ++look) {
        ShowHangers();
        co_await StaticRoutines::wait_01;
    }

    // Counted before the storage is emptied, and capped so that `particles` is not read past its
    // end: 3 bundles on 2 hangers give 2 puffs.
    const int shown = std::min(myStorage->StoredCount(), static_cast<int>(hangers.size()));
    myStorage->SendBackAllObjects();
    ShowHangers();
    for (int index = 0; index < shown; ++index) particles[index]->Play();
}

void Hanger::ShowHangers() {
    for (int index = 0; const Ref<Node> hanger : hangers) hanger->SetActive(index++ < myStorage->StoredCount());
}

// ---- ClothChangeHelper

void ClothChangeHelper::OnValidate() {
    TaskHelper::OnValidate();
    Require(storage && hanger, "needs a storage and a hanger");
}

Routine ClothChangeHelper::StartShift() {
    co_await TaskHelper::StartShift();
    OnReachWaitPoint.Add(this, [this] {
        Log::Info("on reach wait point");
        HangerToHanger();
    });
}

void ClothChangeHelper::HangerToHanger() {
    // This ends the chain of repeated calls as well as the carrying pose.
    if (storage->IsEmpty()) return SetCarryAnim(false);
    storage->Drop(*hanger->myStorage);
    hanger->OnHelperDropped();
    Invoke("HangerToHanger", kSecondsBetweenBundles, [this] { HangerToHanger(); });
}

void ClothChangeHelper::Update() {
    if (!cachedTask) return;
    // The agent has to be off for 0.2 seconds on end, so a brief halt does not count as arrival.
    if (HasLasted(!IsAgentOn(), stuckCheckTimer_, kArrivedAfterStandingSeconds)) working = true;
    if (canWork && working) Work();
}

}  // namespace mall

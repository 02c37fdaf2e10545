/*
 * Takes a chair through a meal and its clearing, and keeps the register in which free seats are
 * found. Enabling and disabling list and unlist the chair. SetChairDirty puts a dish in dirtyTray,
 * and from then on the player and the cleaner compete for it: whoever comes first empties
 * dirtyTray through HandDishTo, and the other finds nothing to take.
 */
#include "world/food/chair.h"

#include <algorithm>
#include <span>
#include <utility>

#include "core/helpers/component_extensions.h"
#include "core/pool.h"
#include "core/settings/zav_vibration.h"
#include "core/static_routines.h"
#include "engine/physics/collider.h"
#include "engine/text/enum_names.h"
#include "world/areas/area.h"
#include "world/staff/cleaner_helper.h"
#include "world/storage/player_storage.h"

namespace mall {
namespace {

constexpr float kCarriedDishScale = 1.2f;

// The register is keyed by ownership type, so areas of the same type share their chairs here. A
// type with no entry gives an empty span.
std::span<const Ref<Chair>> ChairsOf(const Area& area) {
    const auto listed = Chair::chairList->find(area.ownershipType);
    if (listed == Chair::chairList->end()) return {};
    return listed->second;
}

// A tray's first child is normally its own board, but a burger tray has a pooled object there.
void SendBackTray(Node& tray) {
    Pool& pool = *Pool::instance;
    pool.SendBack(tray);
    if (tray.ChildCount() == 0) return;
    // The child's name tells the two cases apart: it goes back on its own only if it names a pool
    // type that has a template.
    const auto kind = ParseEnum<PoolObjectType>(tray.Child(0).name);
    if (kind && pool.HasTemplate(*kind)) pool.SendBack(tray.Child(0));
}

}  // namespace

// ---- The register of chairs

void Chair::OnValidate() {
    if (!belongedArea) belongedArea = node().GetInParent<Area>();
    Require(belongedArea, "needs an area");
    Require(chairSitPos && trayPos && trayDishPos, "needs points for the sitter, the tray and the dish");
    Require(!assignedHelper || (helperPos && helperLookPos), "needs points for its cleaner");
}

void Chair::OnEnable() {
    // Remembered so that OnDisable erases from this same list even if the area's type has changed
    // since.
    listedUnder_ = belongedArea->ownershipType;
    (*chairList)[listedUnder_].push_back(this);
}

void Chair::Start() {
    if (assignedHelper) assignedHelper->AddResponsibleTask(*this);
}

void Chair::OnDisable() {
    std::erase((*chairList)[listedUnder_], this);
    if (assignedHelper) assignedHelper->RemoveResponsibleTask(*this);
}

Ref<Chair> Chair::GetAvailableChair(Ref<Area> area) {
    const auto chairs = ChairsOf(*area);
    const auto available = std::ranges::find_if(chairs, &Chair::IsAvailable);
    return available == chairs.end() ? nullptr : *available;
}

int Chair::AvailableChairCount(Ref<Area> area) {
    return static_cast<int>(std::ranges::count_if(ChairsOf(*area), &Chair::IsAvailable));
}

void Chair::TryPingHelper(CleanerHelper& cleaner) {
    for (const auto& [type, chairs] : *chairList) {
        for (const Ref<Chair> chair : chairs) {
            if (chair->isDirty && chair->CleanerToTell() == cleaner) cleaner.PingForTask(chair);
        }
    }
}

Ref<CleanerHelper> Chair::CleanerToTell() const { return node().IsActiveInHierarchy() ? assignedHelper : nullptr; }

// ---- After the meal

void Chair::SetChairDirty(Ref<Node> tray) {
    isDirty = true;
    isFull = false;
    // The dish takes over the tray's layer, which is read before the tray goes back to the pool.
    PlaceDish(tray->layer);
    SendBackTray(*tray);

    // Listeners and the cleaner hear of it last, when the flags and the dish already agree.
    OnDirtied->Raise(*this);
    if (const auto cleaner = CleanerToTell()) cleaner->PingForTask(this);
}

void Chair::PlaceDish(int layer) {
    Node& dish = Pool::instance->Get(PoolObjectType::TrayDish);
    dish.SetLayerRecursively(layer);
    dish.SetParent(trayDishPos);
    dish.SetRotation(trayDishPos->Rotation()).SetPosition(trayDishPos->Position() + trayDishOffset);
    dish.Child(0).SetActive(true);
    dirtyTray = dish;
}

void Chair::SetChairAvailable() {
    isFull = isDirty = false;
    Destroy(std::exchange(dirtyTray, nullptr));
}

// ---- Clearing

void Chair::OnTriggerEnter(Collider& other) {
    if (ColliderExtensions::IsPlayerCollider(other)) TrayToPlayer();
}

void Chair::TrayToPlayer() {
    if (!dirtyTray) return;
    PlayerStorage& stack = *PlayerStorage::instance;
    // Must precede the test for a full stack, so that a stack full of other goods can make room.
    stack.SendBackThatDontMatch(PoolObjectType::TrayDish);
    if (stack.IsStorageMax()) return;

    HandDishTo(stack);
    if (const auto cleaner = CleanerToTell()) cleaner->OnCachedChairClean(this);
    OnCleanedByPlayer->Raise(*this);
}

Routine Chair::TrayToHelper(Ref<Storage> storage) {
    if (!dirtyTray || storage->IsStorageMax()) co_return;
    HandDishTo(*storage);
    co_await StaticRoutines::wait_02;
    // Looked up again after the pause, during which the chair may have been switched off.
    if (const auto cleaner = CleanerToTell()) cleaner->OnCachedChairClean(this);
}

void Chair::HandDishTo(Storage& storage) {
    const Ref<Node> dish = std::exchange(dirtyTray, nullptr);
    // SetChairDirty has already cleared isFull, so an active chair can be offered again from here
    // on, before TrayToHelper's pause.
    isDirty = false;
    // Hidden while carried; PlaceDish shows it again on the next dish it gets from the pool.
    dish->Child(0).SetActive(false);
    ZavVibration::instance->VibrateLight();
    storage.Take(dish, kCarriedDishScale);
}

}  // namespace mall

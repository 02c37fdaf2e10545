/*
 * Wires the tutorials into a map that is already laid out. AddOpening does what both kinds of map
 * share: it creates the manager, hands it the parts of the entrance and three purchases, and
 * returns it, so that TeachFirstSteps can go on to fill in stations, tasks and the first hire.
 * What a lesson should reveal is switched off here and tied to a purchase or left for the lesson
 * to wake. TeachToilets looks the manager up in the scene, so it has to follow the call that made
 * it.
 */
#include "content/scenes/builder/lessons.h"

#include "content/panels/guidance.h"
#include "core/settings/game_settings.h"
#include "economy/maps/prestige_data.h"
#include "engine/graphics/mesh_renderer.h"
#include "player/player_movement.h"
#include "tutorial/compass_manager.h"
#include "tutorial/other_map_tutorial_manager.h"
#include "world/food/food_station.h"
#include "world/storage/storage.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"

namespace mall {
namespace {

// A template, so that each manager is created as its own type; either must have fields of these
// names. The entrance has to exist by now, since its door, money and ribbons are read here.
template <class Manager>
Manager& AddOpening(MapBuilder& map, const Purchase& burgers, const Purchase& first, const Purchase& second) {
    const MallEntrance& entrance = map.entrance;
    auto& manager = map.scene.AddChild("TutorialManager").Add<Manager>();
    manager.introObject = map.managers.ui.intro;
    manager.fakeLoading = map.scene.GetInChildren<GameSettings>()->fakeLoading;

    manager.shopOpenOwnership = entrance.door;
    manager.shopOpenMoneyCollectPoint = manager.moneyCollectParent = entrance.startingMoney->node();
    manager.moneyStackGrid = entrance.moneyGrid;
    manager.cheerFocusCam = entrance.ribbons.front()->node().Parent();
    manager._renderers = entrance.ribbons;
    manager.openingCeremonyParticles = entrance.confetti;
    manager.mallColBeforeOpen = entrance.forecourtFence;
    manager.mallColAfterOpen = entrance.doorway;
    // The player also respawns at this place inside, not just after the ceremony.
    manager.afterShopPlayerPos = map.managers.player.movement->respawnPoint = entrance.inside;
    manager.guideFinger = prefabs::AddGuideFinger(map.scene);

    manager.burgerOwnership = burgers.ownership;
    manager.firstOwnership = first.ownership;
    manager.secondOwnership = second.ownership;
    burgers.ownership->dontShowWithCamera = true;

    prefabs::AddLessonSigns(map.managers.ui);
    return manager;
}

// The one that the shop opens with.
FoodStation& CounterOf(const PlacedShop& shop) {
    const Ref<FoodStation> counter = shop.node->GetInChildren<FoodStation>();
    if (!counter) throw WiringError(shop.node->Path() + ": the first lessons are taught at food shops");
    return *counter;
}

// Its lesson wakes it, pad and all, under the camera's eye. No lesson comes twice, so after a prestige it is awake.
void HoldBack(OwnershipBase& ownership, PrestigeObjectsActivator& afterPrestige) {
    ownership.dontShowWithCamera = true;
    ownership.node().SetLocalScale(1).SetActive(false);
    // The first child is on in itself but unseen while its parent is off, so waking the parent is
    // enough to show both.
    ownership.node().Child(0).SetActive(true);
    afterPrestige.objectsToActivate.push_back(ownership.node());
}

// Goes off at once and joins the purchase's connections, which bring it back.
void HideUntil(const Purchase& purchase, Node& object) {
    object.SetActive(false);
    purchase.ownership->connections.push_back({.connectedObject = object});
}

}  // namespace

void TeachFirstSteps(MapBuilder& map, const PlacedShop& burgers, const PlacedShop& pizza, const PlacedShop& chicken,
                     const Purchase& helper) {
    auto& manager = AddOpening<TutorialManager>(map, burgers, pizza, chicken);
    manager.dependentTutorials = {Tutorial::ArrivalTutorial};
    manager.helperOwnership = helper.ownership;

    // CounterOf throws if there is no food station, so all three shops have to be food shops.
    manager.burgerStation = CounterOf(burgers);
    manager.burgerTasks = manager.burgerStation->taskList;
    for (const Ref<Task> task : manager.burgerTasks) manager.burgerTaskPoints.push_back(task->taskFill->node());
    // The camera looks at the first task, so the station must have one or more by now.
    manager.burgerTaskCamPt = manager.burgerTaskPoints.front();
    manager.moneyCollectPoint = manager.burgerStation->moneyStorage->node();
    manager.pizzaTaskCamPt = CounterOf(pizza).taskList.front()->taskFill->node();
    manager.chickenStorage = CounterOf(chicken).moneyStorage;
    manager.chickenMoneyStorage = manager.chickenStorage->node();

    auto& afterPrestige = manager.node().Add<PrestigeObjectsActivator>();
    // The burgers are left out: they are the first of these to be bought, and nothing here puts
    // their pad to sleep.
    for (const Ref<OwnershipBase> ownership : {pizza.ownership, chicken.ownership, helper.ownership}) {
        HoldBack(*ownership, afterPrestige);
    }

    HideUntil(helper, map.managers.compass->node());

    // The lesson's own finger comes after the ceremony, and the player has to get that far.
    if (!TutorialManager::IsTutorialAlreadyDone(Tutorial::ShopOpenTutorial)) {
        // A second finger, besides the one that AddOpening gave to the manager. It shows at once,
        // and only while the opening lesson is still to be done.
        prefabs::AddGuideFinger(map.scene).SetActive(true);
    }
}

void TeachOpening(MapBuilder& map, const Purchase& first, const Purchase& second, const Purchase& third) {
    AddOpening<OtherMapTutorialManager>(map, first, second, third);
}

void TeachAbilities(MapBuilder& map, const Purchase& purchase) {
    Node& lesson = prefabs::AddAbilitiesLesson(map.scene, map.managers.ui);
    // The button and the lesson about it hang on the same purchase, so they arrive together.
    HideUntil(purchase, *map.managers.wardrobe.hudButton);
    HideUntil(purchase, lesson);
}

void TeachToilets(MapBuilder& map, const PlacedShop& toilets) {
    const Ref<TutorialManager> manager = map.scene.GetInChildren<TutorialManager>();
    if (!manager) throw WiringError(toilets.node->Path() + ": teach the opening before the toilets");
    manager->toiletTutorialCameraPoint = toilets.node;
    manager->toiletTasks = toilets.node->GetAllInChildren<Task>();
    toilets.ownership->tutorialTriggerList.push_back(Tutorial::ToiletTutorial);

    // New toilets come without paper, or there would be nothing to teach.
    for (const Ref<Task> task : manager->toiletTasks) {
        // This runs at the purchase, when the loop is long over, so each listener keeps its own
        // copy of the reference.
        toilets.ownership->OnOwnershipBought.Add(task, [task] { task->startFixed = false; });
    }
}

}  // namespace mall

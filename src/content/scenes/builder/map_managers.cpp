#include "content/scenes/builder/map_managers.h"

#include <algorithm>

#include "content/panels/guidance.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/offers/boosters.h"
#include "content/prefabs/offers/daily_rewards.h"
#include "content/prefabs/offers/deals.h"
#include "content/prefabs/offers/money_bag.h"
#include "content/prefabs/ownerships.h"
#include "content/sounds/sounds.h"
#include "core/on_application_handler.h"
#include "core/pool.h"
#include "core/settings/game_settings.h"
#include "core/settings/sound_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/text/enum_names.h"
#include "shops/shop_manager.h"
#include "tutorial/compass_manager.h"
#include "ui/store_review_manager.h"
#include "world/floors/floor_detector.h"
#include "world/floors/floor_layers.h"

namespace mall {
namespace {

// By this purchase a player has seen enough of the game to have an opinion.
constexpr std::size_t kPurchasesBeforeReview = 15;
// Between the lessons of the level pass and of the islands, which come with the first two levels.
constexpr std::size_t kPurchasesBeforeQuests = 8;

void AddSound(Node& node) {
    auto& manager = node.Add<SoundManager>();
    for (const SoundTypes type : EnumValues<SoundTypes>()) {
        manager.audioDictionary[type] = node.Add<AudioSource>(sounds::Effect(type));
    }
    auto& music = node.Add<AudioSource>(sounds::Music());
    music.loop = music.playOnEnable = true;
    manager.backgroundMusic = music;
}

bool IsMapRestored() { return OwnershipManager::instance->IsAllOwnershipsIsChecked(); }

// The first hire ends the lessons, and with that the player can spare attention for extras.
Ref<OwnershipBase> FirstHire(const std::vector<Ref<OwnershipBase>>& purchases) {
    const auto hire = std::ranges::find_if(purchases, [](Ref<OwnershipBase> purchase) { return purchase->isHelper; });
    return hire == purchases.end() ? purchases.back() : *hire;
}

void AddBoosters(Node& scene, const prefabs::Interface& ui, const std::vector<Ref<Node>>& spots, OwnershipBase& after) {
    prefabs::BoosterOptions options{.activator = scene.AddChild("BoostersOffered")};
    for (const Ref<Node> spot : spots) options.parkingPlaces.push_back(spot->Position());
    options.activator->SetActive(false);
    after.connections.push_back({.connectedObject = options.activator});
    prefabs::AddBoosters(scene, ui, options);
}

}  // namespace

Pool& AddMapServices(Node& scene) {
    scene.AddChild("OnApplicationHandler").Add<OnApplicationHandler>();
    scene.AddChild("GameSettings").Add<GameSettings>();
    scene.AddChild("SoundManager", AddSound);
    return scene.AddChild("Pool").Add<Pool>();
}

// Components wake in the order they were made, so each of these may count on those before it.
MapManagers AddMapManagers(Node& scene, const ManagerOptions& options) {
    MapManagers managers;
    managers.pool = AddMapServices(scene);
    scene.AddChild("Lighting").Add<SceneLighting>(options.lighting);

    const prefabs::World world = prefabs::AddWorld(scene);
    managers.shops = world.shops;
    managers.floors = world.floors;
    world.floors.node().Add<LuxuryFloorLayerKeeper>();

    managers.player = prefabs::AddPlayer(scene, {}, {.footprints = options.footprints});
    const Ref<Node> player = managers.player.cameraTarget;
    managers.ui = prefabs::AddInterface(scene, {player, IsMapRestored, options.mapIndex == 0});
    managers.economy = prefabs::AddEconomy(scene, {.player = player, .levels = options.levels});
    managers.ownerships = prefabs::AddOwnershipManagers(scene, managers.ui);
    managers.wardrobe = prefabs::AddWardrobe(scene, managers.player, managers.ui);
    managers.compass = prefabs::AddCompass(scene, managers.ui);
    return managers;
}

void AddMapFeatures(Node& scene, const MapManagers& managers, const MapContents& contents) {
    const Ref<OwnershipBase> firstHire = FirstHire(contents.purchases);
    managers.ownerships->interTriggerOwnershipDelayed = firstHire;
    prefabs::AddLevelUpPanel(managers.ui, contents.levelFeatures);
    if (contents.purchases.size() >= kPurchasesBeforeReview) {
        managers.ui.review->triggerOwnership = contents.purchases[kPurchasesBeforeReview - 1];
    }
    const bool offersQuests = contents.purchases.size() >= kPurchasesBeforeQuests;
    prefabs::AddDailyRewards(scene, managers.ui,
                             offersQuests ? contents.purchases[kPurchasesBeforeQuests - 1] : nullptr);
    // The chain deal's button keeps its place in the column while it is unseen, so it comes last.
    prefabs::AddDeals(scene, managers.ui, firstHire);
    if (!contents.boosterSpots.empty()) AddBoosters(scene, managers.ui, contents.boosterSpots, *firstHire);
    if (!contents.moneyBagSpots.empty()) {
        prefabs::AddMoneyBag(scene, managers.ui, {.spawnPoints = contents.moneyBagSpots, .after = firstHire});
    }
}

}  // namespace mall

// A chain of three tiny maps with a loading scene before them and an empty scene of islands behind. Each has a pile,
// two things to buy and an exit door.
#pragma once

#include "content/models/palettes.h"
#include "content/panels/level_panels.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/ownerships.h"
#include "content/prefabs/people/player.h"
#include "core/save_manager.h"
#include "economy/levels/progress_manager.h"
#include "economy/map_registry.h"
#include "economy/maps/next_stage_changer.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/storage/prefs.h"
#include "engine/widgets/input.h"
#include "player/player_movement.h"
#include "sdk/local/ad_card.h"
#include "support/engine/shot.h"
#include "support/game/game_test.h"
#include "world/storage/storage.h"

namespace mall {

// Scene 0 is the loading scene, 1 to 3 are the maps and 4 is the islands. Entering a map saves its
// index and loads scene 0, whose loader reads the index back and goes on to the map.
class SmallMapsTest : public GameTest {
public:
    static constexpr int kMapCount = 3;
    static constexpr int kIslandsScene = kMapCount + 1;
    static constexpr float kGround = 1.1f;
    static constexpr Vec3 kStart{0, kGround, -4}, kPile{-3, kGround, 0}, kDoor{0, kGround, 5};
    static constexpr int kIdleRate = 3600;

    SmallMapsTest() { Install(); }

    // As the islands map does it. By the end the pads are showing.
    void Enter(int map) {
        Prefs::SetInt("currentStage", map);
        // Saved before the load, as the loader reads it when it starts.
        SaveManager::SaveMapIndex(map);
        Scene::Load(0);
        Run(2.5);
    }

    void QuitAndReturn() {
        // Relaunching starts the engine anew, so scenes, tables and maps are put in again before
        // one is entered. The map comes from the save, so progress that was not stored shows up as
        // the wrong map.
        Relaunch();
        Install();
        Enter(SaveManager::GetCurrentMapIndex());
    }

    // Steers with the pointer, and lets go on arrival or when the scene changes.
    void WalkTo(Vec3 place) {
        // A failed assertion leaves this helper only; the test that called it runs on.
        ASSERT_TRUE(RunUntil([] { return !PlayerMovement::instance->wasMoveBlocked; }));
        constexpr Vec2 kThumb{270, 200};
        // Held apart from the static instance, which may be the next map's player after a scene
        // change. This ref goes null when its own player is destroyed, and that ends the walk.
        const Ref<PlayerMovement> player = PlayerMovement::instance;
        Input::Press(kThumb);
        Step();
        EXPECT_TRUE(RunUntil([&] {
            if (!player) return true;
            const Vec3 way = Flattened(place - player->Position());
            // Worked out again at each check, so the player is steered back if pushed aside. From
            // kStart to kDoor the way is straight along z, which puts the pointer at 270, 290.
            Input::Move(kThumb + Vec2(Normalized(way).x, Normalized(way).z) * 90.0f);
            return Length(way) < 0.5f;
        }));
        Input::Release();
        Step(4);
    }

    // At its last milestone, so that its door is showing.
    void EnterFinished(int map) {
        // Enter saves this index too, but the two progress saves below must already run with this
        // map as the current one.
        SaveManager::SaveMapIndex(map);
        // Level 2, counted from zero, is the last of the three targets, and 60 is its figure.
        SaveManager::SaveProgressLevel(ProgressType::Level, 2);
        SaveManager::SaveProgressExp(ProgressType::Level, 60);
        Enter(map);
    }

    void WatchAd() {
        Run(sdk::AdCard::kRewardAfterSeconds + 0.2);
        Tap("CloseAd");
    }

    static int Balance(CurrencyType type = CurrencyType::Money) {
        // The cast drops any fraction: a balance of 99.9 reads as 99.
        return static_cast<int>(CurrencyManager::instance->GetCurrencyValue(type));
    }

    // Adds to every map that is loaded from now on.
    std::function<void(Node&)> furnish = [](Node&) {};

    prefabs::Interface ui;
    // Set again each time a map is built, so read these after entering it; a copy taken before a
    // load refers to the old map.
    Ref<Storage> pile;
    Ref<NextStageChanger> door;
    Ref<OwnershipBase> shop, kiosk;

private:
    static void Tiles(MeshBuilder& m) { m.Tiles({}, Vec2(60), 2, palettes::city.floor, palettes::city.floorPattern); }

    // The order of the AddScene calls gives the scenes their numbers, which Enter, the loader and
    // kIslandsScene rely on.
    void Install() {
        engine->AddScene("Loading", [](Node& root) {
            prefabs::AddCurrencies(root);
            root.AddChild("Loader").Add<Loader>();
        });
        for (int map = 0; map < kMapCount; ++map) {
            engine->AddScene("Map", [this](Node& root) { BuildMap(root); });
            // Map 0 reads Ownerships_Map1. The exp column adds up to 7, below the first target of
            // 10.
            UseTable(fmt::format("Ownerships_Map{}", map + 1), "id,cost,exp\nshop1_1,1000,4\nkiosk1_1,400,3\n");
        }
        engine->AddScene("Islands", [](Node&) {});
        const MapDefinition map{.expData = ExpData{.mapName = "Town", .targetExpList = {10, 30, 60}},
                                .defaultEarningPerHour = kIdleRate};
        MapRegistry::Install(std::vector(kMapCount, map));
    }

    void BuildMap(Node& root) {
        using namespace prefabs;
        AddMapServices(root);
        AddWorld(root);
        MeshRenderer& ground = AddModel(root, "Ground", kUp * kGround, Model(Tiles));
        ground.castsShadow = false;
        // One unit high and centred half a unit below the node, so its top is level with the node,
        // at kGround.
        ground.node().Add<BoxCollider>(Vec3{60, 1, 60}, Vec3{0, -0.5f, 0});

        const Player player = AddPlayer(root, kStart);
        ui = AddInterface(root, {.player = player.cameraTarget});
        const Economy economy = AddEconomy(root, {.player = player.cameraTarget});
        AddLevelUpPanel(ui, {{panels::icons::kBurger, "Burgers"}, {panels::icons::kPizza, "Pizza place"}});
        AddOwnershipManagers(root, ui);

        // Both pads stand at x 12, well away from the start, the pile and the door, so a walk
        // between those crosses neither.
        shop = AddUnlock(root, {.id = "shop", .pad = {12, kGround, 0}});
        kiosk = AddUnlock(root, {.id = "kiosk", .pad = {12, kGround, 4}});
        shop->dontShowWithCamera = kiosk->dontShowWithCamera = true;
        pile = AddMoneyPile(root, kPile);
        door = AddExitDoor(root, kDoor, economy);
        // Comes last, so that what a test adds can already use the interface, pile, door and pads.
        furnish(root);
    }

    struct Loader : Component {
        void Start() override { Scene::Load(MapRegistry::BuildIndex(SaveManager::GetCurrentMapIndex())); }
    };
};

}  // namespace mall

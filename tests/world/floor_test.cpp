/*
 * Checks how heights turn into floors, and floors into render layers, for the player's view, the
 * door and things carried about. One fixture builds three heights with a block, a spawn point and
 * a bought marker for each; the tests move objects or the player, let frames pass and read layers,
 * blocks and the saved floor back. Building is kept in its own method so that it can be repeated
 * after a relaunch.
 */
#include "core/pool.h"
#include "core/save_manager.h"
#include "customers/customer.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "support/game/shop_floor_test.h"
#include "world/floors/floor_detector.h"
#include "world/floors/floor_layers.h"

namespace mall {
namespace {

using testing::ElementsAre;

constexpr Vec3 kSecondFloor{0, 6, 0};

class FloorTest : public ShopFloorTest {
protected:
    FloorTest() { BuildFloors(); }

    void BuildFloors() {
        BuildMall([&](Node& stage) {
            floors = Scene::Find<FloorDetector>();
            floors->floorHeights = {-1, 4, 9};
            floors->playerFloorSpawnPositions = {{}, {}, kSecondFloor};
            for (int floor = 0; floor < 3; ++floor) {
                floors->floorBlocks.push_back(stage.AddChild("Block"));
                floors->playerFloorCheckObject.push_back(stage.AddChild("Bought"));
            }
            // As during the opening camera show, which holds the saved floor until it is restored.
            floors->SetEnabled(SaveManager::GetPlayerFloor() == 0);
            stage.Add<LuxuryFloorLayerKeeper>();
        });
    }

    static std::vector<int> ShownLayers() {
        std::vector<int> layers{kDefaultLayer, 13, 14, 15};
        std::erase_if(layers, [](int layer) { return !Camera::Main()->Sees(layer); });
        return layers;
    }

    bool ShowsBlock(int floor) const { return floors->floorBlocks[floor]->IsActiveSelf(); }

    Ref<FloorDetector> floors;
};

TEST_F(FloorTest, AFloorBeginsStrictlyAboveItsHeight) {
    Node& object = Scene::Root().AddChild("Object");
    const struct {
        float y;
        int floor, layer;
    } cases[] = {{-1, 0, 13}, {0, 1, 13}, {4, 1, 13}, {4.1f, 2, 14}, {50, 3, 15}};
    // The floor is the number of heights strictly below y: with -1, 4 and 9, y = 4 has one below
    // it and gives floor 1, while 4.1 has two and gives 2. Floors 0 and 1 share layer 13.
    for (const auto& [y, floor, layer] : cases) {
        floors->SetObjectFloorLayer(object.SetPosition(kUp * y), false);
        EXPECT_EQ(floors->GetObjectFloor(object), floor);
        EXPECT_EQ(object.layer, layer);
    }
}

TEST_F(FloorTest, TheViewFollowsThePlayerWhoseFloorAloneIsSaved) {
    EXPECT_THAT(ShownLayers(), ElementsAre(0, 13));
    int changes = 0;
    floors->OnFloorChanged.Add(listener, [&] { ++changes; });

    MovePlayerTo(kSecondFloor);
    Step(3);
    EXPECT_THAT(ShownLayers(), ElementsAre(0, 14));
    EXPECT_TRUE(ShowsBlock(0) && ShowsBlock(1) && !ShowsBlock(2));

    // Moves the view to the door's floor without touching the saved floor; the next step brings it
    // back to the player's, which makes the third change.
    floors->CheckObjectFloor(door);
    EXPECT_THAT(ShownLayers(), ElementsAre(0, 13));
    EXPECT_FALSE(ShowsBlock(1));
    EXPECT_EQ(SaveManager::GetPlayerFloor(), 2);
    Step();
    EXPECT_EQ(floors->currentFloor, 2);
    EXPECT_EQ(changes, 3);
}

TEST_F(FloorTest, TheSavedFloorIsRestoredOnlyWhileItIsOpen) {
    MovePlayerTo(kSecondFloor);
    Step();
    Relaunch();
    BuildFloors();

    // With its marker off the floor counts as not open, so the player stays at kAside instead of
    // going to the spawn point.
    floors->playerFloorCheckObject[2]->SetActive(false);
    floors->SetPLayerTransformByFloor();
    EXPECT_LT(Distance(player->Position(), kAside), 0.1f);

    floors->playerFloorCheckObject[2]->SetActive(true);
    floors->SetPLayerTransformByFloor();
    EXPECT_EQ(player->Position(), kSecondFloor);
    EXPECT_THAT(ShownLayers(), ElementsAre(0, 14));
}

TEST_F(FloorTest, TakenAndCarriedThingsGetTheLayerOfTheirFloor) {
    Node& taken = *Pool::Instance()->Taken;
    Node& item = taken.AddChild("Tray", kSecondFloor);
    Node& placedPart = item.AddChild("Part");
    // A part with a layer of its own keeps it when the item around it is moved to the second
    // floor's layer.
    placedPart.layer = kGroundFloorLayer;
    Node& arrow = taken.AddChild("Arrow", kSecondFloor);

    const Ref<Customer> customer = NewCustomer();
    Node& burger = customer->node().Find("trayTransformRef")->AddChild("Burger");
    burger.layer = kThirdFloorLayer;
    Run(0.3);

    EXPECT_EQ(item.layer, kSecondFloorLayer);
    EXPECT_EQ(placedPart.layer, kGroundFloorLayer);
    EXPECT_EQ(arrow.layer, kDefaultLayer);
    EXPECT_EQ(burger.layer, kGroundFloorLayer);
}

}  // namespace
}  // namespace mall

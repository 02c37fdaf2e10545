/*
 * Checks two kinds of door on the same pair of leaves at the mall's entrance: one that opens for
 * the listed kinds of character, and one that the player works. Opening is read from the blend
 * shape weight, 0 for closed and 100 for open unless reversed, while the player is set down near
 * the door or away from it.
 */
#include "shops/doors/doors.h"

#include "content/prefabs/shops/drink_shops.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "player/player_movement.h"
#include "support/engine/shot.h"
#include "support/game/mall_test.h"

namespace mall {
namespace {

// The sliding door of the mall's entrance.
class DoorsTest : public MallTest {
public:
    DoorsTest() {
        OpenShop(prefabs::kCoffeeShop);
        door = Scene::FindAll<AutomaticDoor>().at(0);
        leaves = door->doorSkinnedMeshRenderers.front();
    }

    float Weight() const { return leaves->GetBlendShapeWeight(0); }
    // The player is placed at the spot without walking, so a door sees it appear at that distance.
    void StepTo(float fromDoor, double seconds) {
        PlayerMovement::instance->node().SetPosition(door->Position() + kForward * fromDoor);
        Run(seconds);
    }

    static constexpr float kNear = 1.2f, kFar = 3.5f;
    Ref<AutomaticDoor> door;
    Ref<MeshRenderer> leaves;
};

TEST_F(DoorsTest, AnAutomaticDoorOpensForThoseOnItsList) {
    using enum AutomaticDoor::TriggerCharacters;
    // With customers alone on the list, their coming and going moves the door, while the player
    // standing near it does not.
    door->triggerCharacters = {Customer};
    ASSERT_TRUE(RunUntil([this] { return Weight() == 100; }));
    Shot("door_open");
    ASSERT_TRUE(RunUntil([this] { return Weight() == 0; }));
    Shot("door_closed");
    StepTo(kNear, 0.5);
    EXPECT_EQ(Weight(), 0);

    door->triggerCharacters = {Player};
    // Reversed, the weights swap meaning: 100 with the player far off is closed, and 0 with the
    // player near is open.
    door->reverseBlendShapes = true;
    StepTo(kFar, 0.5);
    EXPECT_EQ(Weight(), 100);
    StepTo(kNear, 0.5);
    EXPECT_EQ(Weight(), 0);
}

TEST_F(DoorsTest, ThePlayersDoorStaysOpenBehindOneWhoOnlyDipsIn) {
    // An empty list keeps the automatic door from driving the leaves that both doors share.
    door->triggerCharacters.clear();
    auto& own = door->node().Add<DoorWithCollider>();
    own.doorSkinMeshRenderer = {leaves};
    EXPECT_FALSE(RunUntil([&] { return own.doorFloat > 0; }, 15)) << "Customers do not move it";

    // The first short visit opens the door and leaves it open; the second closes it again.
    StepTo(kNear, 0.1);
    StepTo(kFar, 1);
    EXPECT_EQ(Weight(), 100);
    StepTo(kNear, 0.1);
    StepTo(kFar, 1);
    EXPECT_EQ(Weight(), 0);
}

}  // namespace
}  // namespace mall

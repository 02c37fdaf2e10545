#include "content/scenes/builder/storey.h"

#include <gmock/gmock.h>

#include "core/kinds/layers.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/bodies.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

constexpr Rect kGround{{-10, 0}, {10, 10}};
constexpr Rect kUpstairs{{-10, 18}, {10, 28}};
constexpr float kBodyRadius = 0.35f, kBodyHeight = 1.6f, kSlipDegrees = 60;
// As far as a slide may leave the player inside what it presses against.
constexpr float kTouch = 0.01f;

// An escalator between two storeys, with their floors and walls, as a map builds them; and the player on the ground.
class EscalatorTest : public EngineTest {
protected:
    EscalatorTest() {
        shell::AddEscalator(ground, upstairs, 0, palettes::city);
        for (const Storey* storey : {&ground, &upstairs})
            shell::AddFloorAndWalls(*storey, palettes::city, decors::city);
        player.Add<CharacterController>(kBodyRadius, kBodyHeight).slipAngle = kSlipDegrees;
    }

    static Storey AddStorey(Rect plan, float height, int layer) {
        Node& node = Scene::Root().AddChild("Storey", kUp * height);
        node.layer = layer;
        return {.plan = plan, .node = node};
    }

    // The deepest that the player is inside anything but what it stands on.
    float Sinking() const {
        float deepest = 0;
        const Capsule body = controller().WorldCapsule();
        for (const auto collider : Scene::Root().GetAllInChildren<Collider>()) {
            if (collider->IsPartOfBody() || collider->isTrigger) continue;
            const auto contact = Penetrate(body, collider->WorldShape());
            if (contact && contact->normal.y < 0.7f) deepest = std::max(deepest, contact->depth);
        }
        return deepest;
    }

    CharacterController& controller() const { return *player.Get<CharacterController>(); }

    Storey ground = AddStorey(kGround, kGroundLevel, kGroundFloorLayer);
    Storey upstairs = AddStorey(kUpstairs, kUpperLevel, kSecondFloorLayer);
    Node& player = Scene::Root().AddChild("Player");
};

// Walked at from in front or from a slant, at each speed the player walks at, the player gets on at the foot, whose
// ramp reaches below the floor; walked at beside it, it goes up to the wall. On the way it never goes into a handrail
// or a wall.
TEST_F(EscalatorTest, ThePlayerGetsOnFromInFrontAndFromASlantAndBesideItReachesTheWall) {
    constexpr float kHalfWidth = shell::kEscalatorWidth / 2;
    struct Case {
        const char* name;
        Vec2 from;      // from the middle of the foot
        float degrees;  // off the escalator's line, to the right
        bool getsOn;
    };
    const Case cases[] = {
        {"head-on", {0, -2}, 0, true},
        {"from the left", {-1.2f, -2}, 45, true},
        {"from the right", {1.2f, -2}, -45, true},
        {"from in front, at the left handrail's end", {0, -2}, -35, true},
        {"from in front, at the right handrail's end", {0, -2}, 35, true},
        {"steeply, from the left", {-2, -2}, 35, true},
        {"flatly, from the right", {2.5f, -1.2f}, -70, true},
        {"along the wall from the left", {-2.6f, -2}, 20, true},
        {"along the wall from the right", {2.6f, -2}, -20, true},
        {"along the left handrail's outside", {-kHalfWidth - 0.7f, -2}, 0, false},
        {"along the right handrail's outside", {kHalfWidth + 0.7f, -2}, 0, false},
        {"under the left handrail's end, slanting out", {-kHalfWidth, -2}, -30, false},
        {"under the right handrail's end, slanting out", {kHalfWidth, -2}, 30, false},
    };
    // A step walking, with the wing and on a booster: any push of the thumb moves the player at full speed. The
    // player's speed can be set lower, and a slower player must get on too: the shorter steps are that margin.
    for (const float stride : {0.06f, 0.08f, 0.101f, 0.131f, 0.136f}) {
        for (const auto& [name, from, degrees, getsOn] : cases) {
            SCOPED_TRACE(testing::Message() << name << ", " << stride << " m a step");
            player.SetPosition(OnFloor(from + Vec2{0, kGround.max.y}) + kUp * kGroundLevel);
            const Vec3 step = AngleAxis(degrees, kUp) * kForward * stride;
            float deepest = 0;
            for (int i = 0; i < 250 && player.Position().y < kGroundLevel + 0.5f; ++i) {
                controller().Move(step);
                deepest = std::max(deepest, Sinking());
            }
            const Vec3 stood = player.Position();
            EXPECT_LE(deepest, kTouch);
            if (getsOn) {
                EXPECT_GE(stood.y, kGroundLevel + 0.5f) << "stood at " << stood.x << " " << stood.z;
            } else {
                // Against the back wall, whose face is half its thickness in front of the foot.
                EXPECT_GT(stood.z, kGround.max.y - 0.25f - kBodyRadius - 0.05f) << "stood at " << stood.x;
            }
        }
    }
}

// What is drawn of the handrails and side panels where the player walks stands inside something solid: the body never
// overlaps a drawn piece that nothing stops it in. The plates at either end lie flat on the floors.
TEST_F(EscalatorTest, EveryDrawnPieceOfTheSidesStandsInsideWhatStopsThePlayer) {
    constexpr float kOverTheFloor = 0.05f, kNearTheSide = 0.3f;
    const Ref<Node> escalator = ground.node->Find("Escalator");
    ASSERT_TRUE(escalator);
    const Ref<MeshRenderer> drawn = escalator->Get<MeshRenderer>();
    ASSERT_TRUE(drawn);
    const float run = kUpstairs.min.y - kGround.max.y, rise = kUpperLevel - kGroundLevel;
    std::vector<OrientedBox> solids;
    for (const auto collider : Scene::Root().GetAllInChildren<BoxCollider>()) {
        const Shape shape = collider->WorldShape();
        if (const auto* box = std::get_if<OrientedBox>(&shape)) solids.push_back(*box);
    }
    int checked = 0;
    for (const Mesh::Slot& slot : drawn->mesh->Slots()) {
        for (const MeshVertex& vertex : slot.vertices) {
            const Vec3 local = vertex.position;
            const float floor = local.z < run / 2 ? 0 : rise;
            if (std::abs(local.x) < shell::kEscalatorWidth / 2 - kNearTheSide || local.y < floor + kOverTheFloor)
                continue;
            ++checked;
            const Vec3 at = escalator->WorldMatrix() * glm::vec4(local, 1);
            const bool inside = std::ranges::any_of(solids, [&](const OrientedBox& box) {
                const Vec3 offset = glm::transpose(box.axes) * (at - box.center);
                return glm::all(glm::lessThanEqual(glm::abs(offset), box.halfSize + kTouch));
            });
            EXPECT_TRUE(inside) << "drawn at " << local.x << " " << local.y << " " << local.z << " of the foot";
        }
    }
    EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace mall

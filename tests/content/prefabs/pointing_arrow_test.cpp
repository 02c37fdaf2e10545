// The arrow of the opening lesson on the shipped maps, against the HUD that floats over the world.
#include "ui/hud/pointing_arrow.h"

#include <filesystem>
#include <optional>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>

#include "core/pool.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/virtual_camera.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/bodies.h"
#include "engine/scene/scene.h"
#include "player/player_movement.h"
#include "playtest/autoplay/walker.h"
#include "playtest/playtest.h"
#include "support/engine/shot.h"
#include "support/game/screens.h"
#include "tutorial/tutorial_manager.h"
#include "ui/camera/camera_manager.h"
#include "ui/hud/hud_cover.h"

namespace mall {
namespace {

constexpr float kSlack = 1;        // pixels
constexpr double kSettling = 0.5;  // seconds for a swing to end
constexpr float kMostAskew = 3;    // degrees between the arrow's shaft and the way to its target, on the screen
constexpr Vec2 kStep{1, 1.5f};     // metres between the places the player is put, across and along
constexpr float kAhead = 14, kBehind = 3;
constexpr float kOnTheFloor = 0.3f;

Vec2 Pixel(Vec3 world) { return Vec2(Camera::Main()->WorldToScreenPoint(world)); }

// The arrow as it is drawn in this frame: its model's box through the model's own pose, bob and all.
Rect Drawn(const Node& arrow) {
    const Ref<MeshRenderer> model = arrow.GetInChildren<MeshRenderer>();
    const Bounds own = model->mesh->LocalBounds();
    Rect box{Vec2(1e9f), Vec2(-1e9f)};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 local{corner & 1 ? own.max.x : own.min.x, corner & 2 ? own.max.y : own.min.y,
                         corner & 4 ? own.max.z : own.min.z};
        const Vec2 pixel = Pixel(model->node().TransformPoint(local));
        box = {glm::min(box.min, pixel), glm::max(box.max, pixel)};
    }
    return box;
}

class PointingArrowTest : public MapOnScreenTest {
protected:
    // To the opening lesson's arrow over the starting money, with every side button of the HUD showing.
    void Launch() {
        ASSERT_TRUE(OpenMap());
        ASSERT_TRUE(game->PlayUntil(
            [] {
                return Walker::CanSteer() && !CameraManager::instance->IsCameraBusy() &&
                       !TutorialManager::instance->Arrows().empty();
            },
            120));
        PlayerMovement::instance->SetEnabled(false);
        for (const char* column : {"LeftColumn", "RightColumn"}) {
            for (const Ref<Node> button : Scene::FindNode(column)->Children()) button->SetActive(true);
        }
        game->Wait(kSettling);
        arrow = TutorialManager::instance->Arrows().front()->Get<PointingArrow>();
        ASSERT_TRUE(arrow);
    }

    // Puts the camera over the player at once; the player stands there and is pushed by nothing.
    void StandAt(Vec3 place) {
        PlayerMovement::instance->node().Get<CharacterController>()->SetEnabled(false);
        PlayerMovement::instance->rb->isKinematic = true;
        PlayerMovement::instance->node().SetPosition(place);
        for (const Ref<VirtualCamera> camera : Scene::FindAll<VirtualCamera>()) camera->Snap();
        game->Wait(kSettling);
    }

    // What is wrong with the arrow where it is now; empty if nothing.
    std::string Fault() const {
        const Node& node = arrow->node();
        const Rect drawn = Drawn(node);
        const Rect screen{{0, 0}, {App::Settings().screenWidth, App::Settings().screenHeight}};
        for (const Rect& cover : HudCover::Areas()) {
            if (Overlap(drawn, cover, kSlack)) return fmt::format("lies at {} under {}", Print(drawn), Print(cover));
        }
        if (drawn.min.x < -kSlack || drawn.min.y < -kSlack || drawn.max.x > screen.max.x + kSlack ||
            drawn.max.y > screen.max.y + kSlack)
            return fmt::format("lies at {}, off the screen", Print(drawn));
        // Its tip is where it was hung, and its shaft leads on from the target through the tip.
        const Vec3 tip = node.Position(), tail = node.TransformPoint(kUp);
        if (std::abs(glm::distance(tip, arrow->Target()) - PointingArrow::kReach) > 0.01f)
            return fmt::format("has its tip {:.2f} m from its target", glm::distance(tip, arrow->Target()));
        const Vec2 toTip = Pixel(tip) - Pixel(arrow->Target()), along = Pixel(tail) - Pixel(tip);
        const float askew =
            glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(toTip), glm::normalize(along)), -1.f, 1.f)));
        if (askew > kMostAskew) return fmt::format("points {:.0f} degrees off its target", askew);
        return {};
    }

    // Whether the arrow, hung straight up from its target, or straight down, left or right, would lie on the screen and
    // clear of the HUD, with a margin to spare.
    bool HasRoom() const {
        const std::optional<Rect> hanging = arrow->OnScreen(*Camera::Main(), 0);
        if (!hanging) return false;
        const Vec2 target = Pixel(arrow->Target());
        const float width = hanging->Size().x, length = hanging->max.y - target.y;
        const float margin = 2 * PointingArrow::kScreenMargin * static_cast<float>(App::Settings().screenWidth);
        const Rect screen{Vec2(margin), Vec2(App::Settings().screenWidth, App::Settings().screenHeight) - margin};
        const auto isClear = [&](Vec2 way) {
            const Vec2 across(-way.y, way.x);
            const Vec2 a = target + across * (width / 2), b = target - across * (width / 2) + way * length;
            const Rect strip{glm::min(a, b) - margin, glm::max(a, b) + margin};
            return strip.min.x >= screen.min.x && strip.min.y >= screen.min.y && strip.max.x <= screen.max.x &&
                   strip.max.y <= screen.max.y && std::ranges::none_of(HudCover::Areas(), [&](const Rect& cover) {
                       return Overlap(strip, cover, kSlack);
                   });
        };
        return isClear({0, 1}) || isClear({0, -1}) || isClear({1, 0}) || isClear({-1, 0});
    }

    Ref<PointingArrow> arrow;
};

INSTANTIATE_TEST_SUITE_P(OnEveryMap, PointingArrowTest, testing::Combine(testing::Range(0, 5), PhoneAndWideScreens()),
                         MapAndScreenName);

// As a player meets it, just arrived, and then from wherever the player goes while the money still shows.
TEST_P(PointingArrowTest, TheOpeningLessonsArrowLiesUnderNoPartOfTheHud) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    const std::string first = Fault();
    if (!first.empty()) Shot("lesson_arrow");
    EXPECT_EQ(first, "") << "with the player just arrived";

    // Wherever the player can stand, out to where the money leaves the screen's sides. A screen wider than a phone sees
    // further to the sides, and as far up and down.
    const auto [map, screen] = GetParam();
    const float across = 8.3f * std::max(9.0f / 16, static_cast<float>(screen.width) / screen.height) + 2;
    const Vec3 money = arrow->Target();
    int faults = 0, seen = 0;
    for (float x = money.x - across; x <= money.x + across; x += kStep.x) {
        for (float z = money.z - kAhead; z <= money.z + kBehind; z += kStep.y) {
            const auto floor = NavMesh::SamplePosition({x, money.y, z}, kOnTheFloor);
            if (!floor) continue;
            StandAt(*floor);
            if (!HasRoom()) continue;
            ++seen;
            const std::string fault = Fault();
            if (fault.empty()) continue;
            if (faults++ < 5) ADD_FAILURE() << "The arrow " << fault << " with the player at " << x << ", " << z;
        }
    }
    EXPECT_EQ(faults, 0) << "times, of " << seen;
    EXPECT_GT(seen, 20);
}

// The camera's shows and the exit hang theirs by hand, 2 m over what they point at, and there it stays, even with the
// HUD over it and the arrow last used by a lesson that swung it elsewhere.
TEST_P(PointingArrowTest, AnArrowHungByHandStaysTwoMetresOverItsTarget) {
    ASSERT_NO_FATAL_FAILURE(Launch());
    const Vec3 money = arrow->Target();
    const Ref<Node> lessons = PointingArrow::SpawnClearOfHud(money);
    // The lesson's arrow again, out of the pool with whatever spares it holds besides. The pool hands out its oldest
    // and never its last, so one goes in behind it.
    const auto takeBack = [&]() -> Node& {
        Node& first = Pool::instance->Get(PoolObjectType::Arrow);
        if (lessons == first) return first;
        Pool::instance->SendBack(first);
        std::vector<Ref<Node>> others;
        Node* taken = nullptr;
        while (!taken && others.size() < 50) {
            Node& next = Pool::instance->Get(PoolObjectType::Arrow);
            if (lessons == next)
                taken = &next;
            else
                others.emplace_back(next);
        }
        for (const Ref<Node>& other : others) Pool::instance->SendBack(other);
        EXPECT_TRUE(taken) << "the lesson's arrow is not in the pool";
        return taken ? *taken : *lessons;
    };

    // Under the side columns, at the screen's edges and in the open.
    const Vec2 screen(App::Settings().screenWidth, App::Settings().screenHeight);
    for (const Vec2& share : {Vec2{0.05f, 0.5f}, Vec2{0.95f, 0.5f}, Vec2{0.5f, 0.95f}, Vec2{0.5f, 0.5f}}) {
        const Ray ray = Camera::Main()->ScreenPointToRay(screen * share);
        const Vec3 target = ray.origin + ray.direction * ((money.y - ray.origin.y) / ray.direction.y);
        for (const bool byPool : {true, false}) {
            lessons->Get<PointingArrow>()->PointAt(money);
            game->Wait(kSettling);
            Pool::instance->SendBack(lessons);

            Node& hung = byPool ? takeBack().SetPosition(target + kUp * 2.0f) : PointingArrow::Spawn(target);
            game->Wait(kSettling);
            const Vec3 at = hung.Position() - target;
            EXPECT_NEAR(glm::distance(hung.Position(), target + Vec3{0, 2, 0}), 0, 0.01f)
                << (byPool ? "from the pool" : "spawned") << ", pointing at the screen's " << share.x << ", " << share.y
                << ", it hangs at " << at.x << ", " << at.y << ", " << at.z << " from its target";
            EXPECT_NEAR(std::abs(hung.Rotation().w), 1, 1e-4f) << "it is tilted";
            EXPECT_FALSE(hung.Get<PointingArrow>()->Swings());
            Pool::instance->SendBack(hung);
            takeBack();
        }
    }
}

}  // namespace
}  // namespace mall

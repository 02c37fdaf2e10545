// A thumb on the joystick over every shipped map, fully owned: from each point of a 1.5 m grid over the walkable floor
// of both storeys, each of 16 directions held for a second.
#include "playtest/steering/steering.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "content/scenes/builder/storey.h"
#include "engine/physics/bodies.h"
#include "engine/physics/collider.h"
#include "engine/physics/shapes.h"
#include "engine/scene/scene.h"
#include "player/player_movement.h"
#include "playtest/autoplay/walker.h"
#include "playtest/playtest.h"

namespace mall {
namespace {

using testing::HasSubstr;

constexpr int kMaps = 5;

class OwnedMap : public testing::Test {
protected:
    explicit OwnedMap(int map) {
        std::string path = std::filesystem::temp_directory_path() / "mall-steering-XXXXXX";
        folder_ = mkdtemp(path.data());
        game_.emplace(PlaytestOptions{.app = {.dataDir = folder_}, .map = map, .ownAll = true});
        EXPECT_TRUE(game_->PlayUntil(Walker::CanSteer, 120));
        game_->Wait(1);
        EXPECT_TRUE(Walker::CanSteer());
    }

    ~OwnedMap() override {
        EXPECT_THAT(game_->Finish(), HasSubstr(R"("errors":0)"));
        game_.reset();
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
    std::optional<Playtest> game_;
};

class SteeringOnEveryMap : public OwnedMap, public testing::WithParamInterface<int> {
protected:
    SteeringOnEveryMap() : OwnedMap(GetParam()) {}
};

class SteeringOnTheFirstMap : public OwnedMap {
protected:
    SteeringOnTheFirstMap() : OwnedMap(0) {}
};

// Where some direction near the thumb's is open, the player goes on; and it never goes into what it presses against.
TEST_P(SteeringOnEveryMap, NoDirectionHoldsThePlayerWhereItCouldGoOn) {
    const SteeringReport report = SteeringTest::Run();
    EXPECT_GT(report.points, 800);
    EXPECT_EQ(report.trials, 16 * report.points);
    EXPECT_TRUE(report.Passed()) << report.Describe();
}

INSTANTIATE_TEST_SUITE_P(Map, SteeringOnEveryMap, testing::Range(0, kMaps));

class EscalatorsOnMap : public OwnedMap, public testing::WithParamInterface<int> {
protected:
    EscalatorsOnMap() : OwnedMap(GetParam()) {}
};

// Each end of an escalator is walked at from 18 starting points, in 35 directions.
constexpr int kStartsAtAnEnd = 18, kDirections = 35;

// The starting points at either end of each escalator that lie in a storey's own wall, where the player is pushed
// out by more than the 5 cm that a start may take to settle. They follow from where the map puts its escalators.
int StartsInTheWalls() {
    constexpr float kMostSettling = 0.05f;
    const Node& player = PlayerMovement::instance->node();
    const Capsule standing = PlayerMovement::instance->characterController->WorldCapsule();
    std::vector<Ref<Collider>> walls;
    for (const Ref<Collider>& collider : Scene::Root().GetAllInChildren<Collider>()) {
        const Ref<Node> parent = collider->node().Parent();
        if (collider->node().name == "Wall" && parent && parent->name == "Shell") walls.push_back(collider);
    }
    int starts = 0;
    for (const Ref<BoxCollider>& ramp : Scene::Root().GetAllInChildren<BoxCollider>()) {
        const Ref<Node> escalator = ramp->node().Parent();
        if (ramp->node().name != "Ramp" || !escalator || escalator->name != "Escalator") continue;
        const Vec3 line = Flattened(escalator->Rotation() * kForward);
        const Vec3 across = Flattened(escalator->Rotation() * kRight);
        const Vec3 foot = escalator->Position();
        const Vec3 top = foot + ramp->node().Rotation() * kForward * ramp->Size().z;
        const float reach = ramp->Size().x / 2 + SteeringTest::kApproachBeside;
        for (const auto& [middle, inward] : {std::pair{foot, line}, std::pair{top, -line}}) {
            for (int i = 0; i < kStartsAtAnEnd; ++i) {
                const float offset = -reach + static_cast<float>(i) * SteeringTest::kApproachSpacing;
                const Vec3 start = middle - inward * SteeringTest::kApproachDistance + across * offset;
                Capsule there = standing;
                there.center += start - player.Position();
                starts += std::ranges::any_of(walls, [&](const Ref<Collider>& wall) {
                    const auto contact = Penetrate(there, wall->WorldShape());
                    return contact && contact->depth > kMostSettling;
                });
            }
        }
    }
    return starts;
}

// Walked at from in front and from either side, at the foot and at the top, an escalator is reached, or the player
// stops against something that stands on the floor: nothing unseen overhead holds it on the open floor before the end,
// and in the pocket beside the end nothing but the wall leaves it a notch to walk into. Every start clear of the walls
// is walked from.
TEST_P(EscalatorsOnMap, NothingButWhatStandsThereStopsThePlayerBeforeEitherEnd) {
    const int inTheWalls = StartsInTheWalls();
    const ApproachReport report = SteeringTest::ApproachEscalators();
    EXPECT_EQ(report.escalators, 1);
    EXPECT_EQ(report.ends, 2);
    EXPECT_EQ(report.unfit, inTheWalls);
    EXPECT_EQ(report.approaches, (report.ends * kStartsAtAnEnd - report.unfit) * kDirections);
    EXPECT_TRUE(report.Passed()) << report.Describe();
}

// The first two maps have escalators.
INSTANTIATE_TEST_SUITE_P(Map, EscalatorsOnMap, testing::Values(0, 1));

class EscalatorsOnTheFirstMap : public OwnedMap {
protected:
    EscalatorsOnTheFirstMap() : OwnedMap(0) {}
};

// Something put in the pocket beside the foot is found as what stops the player there, even when it stands with the
// storey's walls, and even when it holds the player only above the feet.
TEST_F(EscalatorsOnTheFirstMap, FindsWhatElseStopsThePlayerInThePocketBesideTheFoot) {
    const Ref<Node> escalator = Scene::Root().FindDescendant("Escalator");
    ASSERT_TRUE(escalator);
    const Ref<Node> storey = escalator->Parent();
    const Ref<Node> shell = storey->Find("Shell");
    ASSERT_TRUE(shell);
    // Right of the foot, between the escalator and the corner, against the wall it rises through, in the storey's own
    // terms.
    const Vec3 foot = escalator->LocalPosition();
    struct Case {
        const char* name;
        Node* parent;
        Vec3 size;
        float height;  // of its bottom over the floor
    };
    const Case cases[] = {
        {"a post on the floor", storey.Get(), {0.3f, 2.5f, 0.3f}, 0},
        {"a post among the walls", shell.Get(), {0.3f, 2.5f, 0.3f}, 0},
        {"a beam among the walls, over the feet", shell.Get(), {0.3f, 1.5f, 1}, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 at = foot + Vec3{shell::kEscalatorWidth / 2 + 0.9f, c.height + c.size.y / 2, -0.25f - c.size.z / 2};
        Node& obstacle = c.parent->AddChild("Obstacle", at);
        obstacle.Add<BoxCollider>(c.size);
        const ApproachReport report = SteeringTest::ApproachEscalators();
        obstacle.SetActive(false);
        EXPECT_FALSE(report.Passed());
        for (const StoppedApproach& approach : report.stopped) {
            EXPECT_THAT(approach.touching, testing::Contains(HasSubstr("Obstacle"))) << report.Describe();
        }
    }
}

// Without slipping, a thumb pointed straight at the end of a table or a counter holds the player there: the count sees
// a stick where it is, and reports where the player stood against what.
TEST_F(SteeringOnTheFirstMap, FindsThePlayerStuckWhereItDoesNotSlip) {
    PlayerMovement::instance->characterController->slipAngle = 0;
    const SteeringReport report = SteeringTest::Run({.spacing = 3});
    ASSERT_FALSE(report.stuck.empty());
    for (const StuckTrial& trial : report.stuck) {
        EXPECT_LE(Distance(trial.stoodAt, trial.from), SteeringTest::kStepsHeld * 0.101f);
        EXPECT_LE(std::abs(trial.openDegrees - trial.degrees), SteeringTest::kNearDegrees);
        EXPECT_FALSE(trial.touching.empty());
    }
}

}  // namespace
}  // namespace mall

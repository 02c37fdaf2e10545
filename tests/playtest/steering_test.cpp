// A thumb on the joystick over every shipped map, fully owned: from each point of a 1.5 m grid over the walkable floor
// of both storeys, each of 16 directions held for a second.
#include "playtest/steering/steering.h"

#include <filesystem>

#include <gmock/gmock.h>

#include "engine/physics/bodies.h"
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

// Walked at from in front and from either side, an escalator is reached, or the player stops against something that
// stands on the floor: nothing unseen overhead holds it on the open floor before the foot, and in the pocket beside the
// foot nothing but the wall leaves it a notch to walk into.
TEST_P(EscalatorsOnMap, NothingButWhatStandsThereStopsThePlayerBeforeTheFoot) {
    const ApproachReport report = SteeringTest::ApproachEscalators();
    EXPECT_EQ(report.escalators, 1);
    EXPECT_GT(report.approaches, 400);
    EXPECT_TRUE(report.Passed()) << report.Describe();
}

// The first two maps have escalators.
INSTANTIATE_TEST_SUITE_P(Map, EscalatorsOnMap, testing::Values(0, 1));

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

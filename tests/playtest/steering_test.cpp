// A thumb on the joystick over the shipped maps, fully owned. The release build's playtest covers every map on a
// 1.5 m grid (`steer`); here one map is covered on a coarser grid, with the foot of its escalator in full.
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

constexpr Vec2 kEscalatorFoot{19.5f, 19.5f};
constexpr float kNearEscalator = 4;

class SteeringTestOnTheFirstMap : public testing::Test {
protected:
    SteeringTestOnTheFirstMap() {
        std::string path = std::filesystem::temp_directory_path() / "mall-steering-XXXXXX";
        folder_ = mkdtemp(path.data());
        game_.emplace(PlaytestOptions{.app = {.dataDir = folder_}, .ownAll = true});
        EXPECT_TRUE(game_->PlayUntil(Walker::CanSteer, 120));
        game_->Wait(1);
        EXPECT_TRUE(Walker::CanSteer());
    }

    ~SteeringTestOnTheFirstMap() override {
        EXPECT_THAT(game_->Finish(), HasSubstr(R"("errors":0)"));
        game_.reset();
        std::filesystem::remove_all(folder_);
    }

    // Every other point of the playtest's grid, and all of them round the foot of the escalator.
    static SteeringOptions Sample() {
        return {.spacing = 1.5f, .where = [](Vec3 point) {
                    const bool isEven = static_cast<int>(std::lround((point.x + point.z) / 1.5f)) % 2 == 0;
                    const bool isByTheEscalator =
                        point.y < 2 &&
                        Length(Vec3{point.x - kEscalatorFoot.x, 0, point.z - kEscalatorFoot.y}) < kNearEscalator;
                    return isEven || isByTheEscalator;
                }};
    }

private:
    std::filesystem::path folder_;
    std::optional<Playtest> game_;
};

TEST_F(SteeringTestOnTheFirstMap, NoDirectionHoldsThePlayerWhereItCouldGoOn) {
    const SteeringReport report = SteeringTest::Run(Sample());
    EXPECT_GT(report.points, 400);
    EXPECT_EQ(report.trials, 16 * report.points);
    EXPECT_TRUE(report.stuck.empty()) << report.Describe();
}

// Without slipping, a thumb pointed straight at the end of a wall or a counter holds the player there.
TEST_F(SteeringTestOnTheFirstMap, FindsThePlayerStuckWhereItDoesNotSlip) {
    PlayerMovement::instance->characterController->slipAngle = 0;
    const SteeringReport report = SteeringTest::Run(Sample());
    ASSERT_FALSE(report.stuck.empty());
    for (const StuckTrial& trial : report.stuck) {
        EXPECT_LE(Distance(trial.stoodAt, trial.from), SteeringTest::kStepsHeld * 0.101f);
        EXPECT_LE(std::abs(trial.openDegrees - trial.degrees), SteeringTest::kNearDegrees);
    }
}

}  // namespace
}  // namespace mall

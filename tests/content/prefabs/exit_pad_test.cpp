// The exit's pad on the shipped maps: wherever it is drawn, a player who stands on it is taken out.
#include <filesystem>
#include <tuple>

#include <gmock/gmock.h>

#include "economy/maps/next_stage_changer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "player/player_movement.h"
#include "playtest/autoplay/walker.h"
#include "playtest/playtest.h"
#include "support/game/screens.h"

namespace mall {
namespace {

using testing::HasSubstr;

constexpr double kStanding = 3;  // seconds

struct Spot {
    const char* name;
    Vec2 share;  // of the pad as drawn, across and along it from its front left corner
};

constexpr Spot kSpots[] = {
    {"its middle", {0.5f, 0.5f}},
    {"the middle of its front edge", {0.5f, 0}},
    {"its front left corner", {0, 0}},
    {"its front right corner", {1, 0}},
};

void PrintTo(const Spot& spot, std::ostream* out) { *out << spot.name; }

std::string NameOf(const testing::TestParamInfo<std::tuple<int, Spot>>& info) {
    const auto [map, spot] = info.param;
    std::string name = fmt::format("Map{}On{}", map, spot.name);
    std::erase(name, ' ');
    return name;
}

class ExitPadTest : public testing::TestWithParam<std::tuple<int, Spot>> {
protected:
    ~ExitPadTest() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_ = MakeSaveFolder("mall-exit");
};

INSTANTIATE_TEST_SUITE_P(OnEveryMap, ExitPadTest, testing::Combine(testing::Range(0, 5), testing::ValuesIn(kSpots)),
                         NameOf);

// The pad as the screen shows it is measured from its model, and the player put down on it, standing still.
TEST_P(ExitPadTest, APlayerWhoStandsAnywhereOnThePadIsTakenOut) {
    const auto [map, spot] = GetParam();
    Playtest game(PlaytestOptions{.app = {.dataDir = folder_}, .map = map, .ownAll = true});
    ASSERT_TRUE(game.PlayUntil(Walker::CanSteer, 120));
    const Ref<NextStageChanger> door = NextStageChanger::instance;
    ASSERT_TRUE(door);
    const Ref<Node> pad = door->node().Find("Pad");
    ASSERT_TRUE(pad);
    // The way in is towards the pad's +Z, where the arch stands: its front edge is the one at -Z.
    const Bounds drawn = pad->Get<MeshRenderer>()->mesh->LocalBounds();
    const Vec3 place = pad->TransformPoint({glm::mix(drawn.min.x, drawn.max.x, spot.share.x), drawn.min.y,
                                            glm::mix(drawn.min.z, drawn.max.z, spot.share.y)});
    PlayerMovement::instance->node().SetPosition(place);

    bool takenOut = false;
    for (double waited = 0; waited < kStanding && !takenOut; waited += 1.0 / 60) {
        game.Wait(1.0 / 60);
        takenOut = !door || door->IsStageLoadRequested();
    }
    EXPECT_TRUE(takenOut) << "standing at " << place.x << ", " << place.z;
    EXPECT_THAT(game.Finish(), HasSubstr(R"("errors":0)"));
}

}  // namespace
}  // namespace mall

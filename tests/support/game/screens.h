// For the tests that look at a shipped map through a screen of each shape: an upright phone, and a wide window, which
// sees the world near its sides aslant. Screen points are in pixels from the bottom left corner.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/widgets/rect_transform.h"
#include "playtest/playtest.h"

namespace mall {

struct Screen {
    int width, height;
};

inline void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.width << "x" << screen.height; }

inline auto PhoneAndWideScreens() { return testing::Values(Screen{540, 960}, Screen{1280, 720}); }

// Of a case for a map and a screen, such as Map1At540x960.
inline std::string MapAndScreenName(const testing::TestParamInfo<std::tuple<int, Screen>>& info) {
    const auto [map, screen] = info.param;
    return fmt::format("Map{}At{}x{}", map, screen.width, screen.height);
}

// A new empty folder for a save, whose name begins with `prefix`.
inline std::filesystem::path MakeSaveFolder(std::string_view prefix) {
    std::string path = std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX");
    return mkdtemp(path.data());
}

inline std::string Print(const Rect& rect) {
    return fmt::format("[{:.0f}, {:.0f} .. {:.0f}, {:.0f}]", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

// By more than `slack` each way.
inline bool Overlap(const Rect& a, const Rect& b, float slack) {
    return a.min.x < b.max.x - slack && b.min.x < a.max.x - slack && a.min.y < b.max.y - slack &&
           b.min.y < a.max.y - slack;
}

// A shipped map, by its number, through a screen of the parameters' shape, in a save of its own.
class MapOnScreenTest : public testing::TestWithParam<std::tuple<int, Screen>> {
protected:
    ~MapOnScreenTest() override {
        if (game) EXPECT_THAT(game->Finish(), testing::HasSubstr(R"("errors":0)"));
        game.reset();
        std::filesystem::remove_all(folder_);
    }

    // As a player who has reached the map; false if it is not there in time.
    [[nodiscard]] bool OpenMap() {
        const auto [map, screen] = GetParam();
        PlaytestOptions options{.map = map};
        options.app.dataDir = folder_;
        options.app.screenWidth = screen.width;
        options.app.screenHeight = screen.height;
        game.emplace(options);
        return game->WaitForMap(kLongestLoad);
    }

    std::optional<Playtest> game;

private:
    static constexpr double kLongestLoad = 30;  // seconds

    std::filesystem::path folder_ = MakeSaveFolder("mall-screen");
};

}  // namespace mall

// Where a pad's name tag slides to get out from under the HUD.
#include "content/prefabs/readable_tag.h"

#include <optional>
#include <vector>

#include <gmock/gmock.h>

namespace mall::prefabs {
namespace {

// A 540x960 screen less its margin, and a tag 100 pixels wide that could slide 100 units either way.
constexpr Rect kFree{{8, 8}, {532, 952}};
constexpr Rect kTag{{100, 500}, {200, 520}};
constexpr float kReach = 100;

struct Case {
    const char* what;
    Rect unslid;
    float pixelsPerUnit;
    float longest;
    std::vector<Rect> covers;
    std::optional<float> slide;
};

TEST(ReadableTagTest, SlidesTheShortestWayToWhereNothingCoversIt) {
    const std::vector<Case> cases{
        {"nothing in the way", kTag, 1, kReach, {}, 0},
        {"a cover beside it, above and below alike", kTag, 1, kReach, {{{300, 0}, {400, 960}}}, 0},
        {"a cover above it only", kTag, 1, kReach, {{{0, 600}, {540, 700}}}, 0},
        {"a column over its right end", kTag, 1, kReach, {{{180, 400}, {260, 600}}}, -20},
        {"a column over its left end", kTag, 1, kReach, {{{50, 400}, {120, 600}}}, 20},
        {"two units to a pixel", kTag, 2, kReach, {{{180, 400}, {260, 600}}}, -10},
        {"past the screen's right side", {{480, 500}, {580, 520}}, 1, kReach, {}, -48},
        {"the near way blocked by a second cover",
         kTag,
         1,
         250,
         {{{180, 400}, {300, 600}}, {{20, 400}, {95, 600}}},
         200},
        {"between two covers", kTag, 1, kReach, {{{170, 400}, {300, 600}}, {{0, 400}, {60, 600}}}, -30},
        {"a cover wider than its reach", kTag, 1, kReach, {{{90, 400}, {400, 600}}}, std::nullopt},
        {"a header across the whole screen", kTag, 1, kReach, {{{0, 510}, {540, 960}}}, std::nullopt},
        {"above the top of the screen", {{100, 950}, {200, 970}}, 1, kReach, {}, std::nullopt},
        {"facing away", kTag, -1, kReach, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<float> slide =
            ReadableTag::FreeSlide(c.unslid, c.pixelsPerUnit, c.longest, kFree, c.covers);
        ASSERT_EQ(slide.has_value(), c.slide.has_value()) << c.what;
        if (slide) EXPECT_FLOAT_EQ(*slide, *c.slide) << c.what;
    }
}

}  // namespace
}  // namespace mall::prefabs

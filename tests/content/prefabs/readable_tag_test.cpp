// Where a pad's name tag slides to get out from under the HUD, and that it is drawn over the world.
#include "content/prefabs/readable_tag.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include <gmock/gmock.h>

#include "desktop/display.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "player/player_movement.h"
#include "playtest/autoplay/walker.h"
#include "playtest/playtest.h"
#include "ui/camera/camera_manager.h"
#include "ui/hud/hud_cover.h"

// Mesa keeps some memory in static variables, and is unloaded before LeakSanitizer looks for who holds it.
extern "C" const char* __lsan_default_suppressions() { return "leak:<unknown module>\n"; }

namespace mall::prefabs {
namespace {

using testing::HasSubstr;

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

constexpr Color kMagenta{1, 0, 1};
constexpr float kInFront = 3;                // metres from the tag towards the camera
constexpr Vec3 kBlockSize{6, 2, 1};          // metres: wider than a tag, so that it hides what lies beside one
constexpr float kScreenMarginShare = 0.25f;  // of a tag's width, to keep from the screen's sides

void Block(MeshBuilder& m) { m.Box({}, Vec3(1), kWhite); }

// In pixels from the bottom left corner.
Rect OnScreen(const RectTransform& tag) {
    const Rect own = tag.LocalRect();
    Rect box{Vec2(1e9f), Vec2(-1e9f)};
    for (const Vec2& corner : {own.min, own.max, Vec2(own.min.x, own.max.y), Vec2(own.max.x, own.min.y)}) {
        const Vec2 pixel(Camera::Main()->WorldToScreenPoint(tag.node().TransformPoint({corner, 0})));
        box = {glm::min(box.min, pixel), glm::max(box.max, pixel)};
    }
    return box;
}

std::string Print(const Rect& rect) {
    return fmt::format("[{:.0f}, {:.0f} .. {:.0f}, {:.0f}]", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

// A pad's tag that lies well inside the screen, clear of the HUD.
Ref<RectTransform> ShownTag() {
    const Vec2 screen(App::Settings().screenWidth, App::Settings().screenHeight);
    for (const Ref<RectTransform> tag : Scene::FindAll<RectTransform>()) {
        if (tag->node().name != "Tag" || !tag->node().Get<ReadableTag>() || !tag->node().IsActiveInHierarchy())
            continue;
        const Rect box = OnScreen(*tag);
        const float margin = kScreenMarginShare * box.Size().x;
        const Rect around{box.min - margin, box.max + margin};
        const bool inside = around.min.x > 0 && around.min.y > 0 && around.max.x < screen.x && around.max.y < screen.y;
        const auto covers = [&](const Rect& cover) {
            return around.min.x < cover.max.x && cover.min.x < around.max.x && around.min.y < cover.max.y &&
                   cover.min.y < around.max.y;
        };
        if (inside && std::ranges::none_of(HudCover::Areas(), covers)) return tag;
    }
    return {};
}

// The mean, over the pixels of the area, of the largest change in a colour channel.
float Difference(const Texture& a, const Texture& b, const Rect& area) {
    float sum = 0;
    int count = 0;
    for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max.x); ++x) {
        for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max.y); ++y) {
            const int row = a.Height() - 1 - y;
            const Color one = a.At(x, row).ToColor(), other = b.At(x, row).ToColor();
            sum += std::max({std::abs(one.r - other.r), std::abs(one.g - other.g), std::abs(one.b - other.b)});
            ++count;
        }
    }
    return count ? sum / count : 0;
}

// On the first map, with the mall's door on sale: a box as tall as a customer stands between a pad's tag and the
// camera, and the tag is drawn in full over it, while the box hides what lies around the tag.
TEST(ReadableTagTest, IsDrawnOverWhatStandsBetweenItAndTheCamera) {
    std::string path = std::filesystem::temp_directory_path() / "mall-tag-over-XXXXXX";
    const std::filesystem::path folder = mkdtemp(path.data());
    {
        PlaytestOptions options;
        options.app.dataDir = folder;
        options.app.screenWidth = 540;
        options.app.screenHeight = 960;
        Playtest game(options);
        ASSERT_TRUE(game.WaitForMap(30));
        ASSERT_TRUE(game.PlayUntil(
            [] { return Walker::CanSteer() && !CameraManager::instance->IsCameraBusy() && ShownTag(); }, 120));
        PlayerMovement::instance->SetEnabled(false);
        game.Wait(1);
        const Ref<RectTransform> tag = ShownTag();
        ASSERT_TRUE(tag);
        const Rect box = OnScreen(*tag);

        // Beside the tag, and well inside it, away from its rounded corners.
        const Vec2 beside{box.min.x - 0.25f * box.Size().x, box.Center().y};
        const Rect inside{box.min + 0.2f * box.Size(), box.max - 0.2f * box.Size()};
        Display display = Display::OpenOffScreen();
        display.Draw();
        const TexturePtr clear = display.Read();

        const Ref<Camera> camera = Camera::Main();
        const Vec3 middle = tag->node().TransformPoint({tag->LocalRect().Center(), 0});
        const Vec3 inFront = middle + Normalized(camera->Position() - middle) * kInFront;
        Node& block = AddModel(Scene::Root(), "Customer", inFront, Model(Block)).Tint(kMagenta).node();
        block.SetLocalScale(kBlockSize);
        display.Draw();
        const TexturePtr hidden = display.Read();

        EXPECT_GT(Difference(*clear, *hidden, {beside - 4.0f, beside + 4.0f}), 0.3f) << "The box is not in front";
        EXPECT_LT(Difference(*clear, *hidden, inside), 0.02f) << "The box hides the tag at " << Print(box);

        // From the other storey, whose things the camera leaves out, neither the pad nor its tag shows over the box.
        ASSERT_NE(tag->node().layer, block.layer);
        camera->cullingMask &= ~(1U << (tag->node().layer & 31));
        display.Draw();
        EXPECT_GT(Difference(*clear, *display.Read(), inside), 0.3f) << "The tag of a pad out of sight is drawn";
        EXPECT_THAT(game.Finish(), HasSubstr(R"("errors":0)"));
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace mall::prefabs

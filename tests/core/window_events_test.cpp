// From the window system's events, through the real frame loop, to the lifecycle hub.
#include <cmath>
#include <limits>

#include <SDL.h>

#include "content/panels/kit/panel.h"
#include "core/on_application_handler.h"
#include "desktop/display.h"
#include "desktop/frame_loop.h"
#include "engine/graphics/camera.h"
#include "engine/storage/prefs.h"
#include "support/game/game_test.h"
#include "ui/camera/touch_camera.h"

// Mesa keeps some memory in static variables, and is unloaded before LeakSanitizer looks for who holds it.
extern "C" const char* __lsan_default_suppressions() { return "leak:<unknown module>\n"; }

namespace mall {
namespace {

void Post(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

using WindowEvents = GameTest;

TEST_F(WindowEvents, MinimisingFocusAndClosingRunTheirChains) {
    std::vector<std::string> chains;
    const Ref<OnApplicationHandler> hub = OnApplicationHandler::Instance();
    hub->OnApplicationPauseEvent.Add(listener, [&] { chains.push_back("pause"); });
    hub->OnApplicationFocusEvent.Add(listener, [&] { chains.push_back("focus"); });
    hub->OnApplicationQuitEvent.Add(listener, [&] { chains.push_back("quit"); });
    Run(2.5);
    Prefs::SetInt("bills", 7);

    Display window = Display::OpenOffScreen();
    for (const Uint8 change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                               SDL_WINDOWEVENT_FOCUS_GAINED}) {
        Post({.window = {.type = SDL_WINDOWEVENT, .event = change}});
    }
    Post({.type = SDL_QUIT});
    RunFrameLoop(*engine, window);
    EXPECT_FALSE(App::IsPaused());
    EXPECT_FALSE(Prefs::HasPendingWrites());

    engine->Quit();
    EXPECT_THAT(chains, testing::ElementsAre("pause", "focus", "quit"));
}

// A map that the camera looks down on and zooms, and over it a panel with a list of rows, as the level pass has.
class WheelEvents : public GameTest {
protected:
    WheelEvents() {
        using namespace panels;
        Build([this](Node& root) {
            Node& eye = root.AddChild("Ground").AddChild("Eye", Vec3{0, 30, -15});
            eye.LookAt({0, 0, 0});
            eye.Add<Camera>();
            camera = eye.Add<TouchCamera>();
            const Panel shown = AddPanel(AddCanvas(root, "Canvas").node(), "Pass", {.title = "Pass"});
            const ScrollList track = AddScrollList(shown.body, "Track", Sized(kBodyWidth, 360));
            for (int row = 0; row < 12; ++row) AddTile(track.content, "Row", Sized(kBodyWidth - 28, 90));
            list = track.view;
            panel = shown.root;
            card = shown.card;
        });
        Step();
        distance = Distance();
    }

    // Turns the wheel at each point, a notch towards the player, in one pass of the real frame loop. The loop runs
    // only once in a test, since it ends by asking the game to quit.
    void TurnTowardsThePlayerAt(const std::vector<Vec2>& pixels) {
        Display window = Display::OpenOffScreen();
        for (const Vec2& pixel : pixels) {
            const int x = static_cast<int>(pixel.x), y = App::Settings().screenHeight - static_cast<int>(pixel.y);
            Post({.wheel = {.type = SDL_MOUSEWHEEL, .y = -1, .preciseY = -1, .mouseX = x, .mouseY = y}});
        }
        Post({.type = SDL_QUIT});
        RunFrameLoop(*engine, window);
        Step();
    }

    // As the frame loop passes on what the window reports, all in one frame; above 0 away from the player.
    void TurnTheWheel(Vec2 pixel, const std::vector<float>& turns) {
        for (const float notches : turns) Input::Wheel(pixel, notches);
        Step();
    }

    static Vec2 CentreOf(Node& node) {
        return Vec2(node.TransformPoint(Vec3(RectTransform::Of(node).LocalRect().At(anchor::kCenter), 0)));
    }
    float Distance() const { return glm::length(camera->node().LocalPosition()); }
    float Scrolled() const { return list->content->node().LocalPosition().y; }

    Ref<TouchCamera> camera;
    Ref<ScrollView> list;
    Ref<Node> panel, card;
    float distance = 0;
};

TEST_F(WheelEvents, TheWheelScrollsTheListUnderThePointerAndNotTheMapBeneath) {
    const float top = Scrolled();
    const Vec2 title = CentreOf(*card) + Vec2(0, RectTransform::Of(*card).Size().y / 2 - 30);
    TurnTowardsThePlayerAt({CentreOf(list->content->node().Child(3)), title, {4, 4}});
    EXPECT_FLOAT_EQ(Scrolled(), top + 80) << "one notch over the list, and none over the rest of the panel";
    EXPECT_FLOAT_EQ(Distance(), distance) << "over the panel and its backdrop the map stays as it is";
}

TEST_F(WheelEvents, TheWheelStopsTheListAtItsEnds) {
    const Vec2 row = CentreOf(list->content->node().Child(3));
    const float top = Scrolled();
    const float travel = list->content->LocalRect().Size().y - list->rect().LocalRect().Size().y;
    ASSERT_GT(travel, 80);
    TurnTheWheel(row, {1});
    EXPECT_FLOAT_EQ(Scrolled(), top) << "at the top a turn away from the player leaves the first row where it is";
    TurnTheWheel(row, {-3e38f});
    EXPECT_FLOAT_EQ(Scrolled(), top + travel) << "a wheel gone mad runs the list to its end and stops there";
    TurnTheWheel(row, {3e38f});
    EXPECT_FLOAT_EQ(Scrolled(), top);

    TurnTowardsThePlayerAt(std::vector<Vec2>(40, row));
    EXPECT_FLOAT_EQ(Scrolled(), top + travel) << "the last row shows at the bottom, and no further";
    EXPECT_FLOAT_EQ(list->NormalizedPosition().y, 0);
    EXPECT_FLOAT_EQ(Distance(), distance);
}

TEST_F(WheelEvents, WithNoPanelUpTheWheelZoomsTheMap) {
    const Vec2 where = CentreOf(list->content->node().Child(3));
    panel->SetActive(false);
    const float top = Scrolled();
    TurnTowardsThePlayerAt({where});
    EXPECT_NEAR(Distance(), distance * 1.1f, 0.01f) << "turned towards the player, the wheel draws the map away";
    EXPECT_FLOAT_EQ(Scrolled(), top);
}

// Hard spins away from the player, each as large as a broken mouse reports, followed by hard spins back.
std::vector<float> Rattle(int away, int back) {
    std::vector<float> notches(away, 1100);
    notches.insert(notches.end(), back, -1100);
    return notches;
}

// Whatever a worn or broken wheel, or a pinch gone wrong, reports in one frame, the map stays at a distance it can be
// seen from.
TEST_F(WheelEvents, NoTurnOfTheWheelTakesTheMapOutOfItsBounds) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        std::vector<float> notches;
        float least, most;  // of the distance, as shares of where it started
        std::vector<float> pinches = {};
    } kCases[] = {
        {"a huge turn and its opposite leave the map where it was", {1100, -1100}, 0.9999f, 1.0001f},
        // Each report alone carries the map to its nearest, so only what the frame's reports add up to tells where it
        // ends; taken one by one, their powers would run past every number and the zoom be thrown away.
        {"a wheel rattling hard both ways ends a spin away", Rattle(40, 39), 0, 0.5f},
        {"many hard spins away in one frame", Rattle(40, 0), 0, 0.5f},
        {"huge away, then a notch back", {1100, -1}, 0, 0.5f},
        {"huge towards", {-1e30f, -1e30f}, 2, 1e9f},
        {"huge away", {3e38f, 3e38f}, 0, 0.5f},
        {"a sliver of a notch", {0.001f}, 0.9998f, 0.99995f},
        {"a notch in slivers", {0.25f, 0.25f, 0.25f, 0.25f}, 1 / 1.1f - 1e-4f, 1 / 1.1f + 1e-4f},
        {"not a number", {nan}, 0.9999f, 1.0001f},
        {"endless both ways", {inf, -inf, nan}, 0.9999f, 1.0001f},
        {"pinched by not a number", {}, 0.9999f, 1.0001f, {nan}},
        {"pinched to nothing, or inside out", {}, 0.9999f, 1.0001f, {0, -2}},
        {"pinched past every number", {}, 0.9999f, 1.0001f, {1e30f, 1e30f, inf}},
    };
    const Vec2 where = CentreOf(list->content->node().Child(3));
    const Vec3 start = camera->node().LocalPosition();
    panel->SetActive(false);
    for (const auto& turns : kCases) {
        SCOPED_TRACE(turns.what);
        camera->node().SetLocalPosition(start);
        for (const float factor : turns.pinches) Input::Pinch(factor);
        TurnTheWheel(where, turns.notches);
        EXPECT_TRUE(std::isfinite(Distance()));
        EXPECT_GE(Distance(), camera->minDistance * 0.999f);
        EXPECT_LE(Distance(), camera->maxDistance * 1.001f);
        EXPECT_GE(Distance(), distance * turns.least);
        EXPECT_LE(Distance(), distance * turns.most);
    }
}

}  // namespace
}  // namespace mall

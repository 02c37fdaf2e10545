// From the window system's events, through the real frame loop, to the lifecycle hub.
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

    // Turns the wheel at each point, a notch towards the player, in one pass of the real frame loop.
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

TEST_F(WheelEvents, TheWheelStopsTheListAtItsEnd) {
    TurnTowardsThePlayerAt(std::vector<Vec2>(40, CentreOf(list->content->node().Child(3))));
    EXPECT_FLOAT_EQ(list->NormalizedPosition().y, 0) << "the last row shows, and no further";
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

}  // namespace
}  // namespace mall

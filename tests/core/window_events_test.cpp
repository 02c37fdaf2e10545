// From the window system's events, through the real frame loop, to the lifecycle hub.
#include <SDL.h>

#include "core/on_application_handler.h"
#include "desktop/display.h"
#include "desktop/frame_loop.h"
#include "engine/storage/prefs.h"
#include "support/game/game_test.h"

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

}  // namespace
}  // namespace mall

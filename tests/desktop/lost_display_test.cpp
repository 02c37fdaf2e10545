// These play in a real window, on an X server of their own, and take it away while the game plays.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <SDL.h>
#include <SDL_syswm.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "desktop/display.h"
#include "desktop/windowed_game.h"
#include "engine/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "support/engine/x_server.h"

namespace mall {
namespace {

// Some frames into the game, something outside it takes its window away.
struct TakenAway : Component {
    static inline std::function<void()> takeAway;
    int frames = 0;

    void Update() override {
        if (++frames == 10) takeAway();
    }
    void OnApplicationQuit() override { Prefs::SetInt("quit notice", 1); }
};

// As another program does: on a connection of its own.
void DestroyTheGameWindow(const std::string& display) {
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &system);
    ::Display* other = XOpenDisplay(display.c_str());
    XDestroyWindow(other, system.info.x11.window);
    XCloseDisplay(other);
}

class LostDisplay : public testing::Test {
protected:
    LostDisplay() {
        std::string path = std::filesystem::temp_directory_path() / "mall-lost-XXXXXX";
        if (!mkdtemp(path.data())) throw std::runtime_error("Cannot create " + path);
        settings.dataDir = path;
        settings.screenWidth = 180;
        settings.screenHeight = 320;
    }
    ~LostDisplay() override {
        std::error_code ignored;
        std::filesystem::remove_all(settings.dataDir, ignored);
    }

    // In a process of its own, which ends at once, since what Xlib leaves of a broken connection stays for good.
    void PlayUntilTakenAway(const std::string& loss) {
        testing::GTEST_FLAG(death_test_style) = "fast";
        const auto play = [&] {
            setenv("DISPLAY", server.Display().c_str(), 1);
            // Over the off-screen driver that other tests may have asked for.
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
            try {
                PlayInWindow(settings, [](Engine& engine) {
                    engine.AddScene("taken away", [](Node& root) { root.AddChild("outside").Add<TakenAway>(); });
                });
            } catch (const DisplayLost& lost) {
                std::fprintf(stderr, "%s\n", lost.what());
                std::_Exit(0);
            }
            std::_Exit(1);
        };
        EXPECT_EXIT(play(), testing::ExitedWithCode(0), testing::HasSubstr(loss));

        const Engine after(settings);
        EXPECT_EQ(Prefs::GetInt("quit notice"), 1) << "the game did not go through its quit";
    }

    XServer server;
    AppSettings settings;
};

TEST_F(LostDisplay, AWindowDestroyedFromOutsideQuitsTheGame) {
    if (server.Display().empty())
        GTEST_SKIP() << "needs an X display of its own, from an Xvfb that answers within 10 s";
    TakenAway::takeAway = [this] { DestroyTheGameWindow(server.Display()); };
    PlayUntilTakenAway("The window was taken away");
}

TEST_F(LostDisplay, TheEndOfTheXServerQuitsTheGame) {
    if (server.Display().empty())
        GTEST_SKIP() << "needs an X display of its own, from an Xvfb that answers within 10 s";
    TakenAway::takeAway = [this] { server.Kill(); };
    PlayUntilTakenAway("The connection to the display " + server.Display() + " was lost");
}

}  // namespace
}  // namespace mall

// These play in a real window, on an X server of their own, and take it away while the game plays.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include <SDL.h>
#include <SDL_syswm.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "desktop/display.h"
#include "desktop/windowed_game.h"
#include "engine/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"

namespace mall {
namespace {

constexpr const char* kXServer = "/usr/bin/Xvfb";

// Started on a display number that it finds free.
class XServer {
public:
    XServer() {
        if (access(kXServer, X_OK) != 0) return;
        int toldNumber[2];
        if (pipe(toldNumber) != 0) return;
        // Made before the fork: in a process with threads, the child may only make async-signal-safe calls.
        const std::string fd = std::to_string(toldNumber[1]);
        const int quiet = open("/dev/null", O_WRONLY);
        pid_ = fork();
        if (pid_ == 0) {
            close(toldNumber[0]);
            dup2(quiet, STDERR_FILENO);
            execl(kXServer, kXServer, "-displayfd", fd.c_str(), "-screen", "0", "640x480x24", "-nolisten", "tcp",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(quiet);
        close(toldNumber[1]);
        char number[16] = {};
        const ssize_t length = read(toldNumber[0], number, sizeof number - 1);
        close(toldNumber[0]);
        if (length <= 0) return;
        // It tells its number a moment before it answers there.
        const std::string display = ":" + std::string(number, std::strcspn(number, "\n"));
        for (int tries = 0; tries < 200; ++tries, usleep(50'000)) {
            if (::Display* answers = XOpenDisplay(display.c_str())) {
                XCloseDisplay(answers);
                display_ = display;
                return;
            }
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    ~XServer() { Kill(); }

    const std::string& Display() const { return display_; }
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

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

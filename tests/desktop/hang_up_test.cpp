#include "desktop/hang_up.h"

#include <csignal>

#include <SDL.h>
#include <gtest/gtest.h>

namespace mall {
namespace {

// SDL's events alone, which take SIGINT and SIGTERM as they do in the game's window.
class HangUp : public testing::Test {
protected:
    HangUp() {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");  // which the off-screen display of other tests sets
        SDL_InitSubSystem(SDL_INIT_EVENTS);
    }
    ~HangUp() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static bool QuitCame() {
        SDL_PumpEvents();
        return SDL_HasEvent(SDL_QUIT) == SDL_TRUE;
    }
};

TEST_F(HangUp, AClosedTerminalQuitsTheGameAsTerminateDoes) {
    const HangUpAsTerminate hangUp;
    std::raise(SIGHUP);
    EXPECT_TRUE(QuitCame());
}

TEST_F(HangUp, AGameStartedToIgnoreHangUpsIgnoresThem) {
    const auto usual = std::signal(SIGHUP, SIG_IGN);
    {
        const HangUpAsTerminate hangUp;
        std::raise(SIGHUP);
        EXPECT_FALSE(QuitCame());
    }
    EXPECT_EQ(std::signal(SIGHUP, usual), SIG_IGN);
}

}  // namespace
}  // namespace mall

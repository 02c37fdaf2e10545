// A window can be lost while the game plays: its X server ends, or another program destroys the window. Xlib's own
// handlers end the process there and then, from inside whatever call found out. Watched, the loss only asks the game
// to quit, so that it quits as it does when the player closes the window, saves and all; what is left of the display
// is no more drawn on, and the program says what happened.
#pragma once

#include <optional>
#include <string>

struct SDL_Window;

namespace mall {

// From the window's making until it is gone. Watches only an X display; under another video driver, does nothing. After
// a loss it watches on until the process ends, since closing what is left of the display meets the loss again.
class LostDisplayWatch {
public:
    explicit LostDisplayWatch(SDL_Window* window);
    LostDisplayWatch(const LostDisplayWatch&) = delete;
    LostDisplayWatch& operator=(const LostDisplayWatch&) = delete;
    ~LostDisplayWatch();

    // Why the display cannot be used any more, once that has happened. Stays until the next watch begins.
    static std::optional<std::string> Loss();

private:
    bool watching_ = false;
};

}  // namespace mall

#include "desktop/lost_display.h"

#include <array>
#include <string_view>

#include <SDL.h>
#include <SDL_syswm.h>
#include <fmt/format.h>

#include "engine/app.h"

namespace mall {
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using ConnectionHandler = int (*)(Display*);

std::optional<std::string> loss;
ErrorHandler usualErrorHandler = nullptr;
ConnectionHandler usualConnectionHandler = nullptr;

// Called from inside SDL's calls to Xlib, on the main thread: only notes the loss. The frame loop does the rest.
void Lose(std::string why) {
    if (!loss) loss = std::move(why);
    App::RequestQuit();
}

// A request about a window that is gone, or any other that the server refuses. Every one of them would have ended the
// game; now none goes further than asking it to quit.
int OnRefusedRequest(Display* display, XErrorEvent* error) {
    std::array<char, 256> text{};
    XGetErrorText(display, error->error_code, text.data(), static_cast<int>(text.size()));
    Lose(fmt::format("The window was taken away ({})", text.data()));
    return 0;
}

int OnBrokenConnection(Display* display) {
    Lose(fmt::format("The connection to the display {} was lost", DisplayString(display)));
    return 0;
}

// Where Xlib would call exit(): returning instead leaves the connection marked as broken, and each later call on it
// fails at once.
void StayAfterBrokenConnection(Display*, void*) {}

}  // namespace

LostDisplayWatch::LostDisplayWatch(SDL_Window* window) {
    loss.reset();
    SDL_SysWMinfo system;
    SDL_VERSION(&system.version);
    if (!SDL_GetWindowWMInfo(window, &system) || system.subsystem != SDL_SYSWM_X11) return;
    usualErrorHandler = XSetErrorHandler(OnRefusedRequest);
    usualConnectionHandler = XSetIOErrorHandler(OnBrokenConnection);
    XSetIOErrorExitHandler(system.info.x11.display, StayAfterBrokenConnection, nullptr);
    watching_ = true;
}

LostDisplayWatch::~LostDisplayWatch() {
    if (!watching_ || loss) return;
    XSetErrorHandler(usualErrorHandler);
    XSetIOErrorHandler(usualConnectionHandler);
}

std::optional<std::string> LostDisplayWatch::Loss() { return loss; }

}  // namespace mall

/*
 * Drives the game from SDL until a quit is requested. Each round sleeps off the rest of the frame
 * time, turns waiting events into Input and Engine calls, updates the screen size, steps the
 * engine and then draws. Events and size come before the step, so the engine works with the newest
 * of both.
 */
#include "desktop/frame_loop.h"

#include <chrono>
#include <optional>
#include <thread>

#include <SDL.h>

#include "desktop/display.h"
#include "engine/engine.h"
#include "engine/graphics/quality.h"
#include "engine/widgets/input.h"

namespace mall {
namespace {

using Clock = std::chrono::steady_clock;

// Worked out anew each frame, so a new target rate counts from the next one. At 60 frames a second
// and a nanosecond clock it is 16,666,666 ns. The rate must not be zero, as this is a whole-number
// division.
Clock::duration ShortestFrame() {
    return Clock::duration(std::chrono::seconds(1)) / Quality::Current().targetFrameRate;
}

// SDL counts y down from the top, the game up from the bottom: on a screen 800 high, y 100 becomes
// 700.
Vec2 ScreenPoint(int x, int y) { return {x, App::Settings().screenHeight - y}; }

std::optional<Key> KeyOf(SDL_Keycode code) {
    constexpr SDL_Keycode kLastCharacter = '~';
    switch (code) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_KP_ENTER: return Key::Enter;
        // Codes up to '~' (126) pass through as they are, so 'a' becomes Key 97. SDL's codes for
        // arrows and the keypad lie far above that range, which is why they need cases of their
        // own.
        default: return code > 0 && code <= kLastCharacter ? std::optional(Key{code}) : std::nullopt;
    }
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const auto key = KeyOf(event.keysym.sym);
    // Held keys repeat their press in SDL; only Backspace passes those repeats on.
    if (!key || (event.repeat && key != Key::Backspace)) return;
    event.state == SDL_PRESSED ? Input::PressKey(*key) : Input::ReleaseKey(*key);
}

void HandleButton(const SDL_MouseButtonEvent& event) {
    if (event.button != SDL_BUTTON_LEFT) return;
    event.state == SDL_PRESSED ? Input::Press(ScreenPoint(event.x, event.y)) : Input::Release();
}

void HandleWindow(const SDL_WindowEvent& event, Engine& engine) {
    switch (event.event) {
        case SDL_WINDOWEVENT_MINIMIZED: return engine.SetPaused(true);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: return engine.SetPaused(false);
        case SDL_WINDOWEVENT_FOCUS_GAINED: return engine.SetFocused(true);
        case SDL_WINDOWEVENT_FOCUS_LOST: return engine.SetFocused(false);
        default: return;
    }
}

void Handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT: return App::RequestQuit();  // SDL turns SIGINT and SIGTERM into this, too
        case SDL_WINDOWEVENT: return HandleWindow(event.window, engine);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return HandleButton(event.button);
        case SDL_MOUSEMOTION: return Input::Move(ScreenPoint(event.motion.x, event.motion.y));
        case SDL_MOUSEWHEEL:
            return Input::Wheel(ScreenPoint(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key);
        case SDL_TEXTINPUT: return Input::Type(event.text.text);
        default: return;
    }
}

}  // namespace

void RunFrameLoop(Engine& engine, Display& window) {
    for (auto lastFrame = Clock::now(); !App::IsQuitRequested();) {
        // Returns at once when the last frame already took longer than this, so a slow frame adds
        // no further wait.
        std::this_thread::sleep_until(lastFrame + ShortestFrame());
        for (SDL_Event event; SDL_PollEvent(&event);) Handle(event, engine);
        window.ReportSize();

        const auto now = Clock::now();
        // The exchange hands back the previous frame's start and stores this one's, so the step
        // covers the whole time between the two, sleep included.
        engine.Frame(std::chrono::duration<float>(now - std::exchange(lastFrame, now)).count());
        // Only the drawing is skipped. The engine has had its step, and the sleep above still
        // holds the pace, so a paused game does not spin.
        if (App::IsPaused() || window.Loss()) continue;
        window.Draw();
        window.Present();
    }
}

}  // namespace mall

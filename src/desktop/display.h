// Where the game's picture goes: a window, or a surface that needs no screen at all. One may exist at a time.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "desktop/draw_stats.h"
#include "engine/graphics/texture.h"

namespace mall {

struct DisplayUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The window went while the game played, with its display or alone.
struct DisplayLost : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Display {
public:
    // Both throw DisplayUnavailable. The window is as near to the size asked for as fits the screen.
    static Display OpenWindow(const std::string& title, int width, int height);
    static Display OpenOffScreen();

    Display(Display&&) noexcept;
    ~Display();

    // Once the window has been lost, why, and the game has been asked to quit; nothing is drawn on it any more.
    std::optional<std::string> Loss() const;

    // Draws the running game, at the screen size of the app's settings, and returns when the picture is done.
    DrawStats Draw();

    // For a window: gives the app's settings its size, and shows the last picture in it.
    void ReportSize() const;
    void Present() const;

    // The desktop's clipboard, which is within reach for as long as a display is open.
    static std::string ClipboardText();
    static void SetClipboardText(const std::string& text);

    // The last picture.
    TexturePtr Read() const;
    // Makes the folder if need be. Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;

private:
    struct State;

    explicit Display(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

}  // namespace mall

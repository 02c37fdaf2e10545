// What a player can see and press, for those who play without eyes: tests and the playtest tool.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/controls.h"

namespace mall {

struct VisibleControl {
    Ref<Control> control;
    std::string name;
    std::vector<std::string> texts;  // those on it, without tags
    Vec2 position{0};                // of its centre, in pixels
    Ref<Node> coveredBy;             // what would take the press instead
};

struct TapError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Visible means active, not faded out, and with its centre on the screen and not clipped away.
class ScreenReader {
public:
    static std::vector<VisibleControl> Controls();
    static std::vector<std::string> Texts();
    // One line for each control and text.
    static std::string Describe();

    // Feeds a press and a release at the control with this name, text or end of path ("Settings/Close"); the click
    // comes kTapFrames later. Throws a TapError if there is none, or it is covered.
    static void Tap(std::string_view nameOrText);
    static constexpr int kTapFrames = 2;
};

}  // namespace mall

// Gets past whatever covers the game, by the button that a thrifty player would press: never one for an ad or gems.
#pragma once

#include <initializer_list>
#include <string_view>

namespace mall {

class PanelCloser {
public:
    // For each frame in which the player cannot be steered. It takes a moment to read between presses.
    // A button that is wanted goes before any way out, the first one first.
    void Step(std::initializer_list<std::string_view> wanted = {});
    void OnClear() { presses_ = 0; }

private:
    int framesWaited_ = 0;
    int presses_ = 0;
};

}  // namespace mall

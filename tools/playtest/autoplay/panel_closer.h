// Gets past whatever covers the game, by the button that a thrifty player would press: never one for an ad or gems.
#pragma once

namespace mall {

class PanelCloser {
public:
    // For each frame in which the player cannot be steered. It takes a moment to read between presses.
    void Step();
    void OnClear() { presses_ = 0; }

private:
    int framesWaited_ = 0;
    int presses_ = 0;
};

}  // namespace mall

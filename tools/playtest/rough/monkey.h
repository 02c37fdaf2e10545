// Handles the game as nobody sensible would: taps in a flurry, drags, spins the wheel, leaves and comes back, and
// hops between maps. The automatic player gets turns too, so that there are purchases and lessons to break into.
// The same seed and save give the same run, and the log lists every deed.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/kinds/popup_type.h"
#include "engine/widgets/screen_reader.h"
#include "playtest/rough/dice.h"

namespace mall {

class Playtest;

class Monkey {
public:
    Monkey(Playtest& game, std::uint64_t seed) : game_(game), dice_(seed) {}

    // Time spent away does not count. Now and then it insists on a way out, and throws if there is none.
    void Rampage(double seconds);
    // One line on what it has reached.
    std::string Describe() const;

private:
    void DoSomething();

    void TapButton();
    void TapTwice();
    void TapAnywhere();
    void Drag();
    void SpinWheel();
    void Leave();
    void Stutter();
    void Travel();
    void LetPlay();
    void Stray();
    void Doze();

    void Tap(const VisibleControl& button);
    bool TapOneCalled(std::string_view start);
    const VisibleControl& LeastWorn(const std::vector<VisibleControl>& buttons);
    Vec2 Anywhere();
    void Dither();

    Playtest& game_;
    Dice dice_;
    double secondsAway_ = 0;
    // Each bout has a pace of its own.
    double longestDither_ = 1;
    // By the buttons' paths.
    std::map<std::string, int> taps_;
    std::set<PopupType> popupsSeen_;
};

}  // namespace mall

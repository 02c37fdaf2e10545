// The gaps that pace the interstitials a player did not ask for, and the one rule for which of their values stand.
// The kit's pacer and the game's cadence guards both refuse a remote value by this rule, so neither keeps one that the
// other refuses. Each then falls back to its own: the pacer to the configured gap, the game to its defaults, which
// are the shipped configuration's. So the game's watch, which knows only the game's frequency, agrees with the pacer
// while `ads.interFrequency` is the game's 90 s. With a longer one and no remote frequency that stands, the watch
// takes the pacer for stuck and shows the ad itself about 120 s of play after the last one, as it always has.
#pragma once

#include <string>
#include <string_view>

namespace mall::kit {

enum class InterGap {
    VeryFirstDelay,  // from a new player's start to the install's first interstitial, when the timer brings that one
    FirstDelay,      // from the start of a run to its first interstitial, once the install has had one
    Frequency,       // from one interstitial to the next
    RewardedGap,     // after a rewarded ad, with no interstitial
};

// The least time from one interstitial to the next that a setting may ask for. An interstitial stops the mall for a
// few seconds at least; in the half minute after it a player walks to a shop, serves a customer or two and buys the
// next thing, so most of the time is still play. In their first ten minutes a new player buys as many shops with ads
// 30 s apart as with the shipped 90 s, where 1 s apart costs a third of them. A tuned pace may thus show ads up to
// three times as often as the shipped one, and no oftener.
inline constexpr double kShortestInterFrequencySeconds = 30;

// The remote value that overrides the gap.
std::string_view RemoteKey(InterGap gap);

// Whether `seconds` may stand as the gap: the frequency from kShortestInterFrequencySeconds up, the other three above
// 0. A short first delay brings one early ad in a run (the very first, one in an install), and a short gap after a
// rewarded ad only holds an interstitial back for less time: none brings the interstitials of a run closer together
// than the frequency. At 0 or less a first would come at once, a new player's as soon as they start, and a rewarded
// ad would bring the next one forward. Not a number never stands; a value that stands is used as it is.
bool IsSaneInterGap(InterGap gap, double seconds);

// What a value that does not stand would do, to end a warning: "would show interstitials ...".
std::string WhatARefusedGapWouldDo(InterGap gap);

}  // namespace mall::kit

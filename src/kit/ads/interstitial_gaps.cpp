/*
 * Holds the stateless rules for ad gaps: the remote key of each, whether a value stands, and the
 * warning text for one that does not.
 */
#include "kit/ads/interstitial_gaps.h"

#include "engine/text/format.h"

namespace mall::kit {

std::string_view RemoteKey(InterGap gap) {
    switch (gap) {
        case InterGap::VeryFirstDelay: return "VeryFirstInterSecond";
        case InterGap::FirstDelay: return "FirstInterSecond";
        case InterGap::Frequency: return "InterFrequencySecond";
        case InterGap::RewardedGap: return "InterRewardedSecond";
    }
    return "";
}

// A frequency of 30 stands and 29 does not; for the other gaps 1 stands and 0 does not.
bool IsSaneInterGap(InterGap gap, double seconds) {
    // Written so that not a number fails both comparisons.
    return gap == InterGap::Frequency ? seconds >= kShortestInterFrequencySeconds : seconds > 0;
}

std::string WhatARefusedGapWouldDo(InterGap gap) {
    switch (gap) {
        case InterGap::Frequency:
            return Format("would show interstitials less than {0} s apart", kShortestInterFrequencySeconds);
        case InterGap::VeryFirstDelay: return "would show interstitials as soon as a new player starts";
        case InterGap::FirstDelay:
        // These two share the general ending below the switch.
        case InterGap::RewardedGap: break;
    }
    return "would show interstitials back to back";
}

}  // namespace mall::kit

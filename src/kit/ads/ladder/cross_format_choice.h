// When a rewarded request is better served by an interstitial.
#pragma once

#include <algorithm>
#include <cmath>

namespace mall::kit {

struct CrossFormatChoice {
    static constexpr double DefaultMarginPct = 100;

    static bool IsKnown(double revenue) { return std::isfinite(revenue) && revenue > 0; }

    static double EffectiveMarginPct(double marginPct) {
        return std::isfinite(marginPct) ? std::max(0.0, marginPct) : DefaultMarginPct;
    }

    // The interstitial must beat the rewarded ad by the margin, on figures that the SDK really reported.
    static bool PreferInterstitial(double interRevenue, bool interKnown, double rewardedRevenue, bool rewardedKnown,
                                   double marginPct) {
        return interKnown && rewardedKnown && IsKnown(interRevenue) && IsKnown(rewardedRevenue) &&
               interRevenue > rewardedRevenue * (1 + EffectiveMarginPct(marginPct) / 100);
    }
};

}  // namespace mall::kit

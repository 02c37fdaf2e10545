/*
 * Renders the status snapshot as readable text, from the outside in: the whole status prints both
 * formats, and each format appends an indented line per rung.
 */
#include "kit/ads/ladder/ad_ladder_status.h"

#include "engine/text/format.h"

namespace mall::kit {

std::string AdLadderRungStatus::ToString() const {
    std::string text =
        Format("rung {0} {1} floor {2}{3}: {4}", Index, UnitId, Floor, Role.empty() ? "" : " " + Role, State);
    if (State == "ready") {
        // Revenue and age are printed for ready rungs alone; "(floor)" marks a revenue that the
        // SDK did not report. An unknown 0.005 held for 12 s reads "load revenue 0.005 (floor),
        // ready 12 s".
        text += Format(", load revenue {0:0.#####}{1}, ready {2:0} s", LoadRevenue, LoadRevenueKnown ? "" : " (floor)",
                       ReadySeconds);
    }
    if (Failures > 0) text += Format(", failures {0}", Failures);
    if (!LastError.empty()) text += ", last error " + LastError;
    return text;
}

std::string AdLadderFormatStatus::ToString() const {
    const std::string held =
        HeldRung < 0 ? "none"
                     : Format("rung {0} (floor {1}, load revenue {2:0.#####})", HeldRung, HeldFloor, HeldLoadRevenue);
    // The anchor is -1 before the first paid impression, hence the test for a positive value.
    const std::string anchor = AnchorEcpm > 0 ? ToText(AnchorEcpm, "0.###") : "none";
    const std::string lastShown = LastShownSource.empty() ? "none" : LastShownSource + " " + LastShownUnitId;

    std::string text = Format("rungs {0}, held {1}, base load revenue {2:0.#####}, anchor {3}, last shown {4}",
                              RungCount, held, BaseLoadRevenue, anchor, lastShown);
    for (const AdLadderRungStatus& rung : Rungs) text += "\n    " + rung.ToString();
    return text;
}

std::string AdLadderStatus::ToString() const {
    // An empty state stands for a ladder without rungs. The margin appears only while the
    // interstitial preference is on, as it has no effect otherwise.
    return Format("Ad ladder: {0}, rewarded fallback {1}, prefer higher-eCPM interstitial {2}\n",
                  State.empty() ? "not configured" : State, RewardedFallback ? "on" : "off",
                  RewardedPreferInterstitial ? Format("on, margin {0:0.##}%", CrossFormatMarginPct) : "off") +
           Format("  interstitial: {0}\n  rewarded: {1}", Interstitial.ToString(), Rewarded.ToString());
}

}  // namespace mall::kit

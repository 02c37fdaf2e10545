// A snapshot of the ad ladders for QA screens. Plain values: keep them as long as you like.
#pragma once

#include <string>
#include <vector>

namespace mall::kit {

struct AdLadderRungStatus {
    int Index = 0;
    std::string UnitId;
    float Floor = 0;
    std::string Role;
    std::string State;  // "loading", "ready", "backoff" or "idle"
    double LoadRevenue = 0;
    bool LoadRevenueKnown = false;
    double ReadySeconds = 0;
    int Failures = 0;
    std::string LastError;

    std::string ToString() const;
};

struct AdLadderFormatStatus {
    int RungCount = 0;
    int HeldRung = -1;
    std::string HeldUnitId;
    float HeldFloor = 0;
    double HeldLoadRevenue = 0;
    double BaseLoadRevenue = 0;
    double AnchorEcpm = -1;
    std::string LastShownUnitId;
    std::string LastShownSource;
    std::vector<AdLadderRungStatus> Rungs;

    std::string ToString() const;
};

struct AdLadderStatus {
    std::string State;  // "on", or "off_" and the reason; empty when no rung is configured
    bool RewardedFallback = false;
    bool RewardedPreferInterstitial = false;
    double CrossFormatMarginPct = 0;
    AdLadderFormatStatus Interstitial;
    AdLadderFormatStatus Rewarded;

    static AdLadderStatus None() { return {}; }

    std::string ToString() const;
};

}  // namespace mall::kit

// The game's say in when the kit's pacer may show an interstitial, and a watch on whether it does.
//
// Times are in seconds of play, which stand still while an ad is on screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace mall {

class InterCadence final : public Component {
public:
    // Call once the kit has started. Installs the pacer's CanShow hook and begins the watches.
    void Begin();

    // Outside a map both say no to an interstitial.
    static bool PopupBlocksInterstitial();
    static bool InterstitialSafeToShow();
    bool InterHeldAfterRewarded();

    // Whether no purchase is left that could bring the install's first interstitial.
    static bool FirstInterTriggerCannotFire();

    // Everything that bears on the cadence, on one line.
    std::string CadenceStatus(std::int64_t freq) const;

private:
    void CountInterstitial();
    void CountRewarded();

    Routine PersistFirstInterClock();
    Routine StartFirstInterWhenTriggerCannotFire();
    Routine WatchInterCadence();

    void CheckCadence();
    // Compares the pacer's timer with what it was at the last check.
    void CheckTimer(float frequency);
    std::string OverdueReason();

    std::optional<double> lastInterPlayTime_;
    std::optional<double> lastRewardedPlayTime_;
    std::optional<double> interHeldForRewardedAt_;
    int rewardedSinceInter_ = 0;
    int intersDisplayed_ = 0;
    bool installFirstInterPending_ = false;

    std::string lastCadenceReason_;
    std::optional<float> prevTick_;
    int stuckChecks_ = 0;  // in a row
};

}  // namespace mall

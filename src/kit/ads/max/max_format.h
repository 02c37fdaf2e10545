// A full-screen format under MAX. It shows the best of its base unit and its ladder's rungs, fails over once when a
// display fails, and passes every callback through the show gate and the watchdog before believing it.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "kit/ads/ladder/ad_ladder.h"
#include "kit/ads/max/fullscreen_show_gate.h"
#include "kit/ads/max/show_watchdog.h"
#include "kit/ads/mediation/fullscreen_format.h"

namespace mall::kit {

class MaxFormat final : public FullscreenFormat, private IAdLadderUnits {
public:
    using FullscreenFormat::FullscreenFormat;

    // Without a usable rung there is no ladder.
    void Start(std::span<const AdLadderRung> rungs, const AdLadderSettings& settings);
    bool HasLadder() const { return ladder_.has_value(); }

    // The ready unit that promises most.
    std::optional<std::string> PickUnit(std::string_view exclude = {}) const;
    LoadRevenue LoadRevenueOf(const std::string& unit) const;

    // `what` names the show in log lines.
    void Show(const std::string& unit, std::string what, Completion completion);

    AdLadderFormatStatus FormatStatus() const;

private:
    enum class Callback { Displayed, Hidden, DisplayFailed, Reward, Revenue };

    void Load(const std::string& unit) override { baseUnit.sdk.Load(baseUnit.format, unit); }
    bool IsReady(const std::string& unit) const override { return baseUnit.sdk.IsReady(baseUnit.format, unit); }
    bool IsRung(const std::string& unit) const { return ladder_ && ladder_->Owns(unit); }

    void CreateLadder(std::span<const AdLadderRung> rungs, const AdLadderSettings& settings);
    void HandleLoaded(const sdk::AdInfo& ad) override;
    void HandleLoadFailed(const sdk::AdError& error) override;
    void HandleExpiredAdReloaded(const sdk::AdInfo& ad);
    void ReloadAfterShow(const std::string& unit) override;

    void ShowUnit(const std::string& unit);
    bool TryFailover(const std::string& failedUnit) override;
    void HandleDisplayed(const sdk::AdInfo& ad) override;
    void HandleDisplayFailed(const sdk::AdError& error) override;
    void NoteDisplayFailed(const std::string& unit) override;
    void HandleRevenue(const sdk::AdInfo& ad) override;
    void HandleReward(const sdk::AdInfo& ad) override;
    void HandleHidden(const sdk::AdInfo& ad) override;

    Job WatchdogLoop();
    void ReleaseByWatchdog();
    bool IgnoredByWatchdog(Callback callback, const std::string& unit);

    void NoteShow(const std::string& unit);
    void LogLate(Callback callback, const std::string& unit) const;
    std::string_view LostShownEvent() const;

    std::optional<AdLadder> ladder_;
    FullscreenShowGate gate_;
    ShowWatchdog watchdog_;
    Job watchdogLoop_;

    double baseLoadRevenue_ = 0;
    std::string lastUnit_;
    std::string lastWhat_;
    bool failoverUsed_ = false;
};

}  // namespace mall::kit

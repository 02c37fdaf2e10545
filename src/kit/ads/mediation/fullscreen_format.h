// Interstitials or rewarded ads, from the request to its one completion. This class is the course that a show takes
// under either mediation service; a derived class decides which of its SDK's callbacks to believe.
#pragma once

#include <functional>
#include <string>

#include "engine/event.h"
#include "kit/ads/mediation/ad_unit.h"

namespace mall::kit {

enum class ShowEnd { Hidden, DisplayFailed, Released };

struct ShowResult {
    bool displayed = false;
    bool rewarded = false;
};

class FullscreenFormat : public Object {
public:
    using Completion = std::function<void(ShowResult)>;

    FullscreenFormat(sdk::IAdSdk& sdk, sdk::AdFormat format, std::string unitId);

    AdUnit baseUnit;
    // Of the latest revenue callback, in US dollars.
    double lastRevenue = 0;

    Event<const sdk::AdInfo&> OnBaseLoaded;
    Event<> OnDisplayed;
    Event<> OnClicked;
    Event<const AdRevenue&> OnPaid;
    Event<> OnShown;
    Event<> OnRewarded;
    Event<> OnHidden;
    // However the show ended, just before its completion.
    Event<ShowEnd> OnEnded;

    bool IsShowing() const { return showing_; }
    bool IsRewardedFormat() const { return baseUnit.format == sdk::AdFormat::Rewarded; }

    // "Interstitial" and "interstitial".
    std::string_view Title() const { return baseUnit.Title(); }
    std::string Name() const;

    // True when there is no unit to serve a request with, which is worth one warning a launch.
    bool SkipsRequests();

protected:
    // Subscribes the handlers below and loads the base unit. False when the format is switched off.
    bool StartLoading();

    virtual void HandleLoaded(const sdk::AdInfo& ad);
    virtual void HandleLoadFailed(const sdk::AdError& error) { baseUnit.OnLoadFailed(error); }
    virtual void HandleDisplayed(const sdk::AdInfo& ad);
    virtual void HandleDisplayFailed(const sdk::AdError& error);
    virtual void HandleRevenue(const sdk::AdInfo& ad) = 0;
    virtual void HandleReward(const sdk::AdInfo& ad);
    virtual void HandleHidden(const sdk::AdInfo& ad);

    // Between the line about a failed display and the reload. Nothing here by default.
    virtual void NoteDisplayFailed(const std::string& unit) {}
    // Replaces the ad that a show has used up.
    virtual void ReloadAfterShow(const std::string& unit) { baseUnit.Load(); }
    // The chance to serve the request with another unit. True if one has taken over.
    virtual bool TryFailover(const std::string& failedUnit) { return false; }

    // A request that is still open gives way, and completes with nothing earned.
    void BeginRequest(Completion completion);
    void EndRequest(ShowEnd end);

    bool RewardGranted() const { return result_.rewarded; }

private:
    Completion completion_;
    ShowResult result_;
    bool showing_ = false;
    bool skipLogged_ = false;
};

}  // namespace mall::kit

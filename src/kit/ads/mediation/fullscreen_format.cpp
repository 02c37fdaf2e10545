/*
 * Carries one show from BeginRequest through the SDK's callbacks to EndRequest, which hands the
 * collected result to the completion. StartLoading connects the callbacks, and the handlers record
 * in result_ whether the ad was displayed and rewarded. A hidden ad ends the request, while a
 * failed display ends it only if no other unit takes over. Both paths ask for a replacement ad
 * before the request ends.
 */
#include "kit/ads/mediation/fullscreen_format.h"

#include <utility>

#include "engine/text/strings.h"
#include "engine/time.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {

FullscreenFormat::FullscreenFormat(sdk::IAdSdk& sdk, sdk::AdFormat format, std::string unitId)
    : baseUnit(sdk, format, std::move(unitId)) {}

std::string FullscreenFormat::Name() const { return ToLower(Title()); }

bool FullscreenFormat::SkipsRequests() {
    if (baseUnit.IsConfigured()) return false;
    // The exchange returns the old flag, so the first skipped request logs and later ones stay
    // quiet.
    if (!std::exchange(skipLogged_, true)) {
        KitLog::Warning("Show{0} skipped: {1} disabled (no ad unit id)", Title(), Name());
    }
    return true;
}

bool FullscreenFormat::StartLoading() {
    if (baseUnit.WarnIfNotConfigured()) return false;

    // The handlers are connected before Load, so even an immediate answer finds them.
    sdk::AdCallbacks& callbacks = baseUnit.Callbacks();
    callbacks.OnLoaded.Add(this, &FullscreenFormat::HandleLoaded);
    callbacks.OnLoadFailed.Add(this, &FullscreenFormat::HandleLoadFailed);
    callbacks.OnDisplayed.Add(this, &FullscreenFormat::HandleDisplayed);
    callbacks.OnDisplayFailed.Add(this, &FullscreenFormat::HandleDisplayFailed);
    callbacks.OnClicked.Add(this, [this] { OnClicked.Raise(); });
    callbacks.OnRevenuePaid.Add(this, &FullscreenFormat::HandleRevenue);
    callbacks.OnHidden.Add(this, &FullscreenFormat::HandleHidden);
    if (IsRewardedFormat()) callbacks.OnRewarded.Add(this, &FullscreenFormat::HandleReward);

    baseUnit.Load();
    return true;
}

void FullscreenFormat::HandleLoaded(const sdk::AdInfo& ad) {
    KitLog::Info("{0} loaded", Title());
    OnBaseLoaded.Raise(ad);
}

void FullscreenFormat::HandleDisplayed(const sdk::AdInfo&) {
    KitLog::Info("{0} displayed", Title());
    result_.displayed = true;
    // Game time stands still until HandleHidden sets the scale back to 1, which also holds up a
    // load retry that is waiting in game time.
    Time::SetScale(0);
    OnDisplayed.Raise();
}

void FullscreenFormat::HandleDisplayFailed(const sdk::AdError& error) {
    KitLog::Warning("{0} display failed: {1}", Title(), error.message);
    NoteDisplayFailed(error.unitId);
    // A failed display earns nothing, and a unit that takes over the same request must start
    // without a reward.
    result_.rewarded = false;
    ReloadAfterShow(error.unitId);
    if (!TryFailover(error.unitId)) EndRequest(ShowEnd::DisplayFailed);
}

void FullscreenFormat::HandleReward(const sdk::AdInfo&) {
    KitLog::Info("Reward received");
    result_.rewarded = true;
    OnRewarded.Raise();
}

void FullscreenFormat::HandleHidden(const sdk::AdInfo& ad) {
    KitLog::Info("{0} hidden", Title());
    Time::SetScale(1);
    OnHidden.Raise();
    ReloadAfterShow(ad.unitId);
    EndRequest(ShowEnd::Hidden);
}

void FullscreenFormat::BeginRequest(Completion completion) {
    // The new request is in place before the old completion runs, so that callback already sees
    // IsShowing as true. It receives an empty result even if its ad had been rewarded.
    const Completion displaced = std::exchange(completion_, std::move(completion));
    result_ = {};
    showing_ = true;
    if (displaced) displaced({});
}

// Everything is taken out first, since whoever hears of the end may well ask for the next show.
void FullscreenFormat::EndRequest(ShowEnd end) {
    const Completion completion = std::exchange(completion_, nullptr);
    const ShowResult result = result_;
    showing_ = false;
    OnEnded.Raise(end);
    if (completion) completion(result);
}

}  // namespace mall::kit

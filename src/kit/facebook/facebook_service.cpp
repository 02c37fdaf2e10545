/*
 * Turns game signals and ad revenue into named SDK events and decides for each whether to send,
 * hold or drop it. The Track methods and LogAdImpression lead to Dispatch, which asks
 * EvaluateSignalGate about the SDK's state and ad consent. Held signals wait in pendingSignals_
 * until FlushPendingSignals runs, either when consent is resolved or right after the launch event.
 * Spent credits are first summed per resource type and join the same path on a timer or when the
 * app goes to the background. LogAppEvent goes around both gate and queue.
 */
#include "kit/facebook/facebook_service.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/storage/prefs.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "engine/time.h"
#include "kit/consent/consent_manager.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_coroutine_runner.h"
#include "sdk/social_network.h"

namespace mall::kit {
namespace {

constexpr auto kInstalledKey = "fb_is_installed";
constexpr auto kOlderInstalledKey = "is_installed";
constexpr auto kTutorialSentKey = "zavkit_fb_tutorial_done";

struct FacebookParamNames {
    static constexpr auto kContentType = "fb_content_type";
    static constexpr auto kCurrency = "fb_currency";
    static constexpr auto kDescription = "fb_description";
    static constexpr auto kLevel = "fb_level";
    static constexpr auto kSuccess = "fb_success";
    static constexpr auto kAdType = "fb_ad_type";
};

sdk::ISocialNetwork& Sdk() { return sdk::Get<sdk::ISocialNetwork>(); }

// True for the one call of the install that sets the flag.
bool ClaimOnce(std::string_view key) {
    if (Prefs::GetInt(key) == 1) return false;
    // Written and flushed before the caller sends, so a crash in between loses the event rather
    // than repeating it.
    Prefs::SetInt(key, 1);
    Prefs::Flush();
    return true;
}

// The order decides when several words match: "REWARDED_INTERSTITIAL" contains both REWARDED and
// INTER and becomes "rewarded_video". An unknown format gives none, and the impression then goes
// out without an ad type.
std::optional<std::string> NormalizeAdType(std::string_view adFormat) {
    const auto has = [adFormat](std::string_view word) { return ContainsIgnoreCase(adFormat, word); };
    if (has("REWARDED")) return "rewarded_video";
    if (has("BANNER") || has("MREC")) return "banner";
    if (has("INTER") || has("APPOPEN")) return "interstitial";
    return std::nullopt;
}

std::string Describe(const sdk::Fields& parameters) {
    std::vector<std::string> pairs;
    for (const auto& [name, value] : parameters) pairs.push_back(Format("{0}={1}", name, sdk::ValueText(value)));
    return pairs.empty() ? "(no params)" : Join(" ", pairs);
}

}  // namespace

std::string FacebookSignalNames::For(FbSignalEvent signal) {
    // Without a default case, a compiler that checks switches can point out a new enumerator that
    // has no name here.
    switch (signal) {
        case FbSignalEvent::LevelAchieved: return "fb_mobile_level_achieved";
        case FbSignalEvent::TutorialComplete: return "fb_mobile_tutorial_completion";
        case FbSignalEvent::SpentCredits: return "fb_mobile_spent_credits";
        case FbSignalEvent::ShopViewed: return "fb_mobile_content_view";
        case FbSignalEvent::AchievementUnlocked: return "fb_mobile_achievement_unlocked";
        case FbSignalEvent::AdImpression: return "AdImpression";
    }
    return {};
}

// The enumerator's own name, in lower case, is what gets reported, so renaming one changes the
// content type in the events.
std::string FacebookSignalNames::For(ZavResourceType resourceType) {
    return IsEnumDefined(resourceType) ? ToLower(EnumName(resourceType)) : "other";
}

void FacebookService::Initialize() {
    if (initialized_) return;
    ConfigureSdk();
    // Consent may be granted before the SDK is ready. The gate then answers Wait, the queue stays
    // as it is, and LogInitialEvents flushes it later.
    ConsentManager::OnAdConsentResolved().Add(this, &FacebookService::FlushPendingSignals);
    // With the SDK already running, Init and its callback are skipped, so activation and the
    // launch events are done here.
    if (Sdk().IsInitialized()) {
        Activate();
        LogInitialEvents();
    } else {
        // The second callback stops game time while the SDK hides the game and sets the scale to 1
        // when the game shows again.
        Sdk().Init(WhileAlive(this, &FacebookService::OnInitComplete),
                   [](bool gameShown) { Time::SetScale(gameShown ? 1 : 0); });
    }
    // Says that start-up was requested, not that the SDK is ready; activated_ tells that.
    initialized_ = true;
}

void FacebookService::ConfigureSdk() const {
    if (config_.appId.empty()) return;
    Sdk().Configure({.appId = config_.appId,
                     .appLabel = config_.appLabel.empty() ? "App" : config_.appLabel,
                     .clientToken = config_.clientToken});
    KitLog::Info("Facebook App ID set: {0}", config_.appId);
}

void FacebookService::OnInitComplete() {
    // The callback may also come after a failed start, so the SDK is asked for its state.
    if (!Sdk().IsInitialized()) return OnInitFailed();
    Sdk().SetDataProcessingOptions({});
    KitLog::Info("Facebook data processing options cleared");
    Activate();
    KitLog::Info("Facebook SDK initialized and activated");
    LogInitialEvents();
}

void FacebookService::OnInitFailed() {
    KitLog::Error("Failed to initialize Facebook SDK");
    // From here on the gate answers Drop, so no further signals pile up for an SDK that did not
    // start.
    initFailed_ = true;
    if (pendingSignals_.empty()) return;
    KitLog::Error("Discarding {0} queued Facebook event(s) — SDK never initialized", pendingSignals_.size());
    pendingSignals_.clear();
}

void FacebookService::Activate() {
    if (!std::exchange(activated_, true)) Sdk().ActivateApp();
}

// Neither event is subject to consent.
void FacebookService::LogInitialEvents() {
    // Raised first because the gate requires it: the flush at the end would otherwise find Wait.
    // It also keeps held signals behind the install and launch events.
    if (std::exchange(initialEventsLogged_, true)) return;
    // Either key at 1 counts as an install already reported. The older key is only read, and when
    // it is set the newer one is not written.
    if (Prefs::GetInt(kOlderInstalledKey) != 1 && ClaimOnce(kInstalledKey)) {
        Sdk().LogAppEvent("ZavAppInstallEvent", 0, {});
    }
    Sdk().LogAppEvent("ZavAppLaunchedEvent", 0, {});
    FlushPendingSignals();
}

void FacebookService::LogAppEvent(const std::string& eventName, std::optional<float> valueToSum,
                                  const sdk::Fields& parameters) {
    if (!activated_) return KitLog::Warning("Facebook SDK not activated");
    Sdk().LogAppEvent(eventName, valueToSum, parameters);
}

void FacebookService::LogAdImpression(double revenue, const std::string& adFormat) {
    // The amount is labelled as US dollars without conversion, so callers must pass dollars.
    sdk::Fields parameters = {{FacebookParamNames::kCurrency, "USD"}};
    if (const auto adType = NormalizeAdType(adFormat)) parameters.push_back({FacebookParamNames::kAdType, *adType});
    Dispatch({FbSignalEvent::AdImpression, static_cast<float>(revenue), std::move(parameters)});
}

void FacebookService::SetDataProcessingOptions(const std::vector<std::string>& options) {
    if (!initialized_) return;
    Sdk().SetDataProcessingOptions(options);
    KitLog::Info("Facebook data processing options set: {0}", Join(", ", options));
}

void FacebookService::TrackSignal(FbSignalEvent signal) {
    if (signal != FbSignalEvent::TutorialComplete) {
        DispatchStandard({signal});
    } else if (ClaimOnce(kTutorialSentKey)) {
        DispatchStandard({.signal = signal, .parameters = {{FacebookParamNames::kSuccess, "1"}}});
    }
}

void FacebookService::TrackSignal(FbSignalEvent signal, float value) {
    PendingSignal event{signal, value};
    // A level of 12 goes out both as the value to sum and as the text "12". SaturateToInt keeps a
    // float beyond the int range from an undefined conversion.
    if (signal == FbSignalEvent::LevelAchieved) {
        event.parameters = {{FacebookParamNames::kLevel, ToText(SaturateToInt(value))}};
    }
    DispatchStandard(std::move(event));
}

void FacebookService::TrackAchievementUnlocked(const std::string& description) {
    if (description.empty()) return;
    DispatchStandard({.signal = FbSignalEvent::AchievementUnlocked,
                      .parameters = {{FacebookParamNames::kDescription, description}}});
}

FacebookService::FbSignalGate FacebookService::EvaluateSignalGate() const {
    // Checked first, since a failed start or a refusal rules out sending whatever else holds. Only
    // Denied blocks: in any other consent state events pass once the SDK is up and the launch
    // event is logged.
    if (initFailed_ || ConsentManager::AdConsent() == AdConsentState::Denied) return FbSignalGate::Drop;
    return initialEventsLogged_ && Sdk().IsInitialized() ? FbSignalGate::Send : FbSignalGate::Wait;
}

void FacebookService::DispatchStandard(PendingSignal event) {
    if (config_.sendStandardEvents) Dispatch(std::move(event));
}

void FacebookService::Dispatch(PendingSignal event) {
    const std::string name = FacebookSignalNames::For(event.signal);
    const FbSignalGate gate = EvaluateSignalGate();
    if (name.empty() || gate == FbSignalGate::Drop) return;
    if (gate == FbSignalGate::Send) return Send(event);
    // A full queue turns away the newest signal: with 32 held, the 33rd is logged and lost, and
    // the earlier ones keep their order.
    if (pendingSignals_.size() < kMaxPendingSignals) return pendingSignals_.push_back(std::move(event));
    KitLog::Error(
        "Facebook event queue full ({0}) — dropping {1}. The SDK's initialization never called back: verify the app "
        "id, "
        "the client token, the SDK's platform modules in the build and, on iOS, the tracking prompt.",
        kMaxPendingSignals, name);
}

void FacebookService::Send(const PendingSignal& event) {
    const std::string name = FacebookSignalNames::For(event.signal);
    Sdk().LogAppEvent(name, event.valueToSum, event.parameters);
    KitLog::Info("Facebook event sent: {0} {1}", name, Describe(event.parameters));
}

void FacebookService::FlushPendingSignals() {
    const FbSignalGate gate = EvaluateSignalGate();
    if (pendingSignals_.empty() || gate == FbSignalGate::Wait) return;
    // The queue is emptied before sending, so a signal queued meanwhile lands in a new list and
    // not in the one being walked.
    const std::vector<PendingSignal> events = std::exchange(pendingSignals_, {});
    // A failed start clears the queue and lets nothing more in, so Drop with signals still queued
    // can only mean denied consent.
    if (gate == FbSignalGate::Drop) {
        return KitLog::Info("Dropping {0} queued Facebook event(s) — consent denied", events.size());
    }
    KitLog::Info("Flushing {0} queued Facebook event(s)", events.size());
    std::ranges::for_each(events, Send);
}

void FacebookService::TrackResourceSpent(ZavResourceType resourceType, int amount) {
    if (amount <= 0 || !config_.sendStandardEvents) return;
    resourceSpent_[resourceType] += amount;
    // The timer and the background handler start with the first spending, and only once.
    if (std::exchange(resourceFlushRunning_, true)) return;
    ZavCoroutineRunner::OnAppBackgrounded().Add(this, &FacebookService::FlushSpentCredits);
    ZavCoroutineRunner::Run(FlushSpentCreditsForever());
}

Routine FacebookService::FlushSpentCreditsForever() {
    while (true) {
        // Counts real seconds, so a game time scale of 0 does not hold up the flush.
        co_await WaitRealSeconds(kResourceFlushSeconds);
        FlushSpentCredits();
    }
}

void FacebookService::FlushSpentCredits() {
    // The exchange empties the totals as it reads them, so each amount is reported in one flush
    // only. With nothing spent the loop sends nothing.
    for (const auto& [resourceType, total] : std::exchange(resourceSpent_, {})) {
        // The sums are 64-bit, so they can pass the int range: 2,000,000,000 plus 500,000,000 is
        // cut to 2,147,483,647 here.
        const std::int64_t capped = std::min<std::int64_t>(total, std::numeric_limits<int>::max());
        DispatchStandard({FbSignalEvent::SpentCredits,
                          static_cast<float>(capped),
                          {{FacebookParamNames::kContentType, FacebookSignalNames::For(resourceType)}}});
    }
}

}  // namespace mall::kit

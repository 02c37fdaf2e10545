/*
 * Turns game and ad calls into events that pass through Dispatch, which holds, sends or drops each
 * by the state of the gate and the SDK. The notifications and the switch lead to Evaluate, the one
 * place that opens the gate, and with it starts the SDK and flushes the held events. Until
 * Initialize has found the ids, events are dropped, while steps marked earlier are kept and count
 * once it runs. A failed SDK start is final for the launch, since the gate is open by then and
 * opens only once.
 */
#include "kit/tiktok/tiktok_service.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/app.h"
#include "engine/text/guid.h"
#include "engine/text/strings.h"
#include "kit/ads/ads_service.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_mini_json.h"
#include "kit/runtime/zav_scheduler.h"

namespace mall::kit {

std::optional<std::string> TikTokAdRevenuePayload::Build(const AdRevenue& rev, const std::string& countryCode) {
    // The finite check comes on top of the sign check because NaN compares false with everything
    // and infinity is above 0; either would otherwise get into the JSON.
    if (!std::isfinite(rev.Revenue) || rev.Revenue <= 0) return std::nullopt;
    return ZavMiniJson::Serialize(Json::Object{
        {"device_ad_mediation_platform", "applovin_max_sdk"},
        {"revenue", rev.Revenue},
        {"country_code", countryCode},
        {"network_name", rev.NetworkName},
        {"ad_format", rev.AdFormat},
        {"ad_unit_id", rev.AdUnitId},
        {"placement", rev.Placement},
        {"network_placement", rev.NetworkPlacement},
    });
}

// The parameters are moved from, so the gate is built from the members `config_` and
// `surroundings_`, and `moduleOn_` reads `ledger_`. Members are initialized in the order of their
// declaration, so those three must stay declared ahead of the two that use them.
TikTokService::TikTokService(TikTokConfig config, std::unique_ptr<ITikTokNative> native, IZavKeyValueStore& store,
                             TikTokSurroundings surroundings)
    : config_(std::move(config)),
      native_(std::move(native)),
      surroundings_(std::move(surroundings)),
      ledger_(store),
      gate_({.att = surroundings_.platform == TikTokPlatform::Ios,
             .adConsent = config_.requireAdConsent,
             .adSdkConsent = surroundings_.waitForAdSdkConsent}),
      moduleOn_(ledger_.ModuleEnabled()) {}

void TikTokService::Initialize() {
    if (std::exchange(initialized_, true)) return;
    const TikTokPlatform platform = surroundings_.platform;
    // The editor counts as having its ids even when the configuration is empty. Elsewhere one
    // blank id keeps this false, and with it Evaluate and Dispatch do nothing for the whole
    // launch.
    credentialsOk_ = platform == TikTokPlatform::Editor || ResolveIds().HasAllIds();
    KitLog::Info(
        "TikTok ready on {0} (ids={1}, switch={2}, requireAdConsent={3}, debug={4}); "
        "the SDK starts after the consent flow{5}",
        platform, credentialsOk_ ? "set" : "missing", OnOrOff(moduleOn_), config_.requireAdConsent, surroundings_.debug,
        platform == TikTokPlatform::Ios ? " and ATT" : "");
    if (!credentialsOk_) {
        KitLog::Error(
            "TikTok is enabled but the {0} TikTok App ID, App Secret or app id is empty; "
            "the SDK will not start and no TikTok event is sent this launch (Tools > ZavKit > Config Editor > TikTok)",
            platform);
        return;
    }
    if (!moduleOn_) {
        KitLog::Info(
            "TikTok switched off (Remote Config or ZavKit.SetTikTokEnabled(false) on an earlier launch); "
            "the SDK does not start this launch");
    }
    // Catches up with steps that were marked before this point. The warning is scheduled
    // afterwards, so a gate that opens right here gets none.
    Evaluate();
    ScheduleStartHeldWarning();
}

void TikTokService::TrackAchieveLevel(int level) {
    if (!config_.sendAchieveLevel) return;
    // The level goes only into the log; the event itself carries just its name.
    KitLog::Debug("TikTok AchieveLevel (level {0})", level);
    Dispatch({.name = TikTokEventNames::kAchieveLevel});
}

void TikTokService::TrackCompleteTutorial() {
    if (!config_.sendCompleteTutorial) return;
    if (ledger_.TutorialSent()) {
        KitLog::Debug("TikTok CompleteTutorial already sent on this install; not sending again");
    } else if (std::ranges::count(pending_, TikTokEventNames::kCompleteTutorial, &PendingEvent::name) > 0) {
        KitLog::Debug("TikTok CompleteTutorial already held for the SDK start; not queued again");
    } else {
        Dispatch({.name = TikTokEventNames::kCompleteTutorial});
    }
}

void TikTokService::TrackAdRevenue(const AdRevenue& rev) {
    if (!config_.sendAdRevenue) return;
    std::optional<std::string> payload = TikTokAdRevenuePayload::Build(rev, CountryCode());
    if (!payload) return;
    if (!RemoteAllowsAdRevenue()) {
        KitLog::Debug("TikTok ImpressionLevelAdRevenue not sent: Remote Config '{0}' is false",
                      config_.remoteAdRevenueKey);
        return;
    }
    // The id is made once, here, so an event that is held keeps the same id until it is sent. Send
    // goes by `kind` to choose the revenue call.
    Dispatch({.kind = Kind::AdRevenue,
              .name = TikTokEventNames::kImpressionLevelAdRevenue,
              .eventId = Guid::New().ToHex(),
              .json = std::move(*payload)});
}

void TikTokService::NotifyConsentFlowCompleted() {
    gate_.MarkConsentDone();
    Evaluate();
}

void TikTokService::NotifyAttResolved() {
    gate_.MarkAttDone();
    Evaluate();
}

void TikTokService::NotifyAdSdkConsentResolved() {
    gate_.MarkAdSdkConsentDone();
    Evaluate();
}

void TikTokService::NotifyConfigFetched() {
    IRemoteConfigService* remote = surroundings_.remoteConfig();
    const std::string& key = config_.remoteEnabledKey;
    if (!remote || key.empty()) return;

    // A key without a value answers each default back.
    const bool enabled = remote->GetBool(key, true);
    // The two reads agree only if the key has a value. With none, the first gives true and the
    // second false, and the stored switch is left as it was.
    if (enabled != remote->GetBool(key, false)) return;

    // Stores the value first to learn whether it is news worth logging. The call below then finds
    // the ledger up to date and only has this launch's switch and the gate left to handle.
    if (ledger_.SetModuleEnabled(enabled)) {
        KitLog::Info("TikTok switched {0} by Remote Config '{1}'; {2}", OnOrOff(enabled), key,
                     gate_.IsOpen() ? "applies from the next launch (the SDK has already started)"
                                    : "applies now and on the next launch");
    }
    SetModuleEnabled(enabled);
}

void TikTokService::SetModuleEnabled(bool enabled) {
    ledger_.SetModuleEnabled(enabled);
    // Once the gate is open the switch is frozen for this launch: turning it off then changes the
    // ledger but does not stop events.
    if (!gate_.IsOpen()) moduleOn_ = enabled;
    Evaluate();
}

void TikTokService::SetCountryCodeProvider(std::function<std::string()> provider) {
    // An empty provider is ignored, so it cannot replace a working one.
    if (provider) countryCode_ = std::move(provider);
}

TikTokInitArgs TikTokService::ResolveIds() const {
    TikTokInitArgs args{.debug = surroundings_.debug, .skanSupport = config_.iosSkanSupport};
    const bool ios = surroundings_.platform == TikTokPlatform::Ios;
    // Every platform but iOS reads the Android fields, the editor included.
    args.appSecret = ios ? config_.iosAppSecret : config_.androidAppSecret;
    args.appId = ios ? config_.iosAppId : config_.androidAppId;
    args.tikTokAppId = ios ? config_.iosTikTokAppId : config_.androidTikTokAppId;
    // Only the app id has a fallback, and not on iOS. An Android configuration with a secret and a
    // TikTok app id but no app id therefore still passes HasAllIds, provided the package id is not
    // blank.
    if (!ios && IsBlank(args.appId)) {
        args.appId = surroundings_.platform == TikTokPlatform::Editor ? "(package name)" : App::Settings().packageId;
    }
    return args;
}

AdConsentState TikTokService::CurrentConsent() const {
    // With the editor's gate forced open, consent reads as granted everywhere, so later events
    // pass Dispatch as well.
    return EditorOpensGate() ? AdConsentState::Granted : surroundings_.consent();
}

std::string TikTokService::CountryCode() {
    // Only a non-empty code is kept. While the provider answers with nothing or throws, each
    // revenue event asks it again.
    if (!cachedCountryCode_.empty() || !countryCode_) return cachedCountryCode_;
    try {
        cachedCountryCode_ = countryCode_();
    } catch (const std::exception&) {
        return {};  // the revenue is worth sending without it
    }
    return cachedCountryCode_;
}

std::string TikTokService::DiscardReason() const {
    return moduleOn_ ? Format("ad consent {0}", CurrentConsent()) : "switched off";
}

bool TikTokService::RemoteAllowsAdRevenue() const {
    IRemoteConfigService* remote = surroundings_.remoteConfig();
    // Revenue is allowed unless remote config says no: a missing service, an empty key or a key
    // without a value all let it through.
    return !remote || config_.remoteAdRevenueKey.empty() || remote->GetBool(config_.remoteAdRevenueKey, true);
}

void TikTokService::ScheduleStartHeldWarning() {
    if (!surroundings_.scheduler || gate_.IsOpen() || !moduleOn_) return;
    surroundings_.scheduler->After(kStartHeldWarningSeconds, WhileAlive(this, &TikTokService::WarnIfStartHeld));
}

void TikTokService::WarnIfStartHeld() const {
    // Checked again because the gate may have opened, or the module been switched off, during the
    // wait.
    if (gate_.IsOpen() || !moduleOn_) return;
    KitLog::Warning(
        "TikTok has not started {0:0} s after launch, waiting for {1}. A game running its own UMP flow must call "
        "ConsentManager.RefreshAdConsent() when it ends, and its own ATT prompt must be followed by "
        "ZavKit.Ads.StartAfterATT()",
        kStartHeldWarningSeconds, Waiting());
}

void TikTokService::Evaluate() {
    // An open gate ends the work here, so the SDK is started at most once, however many
    // notifications follow.
    if (!credentialsOk_ || gate_.IsOpen()) return;
    MarkImpliedSteps();
    if (gate_.TryOpen(CurrentConsent(), moduleOn_)) {
        // The gate is already open when the SDK is asked to start, and Flush sends what was held
        // without asking for consent again: TryOpen has just checked it.
        StartSdk();
    } else if (!pending_.empty() && ShouldDiscard()) {
        KitLog::Info("TikTok dropping {0} held event(s): {1}", pending_.size(), DiscardReason());
        pending_.clear();
    }
}

void TikTokService::MarkImpliedSteps() {
    if (EditorOpensGate()) {
        gate_.MarkConsentDone();
        gate_.MarkAttDone();
        gate_.MarkAdSdkConsentDone();
    } else if (!gate_.AttDone() && surroundings_.attDetermined()) {
        gate_.MarkAttDone();
    }
}

void TikTokService::StartSdk() {
    const TikTokInitArgs args = ResolveIds();
    try {
        native_->Initialize(args);
    } catch (const std::exception& error) {
        KitLog::Error("TikTok init failed, no TikTok events this launch: {0}", error.what());
        // The gate stays open with `sdkStarted_` false, so Dispatch drops whatever comes later
        // instead of queueing it for a start that will not happen.
        pending_.clear();
        return;
    }
    sdkStarted_ = true;
    KitLog::Info("TikTok init requested (platform={0}, debug={1}, skan={2}, held events={3})", surroundings_.platform,
                 args.debug, args.skanSupport, pending_.size());
    Flush();
}

void TikTokService::Dispatch(PendingEvent event) {
    if (!credentialsOk_) return;
    if (!gate_.IsOpen()) return Hold(std::move(event));
    if (!sdkStarted_) return;
    // Consent is read afresh for each event, so one withdrawn after the start holds back the next
    // event. The refusal is logged once, not per event.
    if (gate_.Allows(CurrentConsent())) {
        Send(event);
    } else if (!std::exchange(deniedLogged_, true)) {
        KitLog::Info("TikTok events stopped for this launch: ad consent is now {0}", CurrentConsent());
    }
}

void TikTokService::Hold(PendingEvent event) {
    if (ShouldDiscard()) {
        // Discarding is checked before the size, so events with no prospect take no room in the
        // queue.
        KitLog::Debug("TikTok {0} not sent: {1}", event.name, DiscardReason());
    } else if (pending_.size() < kMaxPendingEvents) {
        KitLog::Debug("TikTok {0} held until the SDK starts (waiting for {1})", event.name, Waiting());
        pending_.push_back(std::move(event));
    } else if (!std::exchange(queueFullLogged_, true)) {
        KitLog::Warning(
            "TikTok event queue full ({0}) before the SDK started; dropping {1} and later ones. Waiting for {2}",
            kMaxPendingEvents, event.name, Waiting());
    }
}

void TikTokService::Flush() {
    // The queue is emptied before the first send, so the loop runs over its own list and not over
    // the member.
    for (const PendingEvent& event : std::exchange(pending_, {})) Send(event);
}

void TikTokService::Send(const PendingEvent& event) {
    try {
        if (event.kind == Kind::AdRevenue) {
            native_->TrackAdRevenue(event.json, event.eventId);
        } else {
            native_->TrackStandard(event.name);
        }
    } catch (const std::exception& error) {
        KitLog::Warning("TikTok {0} failed: {1}", event.name, error.what());
        return;
    }
    // Reached only if the bridge did not throw. After a failed send the flag stays unset, and a
    // later tutorial call may try again.
    if (event.name == TikTokEventNames::kCompleteTutorial) ledger_.MarkTutorialSent();
    KitLog::Debug("TikTok {0} sent", event.name);
}

}  // namespace mall::kit

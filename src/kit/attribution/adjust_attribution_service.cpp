/*
 * Runs the Adjust SDK and feeds an AttributionTracker with what it answers. Attributions come in
 * by two roads, the change callback and the query that Initialize makes, and each is marked with
 * its source before the tracker takes it. A successful session brings the adid, which goes to
 * AdjustAdid and to analytics, and is then reported to the tracker. The tracker's two events are
 * raised again as this service's own, so listeners need not know the tracker. Global parameters
 * given early wait in a queue that Initialize flushes once the SDK has started.
 */
#include "kit/attribution/adjust_attribution_service.h"

#include <algorithm>
#include <utility>

#include "engine/app.h"
#include "kit/analytics/analytics_service.h"
#include "kit/attribution/adjust_adid.h"
#include "kit/attribution/attribution_tracker.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_service_provider.h"
#include "sdk/attribution.h"

namespace mall::kit {
namespace {

sdk::IAttribution& Sdk() { return sdk::Get<sdk::IAttribution>(); }

RawAttribution ToRaw(const sdk::AttributionAnswer& answer) {
    return {answer.network, answer.campaign, answer.adgroup, answer.creative, answer.trackerToken};
}

void ApplyAdidUserProperty(const std::string& adid) {
    // AdjustAdid ignores an empty id by itself, but the user property would be set to an empty
    // text.
    if (adid.empty()) return;
    AdjustAdid::Set(adid);
    // Without an analytics service the id is still kept in AdjustAdid.
    if (auto* analytics = ZavServiceProvider::Instance()->GetService<IAnalyticsService>()) {
        analytics->SetUserProperty("adid", adid);
        KitLog::Info("Firebase user property 'adid' set to: {0}", adid);
    }
}

}  // namespace

AdjustAttributionService::AdjustAttributionService(AttributionConfig config)
    : config_(std::move(config)), tracker_(AttributionTracker::CreateDefault(config_)) {
    // Subscribed in the constructor, so whatever the tracker raises from Boot onwards is passed
    // on.
    tracker_->OnUpdated.Add(this, [this](const AttributionInfo& info) { OnAttributionUpdated.Raise(info); });
    tracker_->OnNetworkChanged.Add(this, [this](const std::string& network) { OnAttributionChanged.Raise(network); });
}

// Defined here because the header only declares AttributionTracker, and unique_ptr needs the
// complete type to delete it.
AdjustAttributionService::~AdjustAttributionService() = default;

void AdjustAttributionService::Initialize() {
    if (initialized_) return;
    // Comes before Start, which hands the SDK callbacks that call into the tracker.
    tracker_->Boot();

    const sdk::AttributionSetup setup = BuildSetup();
    Sdk().Start(setup);
    // Set before the flush, so a parameter added from now on goes straight to the SDK and not into
    // a queue that is flushed only here.
    initialized_ = true;
    KitLog::Info("Adjust initialized in {0} mode", setup.environment);
    FlushGlobalParameters();

    // The SDK calls back only when the attribution changes, so one that it knew already has to be asked for.
    Sdk().GetAttribution(lifetime_.Guard([this](const std::optional<sdk::AttributionAnswer>& answer) {
        // An empty answer is skipped, and the change callback can still bring an attribution
        // later.
        if (answer) tracker_->Ingest(ToRaw(*answer), AttributionSource::AdjustQuery);
    }));
    Sdk().GetAdid(lifetime_.Guard(ApplyAdidUserProperty));
}

sdk::AttributionSetup AdjustAttributionService::BuildSetup() {
    using enum sdk::AttributionEnvironment;
    sdk::AttributionSetup setup{.appToken = config_.adjustAppToken,
                                .environment = config_.productionMode ? Production : Sandbox,
                                .logLevel = sdk::AttributionLogLevel::Info,
                                .sendInBackground = true,
                                .openDeferredDeepLinks = true,
                                .useStoreAdAttribution = true,
                                .readAdvertisingId = true,
                                .useStoreInstallAttribution = true};
    setup.onAttributionChanged = lifetime_.Guard([this](const sdk::AttributionAnswer& answer) {
        KitLog::Info("Adjust attribution changed — Network: {0}", answer.network);
        tracker_->Ingest(ToRaw(answer), AttributionSource::Callback);
    });
    setup.onSessionSuccess = lifetime_.Guard([this](const std::string& adid) {
        // The id is stored first, so AdjustAdid already holds it when the tracker hears of the
        // session.
        ApplyAdidUserProperty(adid);
        tracker_->NotifyAdjustSession();
    });
    // The tracking consent prompt belongs to iOS, so other platforms keep the setup's default
    // wait.
    if (App::Settings().platform == "ios") ApplyAttConsentWaiting(setup);
    return setup;
}

void AdjustAttributionService::ApplyAttConsentWaiting(sdk::AttributionSetup& setup) const {
    const int configured = config_.iosAttConsentWaitingSeconds;
    // Zero or less leaves the setup's own wait untouched.
    if (configured <= 0) return;
    // With the cap at 360 s, a configured 120 stays 120, while 500 becomes 360 and is warned
    // about.
    setup.trackingConsentWaitSeconds = std::min(configured, MaxAttConsentWaitingSeconds);
    if (configured > MaxAttConsentWaitingSeconds) {
        KitLog::Warning("iosAttConsentWaitingSeconds {0} exceeds Adjust's {1} s cap; using {1}", configured,
                        MaxAttConsentWaitingSeconds);
    }
    KitLog::Info("Adjust ATT consent waiting interval: {0} s", setup.trackingConsentWaitSeconds);
}

void AdjustAttributionService::FlushGlobalParameters() {
    // The queue is emptied as it is read, so a later flush cannot send the same parameters twice.
    for (const auto& [key, value] : std::exchange(pendingGlobalCallbackParams_, {})) {
        Sdk().AddGlobalCallbackParameter(key, value);
        KitLog::Info("Adjust global callback param flushed: {0}={1}", key, value);
    }
}

void AdjustAttributionService::AddGlobalCallbackParameter(const std::string& key, const std::string& value) {
    // Tested before the initialized check, so an empty key is never queued either.
    if (key.empty()) {
        KitLog::Warning("AddGlobalCallbackParameter called with empty key — ignored");
    } else if (!initialized_) {
        pendingGlobalCallbackParams_.Set(key, value);
    } else {
        Sdk().AddGlobalCallbackParameter(key, value);
        KitLog::Info("Adjust global callback param set: {0}={1}", key, value);
    }
}

void AdjustAttributionService::TrackEvent(const std::string& eventToken) {
    if (SendEvent(eventToken, {})) KitLog::Info("Adjust event tracked");
}

void AdjustAttributionService::TrackEvent(const std::string& eventToken, const CallbackParams& callbackParams) {
    if (SendEvent(eventToken, callbackParams)) KitLog::Info("Adjust event tracked with params");
}

bool AdjustAttributionService::SendEvent(const std::string& eventToken, const CallbackParams& callbackParams) {
    if (!initialized_) {
        KitLog::Warning("Adjust not initialized");
        return false;
    }
    // The true returned after this means that the event was handed to the SDK, not that it was
    // delivered.
    Sdk().TrackEvent(eventToken, callbackParams);
    return true;
}

void AdjustAttributionService::TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                              const std::string& networkName, const std::string& adUnitId,
                                              const std::string& placement) {
    // Revenue that comes too early is dropped without the warning that TrackEvent gives.
    if (initialized_) Sdk().TrackAdRevenue({source, revenue, currency, networkName, adUnitId, placement});
}

// The tracker is the one holder of the attribution; no copy is kept here that could fall behind.
AttributionInfo AdjustAttributionService::Current() const { return tracker_->Current(); }

void AdjustAttributionService::WaitForAttribution(float timeoutSeconds,
                                                  std::function<void(const AttributionInfo&)> onReady) {
    tracker_->WaitForAttribution(timeoutSeconds, std::move(onReady));
}

}  // namespace mall::kit

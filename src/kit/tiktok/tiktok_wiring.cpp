/*
 * Creates the TikTok service, registers it and subscribes it to the signals it waits for. Register
 * comes first and Wire after it; if Register makes no service, Wire and the revenue forwarding do
 * nothing. The provider owns the service, and the state here keeps only a reference to it and the
 * subscriptions.
 */
#include "kit/tiktok/tiktok_wiring.h"

#include <vector>

#include "engine/app.h"
#include "engine/per_run.h"
#include "kit/ads/ads_service.h"
#include "kit/consent/consent_manager.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/runtime/zav_main_thread_queue.h"
#include "kit/runtime/zav_scheduler.h"
#include "kit/runtime/zav_service_provider.h"

namespace mall::kit {
namespace {

struct State {
    Ref<TikTokService> service;
    std::vector<Subscription> subscriptions;  // empty until wired
};
PerRun<State> state;

// Passes the event on from now, and makes up for it if it has been raised already.
void Follow(Event<>& event, bool alreadyRaised, void (TikTokService::*notify)()) {
    // Subscribing comes before the catch-up call. Should a signal arrive both ways, no harm is
    // done, as marking a step twice changes nothing.
    state->subscriptions.push_back(event.Add(state->service, notify));
    if (alreadyRaised) std::invoke(notify, *state->service);
}

}  // namespace

TikTokService* TikTokWiring::Service() { return state->service.Get(); }

bool TikTokWiring::IsEnabledFor(const TikTokConfig& config, TikTokPlatform platform) {
    if (platform == TikTokPlatform::Editor) return config.enabled;
    return platform == TikTokPlatform::Ios ? config.IsEnabledOnIos() : config.IsEnabledOnAndroid();
}

void TikTokWiring::Register(const ZavKitConfig& config, ZavServiceProvider& provider) {
    // A second call keeps the service that is already there.
    if (Service() || !IsEnabledFor(config.tiktok, CurrentPlatform())) return;
    // The ads service must be registered before this runs: its presence decides whether the gate
    // waits for the ads SDK's consent check, and it may also supply the country code.
    IAdsService* ads = provider.GetServiceOrNull<IAdsService>();
    auto service =
        std::make_unique<TikTokService>(config.tiktok, TikTokNativeFactory::Create(), PrefsKeyValueStore::Instance(),
                                        TikTokSurroundings{
                                            .platform = CurrentPlatform(),
                                            .consent = ConsentManager::AdConsent,
                                            .attDetermined = ConsentManager::IsAttDetermined,
                                            .remoteConfig = ZavServiceProvider::Find<IRemoteConfigService>,
                                            .scheduler = &CoroutineScheduler::Instance(),
                                            .debug = App::Settings().isDevelopmentBuild,
                                            .waitForAdSdkConsent = ads != nullptr,
                                        });
    // The cast gives null when there is no ads service or when it is no country code source; the
    // service then runs without a provider. The lambda keeps a bare pointer, so the ads service
    // has to outlive its use.
    if (const auto* country = dynamic_cast<IAdCountryCodeSource*>(ads)) {
        service->SetCountryCodeProvider([country] { return country->CountryCode(); });
    }
    // Must come before the move in the next statement, which leaves `service` empty.
    state->service = *service;
    provider.RegisterService<ITikTokService>(std::move(service));
    ZavMainThreadQueue::EnsureShared();
}

void TikTokWiring::Wire(ZavServiceProvider& provider) {
    if (!Service() || !state->subscriptions.empty()) return;
    Follow(ConsentManager::OnConsentFlowCompleted(), ConsentManager::ConsentFlowCompleted(),
           &TikTokService::NotifyConsentFlowCompleted);
    // Nothing to catch up on: this notification marks no step, and Evaluate reads the current
    // consent by itself.
    Follow(ConsentManager::OnAdConsentResolved(), false, &TikTokService::NotifyAdConsentChanged);
    Follow(ConsentManager::OnAttResolved(), ConsentManager::AttResolved(), &TikTokService::NotifyAttResolved);
    Follow(ConsentManager::OnAdSdkConsentResolved(), ConsentManager::AdSdkConsentResolved(),
           &TikTokService::NotifyAdSdkConsentResolved);
    if (auto* remote = provider.GetServiceOrNull<IRemoteConfigService>()) {
        Follow(remote->OnConfigFetched, remote->IsFetched(), &TikTokService::NotifyConfigFetched);
    }
}

void TikTokWiring::ForwardAdRevenue(const AdRevenue& rev) {
    // NaN is not caught by this comparison; it is turned away later, when the payload is built.
    if (rev.Revenue <= 0) return;
    // The revenue is copied because the task may run after the caller's object is gone. The
    // service is looked up inside the task, on the queue's side, so a reset in between is noticed.
    ZavMainThreadQueue::RunOnShared([rev] {
        if (TikTokService* service = Service()) service->TrackAdRevenue(rev);
    });
}

void TikTokWiring::ResetForPlayMode() {
    // Unsubscribing has to come first, since clearing the state drops the handles it needs.
    // Afterwards both Register and Wire can run again.
    for (const Subscription& subscription : state->subscriptions) subscription.Remove();
    *state = {};
}

}  // namespace mall::kit

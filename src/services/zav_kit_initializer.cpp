/*
 * Starts the kit once per run on a node that outlives scene loads, then ties its ads, remote
 * values and saved state to the game. OnCreate sets everything up in order, since the later steps
 * look up services that the kit provides. Ad events hold and release the player, while two
 * routines wait for what comes later: the managers behind the ad level context, and the outcome of
 * the first fetch.
 */
#include "services/zav_kit_initializer.h"

#include "economy/levels/progress_manager.h"
#include "engine/scene/scene.h"
#include "engine/time.h"
#include "kit/ads/interstitial_controller.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/zav_kit.h"
#include "player/joystick.h"
#include "player/player_movement.h"
#include "services/ad_manager.h"
#include "services/cadence/cadence_log.h"
#include "services/cadence/inter_cadence.h"
#include "services/event_manager.h"
#include "services/remote_config_connection_check.h"
#include "services/vezo_razuvu_durezi.h"

namespace mall {

namespace {

// One allowance for both waits in WatchInitialRemoteConfigFetch together.
constexpr double kFirstFetchPatienceSeconds = 12;

void HoldPlayer() {
    if (PlayerMovement::instance) PlayerMovement::instance->IsAdsShowing = true;
}

void ReleasePlayer() {
    const Ref<PlayerMovement> player = PlayerMovement::instance;
    if (!player) return;
    player->IsAdsShowing = false;
    if (player->joystick) player->joystick->Reset();
}

}  // namespace

void ZavKitInitializer::OnCreate() {
    // A further copy removes its node before it touches the kit or subscribes to anything.
    if (*IsInitialized) return Destroy(node());
    Scene::KeepAcrossLoads(node());

    kit::ZavKit::InitializeFromResourcesFile("zavkit-config");
    *IsInitialized = true;
    // Needs the kit started, as Service() is null until then and the listener would not be
    // registered. It comes before the ads and routines so that the snapshot sits on the first
    // fetch.
    VezoRazuvuDurezi::FreezeSessionOnFirstFetch();
    kit::ZavKit::SuppressAutoRewardedShowFor(EventManager::kUpgradePlacement);

    FollowAds();
    StartRoutine(InitAdLevelContext());
    StartRoutine(WatchInitialRemoteConfigFetch());
    node().Add<InterCadence>().Begin();
    Scene::OnLoaded().Add(this, &ZavKitInitializer::OnSceneLoaded);
}

void ZavKitInitializer::OnApplicationFocus(bool focused) {
    kit::IRemoteConfigService* remote = VezoRazuvuDurezi::Service();
    // Each return to the game tries again until one fetch has succeeded; after that, focus fetches
    // nothing.
    if (focused && remote && !remote->IsFetched()) remote->FetchConfig({});
}

void ZavKitInitializer::OnApplicationPause(bool paused) {
    // A mobile system may end a paused app without further notice, so the state is saved now.
    if (paused && kit::ZavKit::Interstitials()) kit::ZavKit::Interstitials()->SaveState();
}

void ZavKitInitializer::FollowAds() {
    if (auto* ads = kit::ZavServiceProvider::Find<kit::IAdsService>()) {
        ads->OnRewardedDisplayed.Add(this, &ZavKitInitializer::OnRewardedDisplayed);
        ads->OnRewardedClosed.Add(this, &ZavKitInitializer::OnRewardedClosed);
    }
    if (kit::InterstitialController* pacer = kit::ZavKit::Interstitials()) {
        pacer->OnAdDisplayed.Add(this, &ZavKitInitializer::OnInterstitialDisplayed);
        pacer->OnAdClosed.Add(this, &ZavKitInitializer::OnInterstitialClosed);
    }
}

void ZavKitInitializer::OnInterstitialDisplayed() {
    Time::SetScale(0);
    HoldPlayer();
}

void ZavKitInitializer::OnInterstitialClosed() {
    Time::SetScale(1);
    CadenceLog("inter closed");
    // The player is released before AdManager's listeners hear that the ad has closed.
    CadenceStep("OnInterstitialClosed.player", ReleasePlayer);
    CadenceStep("OnInterstitialClosed.adManager", [] {
        if (AdManager::instance) AdManager::instance->OnInterClosed.RaiseUnguarded();
    });
}

// The time scale during a rewarded ad is the ads service's to set.
void ZavKitInitializer::OnRewardedDisplayed() { HoldPlayer(); }

void ZavKitInitializer::OnRewardedClosed() { CadenceStep("OnRewardedClosed", ReleasePlayer); }

void ZavKitInitializer::OnSceneLoaded() {
    if (EventManager::instance) EventManager::instance->UpdateAdLevelContext();
}

Routine ZavKitInitializer::InitAdLevelContext() {
    // Waits without a deadline, as the level context is of use however late the two managers
    // appear.
    co_await WaitUntil([] { return EventManager::instance && ProgressManager::instance; });
    EventManager::instance->UpdateAdLevelContext();
}

Routine ZavKitInitializer::WatchInitialRemoteConfigFetch() {
    const kit::IRemoteConfigService* remote = VezoRazuvuDurezi::Service();
    if (!remote) co_return;

    // The deadline is fixed once, here: if the fetch fails after 4 seconds, the popup has 8 left
    // to appear. Real time keeps it running while an ad has stopped the game.
    const auto isLate = [deadline = Time::Real() + kFirstFetchPatienceSeconds] { return Time::Real() >= deadline; };
    co_await WaitUntil([=] { return remote->IsFetched() || remote->HasFetchFailed() || isLate(); });
    co_await WaitUntil([=] { return RemoteConfigConnectionCheck::instance || isLate(); });

    // Asked again because the fetch may have succeeded during the second wait, and that wait may
    // have ended without a popup.
    if (!remote->IsFetched() && RemoteConfigConnectionCheck::instance) {
        RemoteConfigConnectionCheck::instance->RaiseConnectionError();
    }
}

}  // namespace mall

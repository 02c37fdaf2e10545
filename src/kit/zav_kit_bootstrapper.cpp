/*
 * Starts the configured services when the scene creates the component, routes ad events if an ads
 * service was registered, and stores the running level's time on pause and on quit.
 */
#include "kit/zav_kit_bootstrapper.h"

#include "kit/facade/ad_routing.h"
#include "kit/facade/start_up.h"

namespace mall::kit {

void ZavKitBootstrapper::InitializeZavKit() {
    KitLog::Info("Bootstrapping services...");
    StartServices(config.value(), Driver::Bootstrapper());
    if (auto* ads = ZavServiceProvider::Find<IAdsService>()) {
        RouteAdEvents(*ads, config->attribution, Driver::Bootstrapper());
    }
    KitLog::Info("Bootstrapping complete!");
}

void ZavKitBootstrapper::OnCreate() {
    if (!config) return KitLog::Error("Config is not assigned! Please assign a ZavKitConfig.");
    if (autoInitialize) InitializeZavKit();
}

void ZavKitBootstrapper::OnApplicationPause(bool paused) {
    // The system may end a paused app without a quit, so the time is stored here too.
    if (paused) ZavKit::PersistInProgressLevelTime();
}

void ZavKitBootstrapper::OnApplicationQuit() { ZavKit::PersistInProgressLevelTime(); }

}  // namespace mall::kit

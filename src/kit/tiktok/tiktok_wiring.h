// Connects the TikTok service to the rest of the kit: the registry, the consent signals, remote config and ad revenue.
#pragma once

#include "kit/tiktok/tiktok_service.h"

namespace mall::kit {

class ZavServiceProvider;

struct TikTokWiring {
    // Null unless the module is switched on for this platform.
    static TikTokService* Service();

    static TikTokPlatform CurrentPlatform() { return TikTokPlatform::Android; }
    static bool IsEnabledFor(const TikTokConfig& config, TikTokPlatform platform);

    // Before the services are initialized, and after.
    static void Register(const ZavKitConfig& config, ZavServiceProvider& provider);
    static void Wire(ZavServiceProvider& provider);

    // From any thread.
    static void ForwardAdRevenue(const AdRevenue& rev);

    static void ResetForPlayMode();
};

}  // namespace mall::kit

/*
 * Decides which ads service serves a launch: none when ads are disabled, Metica when it is
 * configured and its switch is on, MAX otherwise, even for an unknown mediation name. When the
 * switch overrules the configuration, Create leaves a mark in the ads user group, and
 * ReportSwitchedOff turns that mark into a user property.
 */
#include "kit/ads/ads_service_factory.h"

#include "engine/text/strings.h"
#include "kit/ads/max/max_ads_service.h"
#include "kit/ads/metica/metica_ads_service.h"
#include "kit/analytics/analytics_service.h"
#include "kit/runtime/kit_log.h"
#include "kit/zav_kit.h"

namespace mall::kit {

std::unique_ptr<IAdsService> AdsServiceFactory::Create(const AdsConfig& config) {
    if (!config.enabled) return nullptr;

    if (IsMetica(config.mediation)) {
        if (ZavKit::MeticaEnabled()) return std::make_unique<MeticaAdsService>(config);
        ZavKit::SetAdsUserGroup(MeticaGroupSwitchedOff);
        KitLog::Warning("Metica is switched off (ZavKit.SetMeticaEnabled(false)); MAX serves ads this launch");
    } else if (!IsMaxOrEmpty(config.mediation)) {
        KitLog::Error("Unknown ads.mediation \"{0}\", expected \"max\" or \"metica\". Using MAX.", config.mediation);
    }
    return std::make_unique<MaxAdsService>(config);
}

void AdsServiceFactory::ReportSwitchedOff() {
    IAnalyticsService* analytics = ZavServiceProvider::Find<IAnalyticsService>();
    // Without an analytics service nothing is sent, but the mark stays, so a later call can still
    // report it.
    if (analytics && ZavKit::AdsUserGroup() == MeticaGroupSwitchedOff) {
        analytics->SetUserProperty(MeticaGroupUserProperty, MeticaGroupSwitchedOff);
    }
}

bool AdsServiceFactory::IsMetica(std::string_view mediation) { return EqualsIgnoreCase(Trim(mediation), Metica); }

bool AdsServiceFactory::IsMaxOrEmpty(std::string_view mediation) {
    return IsBlank(mediation) || EqualsIgnoreCase(Trim(mediation), Max);
}

}  // namespace mall::kit

// Picks the launch's ads service from the configuration and the stored mediation switch.
#pragma once

#include <memory>
#include <string_view>

#include "kit/ads/ads_service.h"

namespace mall::kit {

struct AdsConfig;

struct AdsServiceFactory {
    static constexpr std::string_view Max = "max";
    static constexpr std::string_view Metica = "metica";
    static constexpr const char* MeticaGroupUserProperty = "metica_group";
    static constexpr const char* MeticaGroupSwitchedOff = "off";

    // Null when ads are switched off.
    static std::unique_ptr<IAdsService> Create(const AdsConfig& config);

    // Tells analytics, once it has started, if the configured mediation service was switched off for this launch.
    static void ReportSwitchedOff();

    static bool IsMetica(std::string_view mediation);
    static bool IsMaxOrEmpty(std::string_view mediation);
};

}  // namespace mall::kit

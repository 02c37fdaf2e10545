#pragma once

#include "kit/facade/driver.h"

namespace mall::kit {

struct AttributionConfig;

// From now on, reports what the ads service shows and earns to the eCPM tracker, analytics, attribution and the social
// networks. Revenue and interstitials may be announced on an SDK's thread; all the reporting is done on the main one.
void RouteAdEvents(IAdsService& ads, const AttributionConfig& tokens, Driver driver);

}  // namespace mall::kit

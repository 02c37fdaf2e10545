// The kit's attribution contract. Event tokens are opaque settings: never write one to a log.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/text/ordered_map.h"
#include "kit/attribution/attribution_info.h"
#include "kit/runtime/zav_service.h"

namespace mall::kit {

class IAttributionService : public IZavService {
public:
    static constexpr std::string_view kInterfaceName = "IAttributionService";
    using CallbackParams = OrderedMap<std::string, std::string>;

    // With the network's name, after an answer that set or changed the attribution.
    Event<const std::string&> OnAttributionChanged;
    // After every change of Current, settling and time-outs included.
    Event<const AttributionInfo&> OnAttributionUpdated;

    virtual void TrackEvent(const std::string& eventToken) = 0;
    virtual void TrackEvent(const std::string& eventToken, const CallbackParams& callbackParams) = 0;
    virtual void TrackAdRevenue(const std::string& source, double revenue, const std::string& currency,
                                const std::string& networkName, const std::string& adUnitId,
                                const std::string& placement) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Sent with every later event.
    virtual void AddGlobalCallbackParameter(const std::string& key, const std::string& value) = 0;

    virtual AttributionInfo Current() const = 0;
    // Calls back once: as soon as the attribution is known, or after the time-out.
    virtual void WaitForAttribution(float timeoutSeconds, std::function<void(const AttributionInfo&)> onReady) = 0;
};

}  // namespace mall::kit

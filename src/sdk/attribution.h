// The install-attribution service: it tells which ad network and campaign brought the install, and takes events and
// ad revenue in return. Every answer arrives on a later frame, on the main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/text/ordered_map.h"
#include "sdk/services.h"

namespace mall::sdk {

struct AttributionAnswer {
    std::string network;
    std::string campaign;
    std::string adgroup;
    std::string creative;
    std::string trackerToken;

    bool operator==(const AttributionAnswer&) const = default;
};

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Info, Warning, Error };

struct AttributionSetup {
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionLogLevel logLevel = AttributionLogLevel::Warning;
    bool sendInBackground = false;
    bool openDeferredDeepLinks = false;

    // These four mean something on iOS only.
    bool useStoreAdAttribution = false;
    bool readAdvertisingId = false;
    bool useStoreInstallAttribution = false;
    int trackingConsentWaitSeconds = 0;

    std::function<void(const AttributionAnswer&)> onAttributionChanged;
    std::function<void(const std::string& adid)> onSessionSuccess;
};

struct AttributedRevenue {
    std::string source;
    double amount = 0;
    std::string currency;
    std::string network;
    std::string unit;
    std::string placement;
};

using CallbackParameters = OrderedMap<std::string, std::string>;

class IAttribution : public Service {
public:
    static std::unique_ptr<IAttribution> CreateLocal();

    virtual void Start(AttributionSetup setup) = 0;

    // Answers with nothing while the install has not been attributed.
    virtual void GetAttribution(std::function<void(const std::optional<AttributionAnswer>&)> onAnswer) = 0;
    // The service's own id for this device; empty until it has one.
    virtual void GetAdid(std::function<void(const std::string&)> onAnswer) = 0;

    virtual void TrackEvent(const std::string& token, const CallbackParameters& parameters) = 0;
    virtual void TrackAdRevenue(const AttributedRevenue& revenue) = 0;
    // Sent along with every later event.
    virtual void AddGlobalCallbackParameter(const std::string& key, const std::string& value) = 0;
};

}  // namespace mall::sdk

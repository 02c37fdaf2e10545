/*
 * Gathers the facts from the app settings, the SDKs and the id providers at the moment of each
 * call. The app instance id may need an asynchronous request: AppInstanceId starts it, returns
 * empty, and a later call picks up the result from instanceId_.
 */
#include "kit/segments/segment_environment.h"

#include <utility>

#include <re2/re2.h>

#include "engine/app.h"
#include "engine/per_run.h"
#include "engine/text/strings.h"
#include "kit/attribution/adjust_adid.h"
#include "kit/remote_config/firebase_initializer.h"
#include "kit/remote_config/firebase_pseudo_id_provider.h"
#include "kit/segments/segment_link.h"
#include "sdk/analytics.h"
#include "sdk/device.h"

namespace mall::kit {

DeviceSegmentEnvironment& DeviceSegmentEnvironment::Instance() {
    static PerRun<DeviceSegmentEnvironment> instance;
    return *instance;
}

std::string DeviceSegmentEnvironment::ExtractOsVersion(std::string_view description) {
    // Takes the first number with its dotted parts: "iOS 17.5.1" gives "17.5.1". A text without
    // digits is returned itself, cut to the length limit.
    static const RE2 VersionPattern(R"((\d+(?:\.\d+)*))");
    if (description.empty()) return "unknown";
    std::string version;
    if (RE2::PartialMatch(std::string(description), VersionPattern, &version)) return version;
    return Truncate(description, SegmentLink::MaxVersionLength);
}

std::string DeviceSegmentEnvironment::Adid() {
    AdjustAdid::Refresh();
    return AdjustAdid::Current();
}

std::string DeviceSegmentEnvironment::AppInstanceId() {
    if (!instanceId_.empty()) return instanceId_;
    const std::string cached = FirebasePseudoIdProvider::Cached();
    if (cached.empty()) RequestInstanceId();
    return cached;
}

void DeviceSegmentEnvironment::RequestInstanceId() {
    // Lets one request run at a time. Each way out clears the flag, so after a failure the next
    // poll asks again, while a stored id keeps AppInstanceId from getting here.
    if (std::exchange(instanceIdRequested_, true)) return;
    FirebaseInitializer::WhenReady([this](bool usable) {
        if (!usable) {
            instanceIdRequested_ = false;
            return;
        }
        sdk::Get<sdk::IEventAnalytics>().GetAppInstanceId([this](std::string id, const sdk::Failure& failure) {
            if (!failure) instanceId_ = std::move(id);
            instanceIdRequested_ = false;
        });
    });
}

std::string DeviceSegmentEnvironment::Platform() {
    const AppSettings& app = App::Settings();
    // The Editor reports no platform even when its target is a phone. An empty one keeps the
    // first-open event queued and leaves the member out of the resolve request.
    const bool onPhone = !app.isEditor && (app.platform == "android" || app.platform == "ios");
    return onPhone ? app.platform : "";
}

std::string DeviceSegmentEnvironment::AppVersion() { return App::Settings().version; }

std::string DeviceSegmentEnvironment::OsVersion() {
    return ExtractOsVersion(sdk::Get<sdk::IDevice>().Facts().operatingSystem);
}

}  // namespace mall::kit

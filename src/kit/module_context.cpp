/*
 * Gives the kit's modules one way to storage, timers, analytics and remote config, along with
 * shared rules for names and values. Records are JSON objects kept as text, and each write or
 * deletion is saved at once. Analytics calls look the service up when they run and log a standard
 * exception instead of passing it on.
 */
#include "kit/module_context.h"

#include <algorithm>
#include <array>
#include <utility>

#include <re2/re2.h>

#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "kit/analytics/analytics_service.h"
#include "kit/attribution/attribution_tracker.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_mini_json.h"
#include "kit/runtime/zav_service_provider.h"

namespace mall::kit {

ModuleContext ModuleContext::Default() {
    // Services go in as lookup functions, so one registered after this context was made is still
    // found.
    return {.store = PrefsKeyValueStore::Instance(),
            .scheduler = CoroutineScheduler::Instance(),
            .gate = ForcedFetchGate::Shared(),
            .analytics = ZavServiceProvider::Find<IAnalyticsService>,
            .remoteConfig = ZavServiceProvider::Find<IRemoteConfigService>,
            .whenAnalyticsReady = AttributionTracker::WhenAnalyticsReady};
}

void ModuleContext::After(double seconds, Action action) const {
    // A negative delay becomes zero: -3 is scheduled as 0.
    scheduler.After(static_cast<float>(std::max(0.0, seconds)), std::move(action));
}

std::optional<Json> ModuleContext::ReadRecord(const std::string& key) const {
    Json record = ZavMiniJson::TryParse(store.GetString(key, ""));
    // A missing key, unreadable text and valid JSON of another kind, such as [1], all come back as
    // none.
    return record.IsObject() ? std::optional(std::move(record)) : std::nullopt;
}

void ModuleContext::WriteRecord(const std::string& key, const Json& record) const {
    WriteText(key, ZavMiniJson::Serialize(record));
}

void ModuleContext::WriteText(const std::string& key, const std::string& text) const {
    store.SetString(key, text);
    store.Save();
}

void ModuleContext::DeleteRecord(const std::string& key) const {
    store.DeleteKey(key);
    store.Save();
}

void ModuleContext::SetUserProperty(const std::string& name, const std::string& value) const {
    try {
        if (IAnalyticsService* service = analytics()) service->SetUserProperty(name, value);
    } catch (const std::exception& error) {
        KitLog::Error("user property '{0}' write failed: {1}", name, error.what());
    }
}

void ModuleContext::LogEvent(std::string name, sdk::Fields parameters) const {
    // The wait may outlast the module, so the event takes all it needs along.
    whenAnalyticsReady([analytics = analytics, name = std::move(name), parameters = std::move(parameters)] {
        try {
            if (IAnalyticsService* service = analytics()) service->LogEvent(name, parameters);
        } catch (const std::exception& error) {
            KitLog::Error("{0} log failed: {1}", name, error.what());
        }
    });
}

// The length limit is inclusive. "level_2" passes, "2nd_level" fails on its first character, and
// "GA_level" fails because the reserved prefixes are compared without regard to case.
bool IsValidPropertyName(std::string_view name) {
    static const RE2 PropertyNamePattern("[A-Za-z][A-Za-z0-9_]*");
    constexpr std::array kReservedPrefixes = {"firebase_", "google_", "ga_"};
    return name.size() <= MaxPropertyNameLength && RE2::FullMatch(std::string(name), PropertyNamePattern) &&
           std::ranges::none_of(kReservedPrefixes, [&](auto prefix) { return StartsWithIgnoreCase(name, prefix); });
}

std::string TextParameter(std::string_view text) { return Truncate(text, MaxEventParamValueLength); }

std::string FlagParameter(bool flag) { return flag ? "1" : "0"; }

// Values beyond the 64-bit range stop at its limits, where a plain cast would be undefined.
std::string WholeParameter(double value) { return ToText(SaturateToInt<std::int64_t>(value)); }

}  // namespace mall::kit

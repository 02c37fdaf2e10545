// What the attribution tracker, the experiments, the segment client and the eCPM tracker need of the rest of the kit,
// and the few things that all four do with it. Tests hand a module a context of fakes.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/json.h"
#include "kit/remote_config/forced_fetch_gate.h"
#include "kit/runtime/key_value_store.h"
#include "kit/runtime/zav_clock.h"
#include "kit/runtime/zav_scheduler.h"
#include "sdk/fields.h"

namespace mall::kit {

class IAnalyticsService;
class IRemoteConfigService;

struct ModuleContext {
    using Action = std::function<void()>;

    // These three must outlive the module.
    IZavKeyValueStore& store;
    IZavScheduler& scheduler;
    ForcedFetchGate& gate;

    std::function<double()> clock = ZavClock::UnixNow;
    // Asked at each use, since a service may be registered after the module is made. Null: switched off.
    std::function<IAnalyticsService*()> analytics = [] { return nullptr; };
    std::function<IRemoteConfigService*()> remoteConfig = [] { return nullptr; };
    std::function<void(Action)> whenAnalyticsReady = [](const Action& action) { action(); };

    // The kit's own store, scheduler, gate and registered services.
    static ModuleContext Default();

    // On real time. Without a delay the action runs inside the call.
    void After(double seconds, Action action) const;

    // Nothing unless the key holds a JSON object.
    std::optional<Json> ReadRecord(const std::string& key) const;
    // These flush the store.
    void WriteRecord(const std::string& key, const Json& record) const;
    void WriteText(const std::string& key, const std::string& text) const;
    void DeleteRecord(const std::string& key) const;

    // Both do nothing without analytics, and log a failure instead of throwing. An event waits until analytics is
    // ready.
    void SetUserProperty(const std::string& name, const std::string& value) const;
    void LogEvent(std::string name, sdk::Fields parameters) const;
};

// What the analytics backend accepts.
inline constexpr std::size_t MaxPropertyNameLength = 24;
inline constexpr std::size_t MaxPropertyValueLength = 36;
inline constexpr std::size_t MaxEventParamValueLength = 100;
bool IsValidPropertyName(std::string_view name);

// Event parameters are texts of limited length.
std::string TextParameter(std::string_view text);
std::string FlagParameter(bool flag);
std::string WholeParameter(double value);  // drops the fraction

}  // namespace mall::kit

// The fixture for a module built on a ModuleContext: a store of its own, a clock that jumps, and fetches that last
// until the test ends them. Analytics is the real service, so Events and UserProperty see what the module sends.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "kit/analytics/analytics_service.h"
#include "kit/module_context.h"
#include "kit/remote_config/remote_config_service.h"
#include "kit/runtime/zav_service_provider.h"
#include "support/kit/kit_test.h"

namespace mall::kit {

// A test reads and fills `values` directly. Save does nothing, so a module that forgets to call it
// is not found out here.
struct MemoryStore final : IZavKeyValueStore {
    bool HasKey(const std::string& key) const override { return values.contains(key); }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        return HasKey(key) ? values.at(key) : fallback;
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void Save() override {}

    std::map<std::string, std::string> values;
};

// Time moves only in Pass, apart from a test setting `now` itself. Actions run in order of their
// due time, and those due at the same moment in the order they were queued, which a multimap
// keeps. Without a delay the action runs inside After, before it returns.
struct JumpingClock final : IZavScheduler {
    void After(float seconds, std::function<void()> action) override {
        if (seconds <= 0) return action();
        due.emplace(now + seconds, std::move(action));
    }
    void Pass(double seconds) {
        const double end = now + seconds;
        // The queue is looked at afresh each turn, so an action queued by another still runs in
        // this Pass if it is due by `end`. With Pass(10), an action due after 4 seconds that
        // queues one for 5 more runs at 4, and the second at 9.
        while (!due.empty() && due.begin()->first <= end) {
            const auto next = due.extract(due.begin());
            // Set before the action runs, so that it sees its own due time and its delays count
            // from there, not from `end`.
            now = next.key();
            next.mapped()();
        }
        now = end;
    }

    double now = 1'700'000'000;
    std::multimap<double, std::function<void()>> due;
};

// Passes for initialized and fetched from the start. Only GetLong looks into `values`; the other
// getters give back their fallback whatever the test has stored.
struct HeldRemoteConfig final : IRemoteConfigService {
    void Initialize() override {}
    bool IsInitialized() const override { return true; }
    std::string_view ServiceName() const override { return "Held"; }
    void RegisterDefaults(const RemoteDefaults&) override {}
    void FetchConfig(std::function<void(bool)> onComplete) override { fetches.push_back(std::move(onComplete)); }
    std::string GetString(const std::string&, const std::string& fallback) const override { return fallback; }
    std::int64_t GetLong(const std::string& key, std::int64_t fallback) const override {
        return values[key].AsLong(fallback);
    }
    bool GetBool(const std::string&, bool fallback) const override { return fallback; }
    double GetDouble(const std::string&, double fallback) const override { return fallback; }
    bool IsFetched() const override { return true; }
    bool HasFetchFailed() const override { return false; }

    void EndFetches(bool ok) {
        // The list is emptied before the first callback. A fetch begun inside one is thus held for
        // the next EndFetches, and does not grow the list being walked.
        for (const auto& onComplete : std::exchange(fetches, {})) onComplete(ok);
    }

    Json values;
    std::vector<std::function<void(bool)>> fetches;
};

class ModuleTest : public KitTest {
public:
    // This config is built from the struct's defaults and not from ShippedConfig, so changes to
    // the shipped profile do not reach the module tests.
    ModuleTest() { StartKit({.ads = {.enabled = false}, .attribution = {.enabled = false}, .facebook = {false}}); }

    ModuleContext Context() {
        return {.store = store,
                .scheduler = clock,
                .gate = gate,
                .clock = [this] { return clock.now; },
                .analytics = ZavServiceProvider::Find<IAnalyticsService>,
                .remoteConfig = [this] { return &remote; }};
    }

    // That parameter of every event of that name, oldest first.
    static std::vector<std::string> Reported(std::string_view event, std::string_view parameter) {
        std::vector<std::string> values;
        // An event without the parameter adds an empty text, so the result has one item for each
        // event.
        for (const sdk::JournalEntry& entry : Events(event)) values.push_back(FieldText(entry, parameter));
        return values;
    }

    MemoryStore store;
    JumpingClock clock;
    // Reads the same clock as the module, so Pass moves the gate's interval on together with the
    // module's delays.
    ForcedFetchGate gate{[this] { return clock.now; }, ForcedFetchGate::kDefaultMinIntervalSeconds};
    HeldRemoteConfig remote;
};

}  // namespace mall::kit

/*
 * Keeps the attribution id in one state shared by the whole run, so readers get the last known
 * value at once while Refresh has the SDK deliver a newer one through Set.
 */
#include "kit/attribution/adjust_adid.h"

#include <optional>

#include "engine/per_run.h"
#include "engine/time.h"
#include "kit/attribution/attribution_service.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_service_provider.h"
#include "sdk/attribution.h"

namespace mall::kit {
namespace {

struct State {
    std::string current;
    std::optional<double> lastRefresh;
};
PerRun<State> state;

}  // namespace

std::string AdjustAdid::Current() { return state->current; }

void AdjustAdid::Set(const std::string& adid) {
    if (!adid.empty()) state->current = adid;
}

void AdjustAdid::Refresh() {
    const auto* service = ZavServiceProvider::Find<IAttributionService>();
    if (!service || !service->IsInitialized()) return;
    // An attempt at 10 s turns away others until 15 s.
    if (state->lastRefresh && Time::Real() - *state->lastRefresh < RefreshIntervalSeconds) return;

    // Stamped before the call, so a failed attempt waits out the interval too.
    state->lastRefresh = Time::Real();
    try {
        sdk::Get<sdk::IAttribution>().GetAdid(Set);
    } catch (const std::exception& error) {
        KitLog::Warning("Adjust.GetAdid failed: {0}", error.what());
    }
}

void AdjustAdid::Reset() { *state = {}; }

}  // namespace mall::kit

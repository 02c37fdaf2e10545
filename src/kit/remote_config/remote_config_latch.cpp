/*
 * Turns a service's fetched and failed events into one callback. If the outcome is known, Settle
 * calls back at once; otherwise two subscriptions share the state, and the first to fire drops
 * both.
 */
#include "kit/remote_config/remote_config_latch.h"

#include <optional>
#include <utility>

#include "kit/remote_config/remote_config_service.h"

namespace mall::kit {

struct RemoteConfigLatch::State {
    void Settle(bool outcome) {
        fromRemote = outcome;
        if (const auto callback = Release()) callback(outcome);
    }

    std::function<void(bool)> Release() {
        fetched.Remove();
        failed.Remove();
        // The callback is moved out before it is called, so it runs at most once, and after Cancel
        // not at all.
        return std::exchange(onSettled, nullptr);
    }

    std::function<void(bool)> onSettled;
    std::optional<bool> fromRemote;
    Subscription fetched;
    Subscription failed;
};

RemoteConfigLatch RemoteConfigLatch::Settle(IRemoteConfigService* service, std::function<void(bool)> onSettled) {
    const auto state = std::make_shared<State>();
    state->onSettled = std::move(onSettled);
    if (!service || service->IsFetched() || service->HasFetchFailed()) {
        // IsFetched decides, so a config activated earlier in the run gives true even if a later
        // fetch failed.
        state->Settle(service && service->IsFetched());
    } else {
        state->fetched = service->OnConfigFetched.Add(service, [state] { state->Settle(true); });
        state->failed = service->OnConfigFetchFailed.Add(service, [state] { state->Settle(false); });
    }
    return RemoteConfigLatch(state);
}

// Records no outcome: a latch cancelled while waiting stays unsettled.
void RemoteConfigLatch::Cancel() const { state_->Release(); }
bool RemoteConfigLatch::IsSettled() const { return state_->fromRemote.has_value(); }
bool RemoteConfigLatch::FromRemote() const { return state_->fromRemote.value_or(false); }

}  // namespace mall::kit

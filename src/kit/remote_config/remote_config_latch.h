// A one-shot notice that remote config has settled: fetched, or failed.
#pragma once

#include <functional>
#include <memory>

#include "engine/event.h"

namespace mall::kit {

class IRemoteConfigService;

// A handle: copies name the same latch, and dropping them all does not cancel it.
class RemoteConfigLatch {
public:
    // Calls back inside the call when the outcome is known already, or when there is no service.
    static RemoteConfigLatch Settle(IRemoteConfigService* service, std::function<void(bool fromRemote)> onSettled);

    void Cancel() const;
    bool IsSettled() const;
    bool FromRemote() const;

private:
    struct State;

    explicit RemoteConfigLatch(std::shared_ptr<State> state) : state_(std::move(state)) {}

    std::shared_ptr<State> state_;
};

}  // namespace mall::kit

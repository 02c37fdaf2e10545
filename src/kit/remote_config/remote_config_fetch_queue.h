// Keeps at most one fetch in flight, and merges every request made meanwhile into one follow-up fetch.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace mall::kit {

class RemoteConfigFetchQueue {
public:
    using Callback = std::function<void(bool)>;

    // The action is given a callback for its result; only the first call of that counts. The queue must outlive it.
    explicit RemoteConfigFetchQueue(std::function<void(Callback)> fetchAndActivate)
        : fetchAndActivate_(std::move(fetchAndActivate)) {}

    void Request(Callback onComplete);

    bool InFlight() const { return inFlight_; }
    bool HasFollowUp() const { return followUp_.has_value(); }

private:
    void Start();
    void Complete(bool ok);

    std::function<void(Callback)> fetchAndActivate_;
    bool inFlight_ = false;
    int fetchCount_ = 0;
    std::vector<Callback> current_;
    std::optional<std::vector<Callback>> followUp_;
};

}  // namespace mall::kit

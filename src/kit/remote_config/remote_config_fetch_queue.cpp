/*
 * Runs one fetch at a time. Callbacks of the running fetch sit in current_, later ones in
 * followUp_, which moves to current_ when the fetch completes.
 */
#include "kit/remote_config/remote_config_fetch_queue.h"

#include "engine/errors.h"
#include "kit/runtime/kit_log.h"

namespace mall::kit {

void RemoteConfigFetchQueue::Request(Callback onComplete) {
    if (inFlight_ && !followUp_) {
        // Engaged even for a request without a callback, since the list's presence is what causes
        // the follow-up fetch.
        followUp_.emplace();
        KitLog::Info("Remote config fetch in flight; one follow-up fetch queued");
    }
    if (onComplete) (inFlight_ ? *followUp_ : current_).push_back(std::move(onComplete));
    if (!inFlight_) Start();
}

void RemoteConfigFetchQueue::Start() {
    inFlight_ = true;
    // The number ties the callback to its own fetch, so a repeated call cannot complete the
    // follow-up that is running by then.
    const Callback done = [this, fetch = ++fetchCount_](bool ok) {
        if (inFlight_ && fetch == fetchCount_) Complete(ok);
    };
    try {
        fetchAndActivate_(done);
    } catch (const std::exception&) {
        Errors::ReportUncaught(std::current_exception());
        done(false);
    }
}

// The follow-up starts first, so that a callback which asks for yet another fetch queues behind it.
void RemoteConfigFetchQueue::Complete(bool ok) {
    const std::vector<Callback> finished = std::exchange(current_, {});
    inFlight_ = false;
    if (followUp_) {
        current_ = *std::exchange(followUp_, std::nullopt);
        Start();
    }
    for (const Callback& callback : finished) Guarded([&] { callback(ok); });
}

}  // namespace mall::kit

/*
 * Turns the purchase of the trigger into a delayed store prompt. It has two steps, request and
 * launch, and the second runs only if the first reported no error.
 */
#include "ui/store_review_manager.h"

#include "economy/ownership/ownership_base.h"
#include "engine/log.h"
#include "sdk/device.h"

namespace mall {
namespace {

constexpr float kPromptDelaySeconds = 1;

// Logs a step's failure, and otherwise goes on to what follows it.
sdk::Completion Then(std::function<void()> next) {
    return [next](const std::optional<std::string>& error) {
        if (error) return Log::Error(*error);
        if (next) next();
    };
}

void RequestAndLaunch() {
    // The inner step has no follower, so its completion only logs a failure.
    sdk::Get<sdk::IStoreReview>().RequestFlow(Then([] { sdk::Get<sdk::IStoreReview>().LaunchFlow(Then({})); }));
}

}  // namespace

void StoreReviewManager::Start() {
    Instance = this;
    if (triggerOwnership) triggerOwnership->OnOwnershipBought.Add(this, [] { RequestStoreReview(); });
}

void StoreReviewManager::RequestStoreReview() {
    Log::Info("+ReviewCalled");
    // The component hosts the delay, so Start must have run first.
    Instance->Invoke("Review", kPromptDelaySeconds, RequestAndLaunch);
}

}  // namespace mall

/*
 * Runs the backend's dependency check at most once per run and shares its outcome. Callers that
 * come before the result queue up in one per-run record, and the first of them starts the check.
 */
#include "kit/remote_config/firebase_initializer.h"

#include <optional>
#include <utility>
#include <vector>

#include "engine/per_run.h"
#include "kit/runtime/kit_log.h"
#include "sdk/app_backend.h"

namespace mall::kit {
namespace {

struct Check {
    bool started = false;
    // Empty until the check has answered; Finish ignores a second answer.
    std::optional<bool> ready;
    std::vector<std::function<void(bool)>> callbacks;
};
PerRun<Check> check;

void Finish(const sdk::Failure& failure) {
    if (check->ready.has_value()) return;
    check->ready = !failure;
    if (failure) {
        KitLog::Error("FirebaseInitializer: Could not resolve Firebase dependencies: {0}", *failure);
    } else {
        KitLog::Info("FirebaseInitializer: Firebase is ready");
    }
    // The list is taken out first and the outcome is already stored, so a callback that calls
    // WhenReady is answered at once and cannot disturb this loop.
    for (const auto& callback : std::exchange(check->callbacks, {})) {
        try {
            callback(!failure);
        } catch (const std::exception& error) {
            KitLog::Error("FirebaseInitializer callback error: {0}", KitLog::Describe(error));
        }
    }
}

}  // namespace

void FirebaseInitializer::WhenReady(std::function<void(bool)> callback) {
    if (check->ready.has_value()) {
        if (callback) callback(*check->ready);
        return;
    }
    if (callback) check->callbacks.push_back(std::move(callback));
    // The callback is queued before the check starts, so an answer given inside CheckDependencies
    // still reaches it.
    if (std::exchange(check->started, true)) return;
    KitLog::Info("FirebaseInitializer: Checking Firebase dependencies...");
    sdk::Get<sdk::IAppBackend>().CheckDependencies(Finish);
}

bool FirebaseInitializer::IsReady() { return check->ready.value_or(false); }

}  // namespace mall::kit

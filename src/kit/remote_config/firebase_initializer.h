// The app backend's dependency check, made once per run and never retried. Whoever uses that SDK waits for it here.
#pragma once

#include <functional>

namespace mall::kit {

struct FirebaseInitializer {
    // Calls back with the outcome: inside the call when it is known already. The first call starts the check.
    static void WhenReady(std::function<void(bool)> callback);

    static bool IsReady();
};

}  // namespace mall::kit

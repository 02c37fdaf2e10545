// The attribution SDK's id for this device, as last heard in this run.
#pragma once

#include <string>

namespace mall::kit {

struct AdjustAdid {
    static constexpr double RefreshIntervalSeconds = 5;

    // Empty until the SDK has told it.
    static std::string Current();
    // Ignores an empty id.
    static void Set(const std::string& adid);
    // Asks the running SDK again, unless it was asked a moment ago. The answer comes later.
    static void Refresh();
    static void Reset();
};

}  // namespace mall::kit

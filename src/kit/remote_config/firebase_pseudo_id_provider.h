// Caches the analytics app-instance id, and has attribution send it with every event so that the two can be joined.
#pragma once

#include <string>

#include "engine/event.h"

namespace mall::kit {

class IAttributionService;

// Without an attribution service, none of the three operations does anything.
struct FirebasePseudoIdProvider {
    static constexpr auto kPrefKey = "firebase_pseudo_id";
    static constexpr auto kCallbackKey = "user_pseudo_id";

    // Empty until an id has been applied on this install.
    static std::string Cached();
    static Event<const std::string&>& OnIdApplied();

    static void Apply(IAttributionService* attribution, const std::string& id);
    static void ApplyCached(IAttributionService* attribution);
    static void FetchAndApply(IAttributionService* attribution);
};

}  // namespace mall::kit

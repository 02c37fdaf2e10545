// Everything the attribution tracker remembers across launches, and its stored form.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/text/json.h"
#include "kit/attribution/attribution_info.h"

namespace mall::kit {

struct AttributionRecord {
    AttributionInfo current;                           // the last answer, never OrganicFinal or TimedOut
    std::shared_ptr<const AttributionInfo> firstPaid;  // kept for good
    double firstLaunchUnix = 0;
    bool installTimeKnown = true;  // false for an install that is older than its record
    std::int64_t adjustSessions = 0;
    bool timedOut = false;
    bool organicFinal = false;
    bool firstPaidLate = false;  // it came after organic had been settled
    bool resolvedLogged = false;
    bool campaignReadyOrganicLogged = false;
    bool campaignReadyPaidLogged = false;
    bool campaignReadyPending = false;  // due, and waiting for a successful fetch

    // `current` as the rest of the kit sees it: settled or timed out where that applies.
    AttributionInfo View() const;
    // An install that was ever paid stays paid.
    AttributionState ExperimentState() const;
    // The answer that gets the credit for the install.
    const AttributionInfo& Credited() const { return firstPaid ? *firstPaid : current; }

    Json ToJson() const;
    static AttributionRecord FromJson(const Json& stored, double now);
    // Some old versions asked a server as well. FromJson leaves that answer out.
    static bool HoldsServerAnswer(const Json& stored);
};

}  // namespace mall::kit

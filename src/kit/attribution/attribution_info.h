// What is known about where an install came from.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace mall::kit {

// The numbers are stored with the attribution record.
enum class AttributionState {
    Pending = 0,
    Paid = 1,
    Organic = 2,
    NoConsent = 3,
    Unattributed = 4,
    OrganicFinal = 5,  // an organic-like answer that has stood long enough to be trusted
    TimedOut = 6,      // still pending, and somebody gave up waiting
};

enum class AttributionSource { None, Cache, AdjustQuery, Callback, Debug };

// Not paid so far, though a paid answer may still follow.
constexpr bool IsOrganicLike(AttributionState state) {
    return state == AttributionState::Organic || state == AttributionState::NoConsent ||
           state == AttributionState::Unattributed;
}

// An answer as the SDK gave it.
struct RawAttribution {
    std::string Network;
    std::string Campaign;
    std::string Adgroup;
    std::string Creative;
    std::string TrackerToken;
};

struct AttributionInfo {
    static constexpr std::string_view kOrganicSearchNetwork = "Google Organic Search";

    std::string Network;
    std::string Campaign;  // without its tracking suffix, like Adgroup
    std::string Adgroup;
    std::string Creative;
    std::string TrackerToken;
    AttributionState State = AttributionState::Pending;
    AttributionSource Source = AttributionSource::None;
    double ResolvedAtUnix = 0;
    double DelaySeconds = -1;  // from the first launch to the answer; -1 when the install's age is unknown
    std::shared_ptr<const AttributionInfo> FirstPaid;

    static AttributionInfo PendingInfo() { return {}; }
    static AttributionState Classify(std::string_view network);
    // The state's name in events and user properties.
    static std::string StateValue(AttributionState state);
    static std::string SourceName(AttributionSource source);

    std::string CampaignValue() const;
    bool IsResolved() const { return State != AttributionState::Pending && State != AttributionState::TimedOut; }
    bool IsFinal() const { return State == AttributionState::Paid || State == AttributionState::OrganicFinal; }
    bool IsProvisional() const { return !IsFinal(); }

    AttributionInfo With(AttributionState state, AttributionSource source,
                         std::shared_ptr<const AttributionInfo> firstPaid) const;
    std::string ToString() const;
};

}  // namespace mall::kit

/*
 * Sorts network names into attribution states, and turns states, sources and campaigns into text
 * for events, user properties and logs. Classify judges by the network name alone and never gives
 * OrganicFinal or TimedOut, which are laid over an answer later through With.
 */
#include "kit/attribution/attribution_info.h"

#include <utility>

#include "engine/text/format.h"
#include "engine/text/strings.h"
#include "kit/attribution/attribution_naming.h"

namespace mall::kit {

AttributionState AttributionInfo::Classify(std::string_view network) {
    if (network.empty()) return AttributionState::Pending;
    const std::string name = Trim(network);
    if (name == "Organic" || name == kOrganicSearchNetwork) return AttributionState::Organic;
    if (name == "No User Consent") return AttributionState::NoConsent;
    if (name == "Unattributed" || name == "Untrusted Devices") return AttributionState::Unattributed;
    // A name not listed above counts as paid, so a further unpaid network has to be added there.
    // The comparison respects case once the spaces around the name are trimmed.
    return AttributionState::Paid;
}

std::string AttributionInfo::StateValue(AttributionState state) {
    switch (state) {
        case AttributionState::Paid: return "paid";
        case AttributionState::Organic: return "organic";
        case AttributionState::NoConsent: return "no_consent";
        case AttributionState::Unattributed: return "unattributed";
        case AttributionState::OrganicFinal: return "organic_final";
        case AttributionState::TimedOut: return "timed_out";
        // Pending ends here, as does a number from a stored record that matches no state.
        default: return "pending";
    }
}

std::string AttributionInfo::SourceName(AttributionSource source) { return ToLower(EnumName(source)); }

std::string AttributionInfo::CampaignValue() const { return AttributionNaming::ToUserPropertyValue(Campaign); }

AttributionInfo AttributionInfo::With(AttributionState state, AttributionSource source,
                                      std::shared_ptr<const AttributionInfo> firstPaid) const {
    // The original stays unchanged, and a null firstPaid clears the one the copy brought along.
    AttributionInfo copy = *this;
    copy.State = state;
    copy.Source = source;
    copy.FirstPaid = std::move(firstPaid);
    return copy;
}

std::string AttributionInfo::ToString() const {
    std::string text = Format("state={0} network={1} campaign={2} delay={3:F0}s source={4}", StateValue(State), Network,
                              CampaignValue(), DelaySeconds, Source);
    if (FirstPaid) text += Format(" firstPaid={0}/{1}", FirstPaid->Network, FirstPaid->CampaignValue());
    return text;
}

}  // namespace mall::kit

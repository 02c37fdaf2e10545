/*
 * Converts the attribution record to and from its stored JSON, and derives the state that others
 * see from its flags. The current answer keeps its own state, while View lays organicFinal and
 * timedOut over it. Loading copes with older layouts: missing fields get defaults, answers that
 * came from the server are left out, and a single campaign flag is assigned to one of the two
 * newer ones.
 */
#include "kit/attribution/attribution_record.h"

namespace mall::kit {
namespace {

constexpr int kFormatVersion = 1;

// Source and FirstPaid are not packed: Unpack marks the source as Cache, and View attaches the
// record's first paid answer.
Json Pack(const AttributionInfo& info) {
    return Json::Object{{"n", info.Network},         {"c", info.Campaign},     {"a", info.Adgroup},
                        {"cr", info.Creative},       {"t", info.TrackerToken}, {"s", static_cast<int>(info.State)},
                        {"at", info.ResolvedAtUnix}, {"d", info.DelaySeconds}};
}

AttributionInfo Unpack(const Json& entry) {
    AttributionInfo info{.Network = entry["n"].AsString(),
                         .Campaign = entry["c"].AsString(),
                         .Adgroup = entry["a"].AsString(),
                         .Creative = entry["cr"].AsString(),
                         .TrackerToken = entry["t"].AsString(),
                         .State = static_cast<AttributionState>(entry["s"].AsInt()),
                         .Source = AttributionSource::Cache,
                         .ResolvedAtUnix = entry["at"].AsDouble(),
                         .DelaySeconds = entry["d"].AsDouble(-1)};
    // These two are views of an answer, and the record's flags say when they apply.
    if (info.State == AttributionState::OrganicFinal || info.State == AttributionState::TimedOut) {
        // A stored OrganicFinal for the network "Organic" comes back as Organic, and View makes it
        // final again if the record's flag is set.
        info.State = AttributionInfo::Classify(info.Network);
    }
    return info;
}

// Either marked as the server's, or an unmarked copy of the server's answer.
bool IsServerEntry(const Json& stored, std::string_view key) {
    const Json& entry = stored[key];
    const Json& server = stored["srv"];
    if (entry["sv"].AsBool()) return true;
    // An unmarked copy must match the server's network, campaign and state and have no ad group.
    // Without a server entry this test is false.
    return entry.IsObject() && server.IsObject() && entry["n"].AsString() == server["n"].AsString() &&
           entry["c"].AsString() == server["c"].AsString() && entry["a"].AsString().empty() &&
           entry["s"].AsInt() == server["s"].AsInt();
}

void ReadAnswers(const Json& stored, AttributionRecord& record) {
    if (stored["cur"].IsObject() && !IsServerEntry(stored, "cur")) record.current = Unpack(stored["cur"]);

    // A record with no first paid entry also passes here; firstPaid then stays null, but its late
    // flag is still read.
    if (!IsServerEntry(stored, "fp")) {
        if (stored["fp"].IsObject()) record.firstPaid = std::make_shared<AttributionInfo>(Unpack(stored["fp"]));
        record.firstPaidLate = stored["fpl"].AsBool();
    } else if (record.current.State == AttributionState::Paid) {
        // The stored first paid answer was the server's, so the record's own paid answer takes its
        // place. The late flag is not read, since it belonged to the entry left out.
        record.firstPaid = std::make_shared<AttributionInfo>(record.current);
    }
}

// Older records have one flag for both events.
void ReadCampaignReady(const Json& stored, AttributionRecord& record) {
    record.campaignReadyPending = stored["crp"].AsBool();
    // Either newer key is enough to make the old flag count for nothing.
    if (stored.Has("crlo") || stored.Has("crlp")) {
        record.campaignReadyOrganicLogged = stored["crlo"].AsBool();
        record.campaignReadyPaidLogged = stored["crlp"].AsBool();
    } else if (record.ExperimentState() == AttributionState::Paid) {
        record.campaignReadyPaidLogged = stored["crl"].AsBool();
    } else {
        record.campaignReadyOrganicLogged = stored["crl"].AsBool();
    }
}

}  // namespace

AttributionInfo AttributionRecord::View() const {
    AttributionState state = current.State;
    // Each flag acts on its own kind of state only, so a paid answer that arrives after a timeout
    // shows as Paid even while timedOut is still set.
    if (organicFinal && IsOrganicLike(state)) state = AttributionState::OrganicFinal;
    if (timedOut && state == AttributionState::Pending) state = AttributionState::TimedOut;
    return current.With(state, current.Source, firstPaid);
}

AttributionState AttributionRecord::ExperimentState() const {
    // Once a paid answer is on record the result stays Paid, even if the current answer later
    // turns organic.
    return firstPaid ? AttributionState::Paid : View().State;
}

Json AttributionRecord::ToJson() const {
    // The combined "crl" is written beside the two newer flags, so code that knows only the single
    // flag can still read the record.
    return Json::Object{{"v", kFormatVersion},
                        {"cur", Pack(current)},
                        {"fp", firstPaid ? Pack(*firstPaid) : Json()},
                        {"first", firstLaunchUnix},
                        {"itk", installTimeKnown},
                        {"sess", adjustSessions},
                        {"to", timedOut},
                        {"fin", organicFinal},
                        {"fpl", firstPaidLate},
                        {"rl", resolvedLogged},
                        {"crl", campaignReadyOrganicLogged || campaignReadyPaidLogged},
                        {"crlo", campaignReadyOrganicLogged},
                        {"crlp", campaignReadyPaidLogged},
                        {"crp", campaignReadyPending}};
}

AttributionRecord AttributionRecord::FromJson(const Json& stored, double now) {
    // Without a stored first launch, the time passed in stands for it.
    AttributionRecord record{.firstLaunchUnix = stored["first"].AsDouble(now),
                             .installTimeKnown = stored["itk"].AsBool(true),
                             .adjustSessions = stored["sess"].AsInt(),
                             .timedOut = stored["to"].AsBool(),
                             .organicFinal = stored["fin"].AsBool(),
                             .resolvedLogged = stored["rl"].AsBool()};
    // The answers come first, because ReadCampaignReady asks ExperimentState, which depends on
    // both current and firstPaid.
    ReadAnswers(stored, record);
    ReadCampaignReady(stored, record);
    return record;
}

bool AttributionRecord::HoldsServerAnswer(const Json& stored) {
    // Has to be asked of the stored JSON, since FromJson leaves these entries out and the loaded
    // record no longer shows them.
    return stored["srv"].IsObject() || IsServerEntry(stored, "cur") || IsServerEntry(stored, "fp");
}

}  // namespace mall::kit

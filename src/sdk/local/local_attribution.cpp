// Attributes the install as the profile says (attribution.network, .campaign, .adgroup, .creative), organic by default.
// Scripted calls: attribution.session and attribution.answer follow Start; attribution.query and attribution.adid
// answer from what those two have left on the device.
#include <utility>

#include "engine/text/enum_names.h"
#include "engine/text/json.h"
#include "sdk/attribution.h"
#include "sdk/journal.h"
#include "sdk/local/answers.h"
#include "sdk/local/memory.h"
#include "sdk/profile.h"

namespace mall::sdk {
namespace {

constexpr const char* kService = "attribution";
constexpr const char* kAdidKey = "attribution.adid";
constexpr const char* kAnswerKey = "attribution.answer";

// Read anew for each attribution, so a changed profile shows up at the next Start as a changed
// answer.
AttributionAnswer ProfileAnswer() {
    const Profile& profile = CurrentProfile();
    return {.network = profile.Text("attribution.network", "Organic"),
            .campaign = profile.Text("attribution.campaign"),
            .adgroup = profile.Text("attribution.adgroup"),
            .creative = profile.Text("attribution.creative")};
}

// Text that does not parse counts as no answer at all, so the next attribution is treated as a
// first one.
std::optional<AttributionAnswer> RecallAnswer() {
    const std::optional<Json> stored = Json::Parse(Recall(kAnswerKey).value_or(""));
    if (!stored) return std::nullopt;
    return AttributionAnswer{.network = (*stored)["network"].AsString(),
                             .campaign = (*stored)["campaign"].AsString(),
                             .adgroup = (*stored)["adgroup"].AsString(),
                             .creative = (*stored)["creative"].AsString()};
}

void RememberAnswer(const AttributionAnswer& answer) {
    // These keys must match the ones RecallAnswer reads. If one differed, a stored answer would no
    // longer equal the profile's, and onAttributionChanged would run after every Start.
    const Json stored = Json::Object{{"network", answer.network},
                                     {"campaign", answer.campaign},
                                     {"adgroup", answer.adgroup},
                                     {"creative", answer.creative}};
    Remember(kAnswerKey, stored.Dump());
}

class LocalAttribution final : public IAttribution {
public:
    void Start(AttributionSetup setup) override {
        // Stored before the calls are made, because both answers take their callbacks from here.
        setup_ = std::move(setup);
        Record(kService, "start", EnumName(setup_.environment));
        // Session and attribution are scripted apart and neither waits for the other. With
        // attribution.session.delay at 2 and attribution.answer.delay at 1, the attribution is
        // reported a second before the session.
        AnswerOverNetwork("attribution.session", [this](const Failure& failure) {
            if (!failure) OpenSession();
        });
        AnswerOverNetwork("attribution.answer", [this](const Failure& failure) {
            if (!failure) Attribute();
        });
    }

    void GetAttribution(std::function<void(const std::optional<AttributionAnswer>&)> onAnswer) override {
        // Works offline, since it only reads the device, and it reads when the answer is due: an
        // attribution that lands during the delay is included. An empty result can mean a failed
        // query or an install not attributed yet.
        Answer("attribution.query",
               [onAnswer](const Failure& failure) { onAnswer(failure ? std::nullopt : RecallAnswer()); });
    }

    void GetAdid(std::function<void(const std::string&)> onAnswer) override {
        // Only recalls the id, so before the first successful session the answer is an empty text,
        // the same as after a failure.
        Answer("attribution.adid",
               [onAnswer](const Failure& failure) { onAnswer(failure ? "" : Recall(kAdidKey).value_or("")); });
    }

    // The token stays out of the journal.
    void TrackEvent(const std::string& token, const CallbackParameters& parameters) override {
        Fields fields;
        for (const auto& [key, value] : parameters) fields.push_back({key, value});
        Record(kService, "event", {}, std::move(fields));
    }

    void TrackAdRevenue(const AttributedRevenue& revenue) override {
        Record(kService, "ad_revenue", revenue.source,
               {{"amount", revenue.amount},
                {"currency", revenue.currency},
                {"network", revenue.network},
                {"unit", revenue.unit},
                {"placement", revenue.placement}});
    }

    void AddGlobalCallbackParameter(const std::string& key, const std::string& value) override {
        Record(kService, "global_parameter", key, {{"value", value}});
    }

private:
    void OpenSession() const {
        // The id is asked for even when nobody listens for the session, since GetAdid depends on
        // it having been stored.
        const std::string adid = StableId(kAdidKey);
        if (setup_.onSessionSuccess) setup_.onSessionSuccess(adid);
    }

    // Reports only a change. On a new device nothing is stored, which equals no answer, so the
    // first one is stored and reported. The next run with the same profile finds an equal answer
    // and stays silent; a new campaign in the profile is reported again.
    void Attribute() const {
        const AttributionAnswer answer = ProfileAnswer();
        if (answer == RecallAnswer()) return;
        // Stored before the callback and whether or not there is one, so later queries see this
        // answer in either case.
        RememberAnswer(answer);
        if (setup_.onAttributionChanged) setup_.onAttributionChanged(answer);
    }

    AttributionSetup setup_;
};

}  // namespace

std::unique_ptr<IAttribution> IAttribution::CreateLocal() { return std::make_unique<LocalAttribution>(); }

}  // namespace mall::sdk

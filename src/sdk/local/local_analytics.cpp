// Stand-ins for the services that only listen: both kinds of analytics, and the social network.
#include <utility>

#include "engine/text/format.h"
#include "sdk/analytics.h"
#include "sdk/journal.h"
#include "sdk/local/answers.h"
#include "sdk/local/memory.h"
#include "sdk/profile.h"
#include "sdk/social_network.h"

namespace mall::sdk {
namespace {

// Journals each call at once; only the instance id has to be answered, and so goes through the
// script.
class LocalEventAnalytics final : public IEventAnalytics {
public:
    void SetCollectionEnabled(bool enabled) override { Record(kName, "collection", enabled ? "on" : "off"); }

    void LogEvent(const std::string& name, const Fields& parameters) override {
        Record(kName, "event", name, parameters);
    }

    void SetUserProperty(const std::string& name, const std::string& value) override {
        Record(kName, "property", name, {{"value", value}});
    }

    void GetAppInstanceId(std::function<void(std::string, Failure)> done) override {
        // A failure delivers an empty id together with the reason, so the receiver should look at
        // the failure before it uses the id. StableId is asked only when the answer succeeds.
        Answer("analytics.instanceId",
               [done](const Failure& failure) { done(failure ? "" : StableId("analytics.instanceId"), failure); });
    }

private:
    static constexpr auto kName = "analytics";
};

class LocalGameAnalytics final : public IGameAnalytics {
public:
    void Initialize() override { Record(kName, "initialize"); }

    void Design(const std::string& name, std::optional<float> value) override {
        // A missing value leaves the field out instead of writing 0, so the journal can tell an
        // event without a value from one whose value is 0.
        Record(kName, "design", name, value ? Fields{{"value", *value}} : Fields{});
    }

    // The three levels are journaled even when they are empty, always in this order. The score
    // comes last and only if the event has one, so a score of 0 stays visible as such.
    void Progression(const ProgressionEvent& event) override {
        Fields fields = {{"first", event.first}, {"second", event.second}, {"third", event.third}};
        if (event.score) fields.push_back({"score", *event.score});
        Record(kName, "progression", EnumName(event.status), std::move(fields));
    }

    void Business(const BusinessEvent& event) override {
        Record(kName, "business", event.itemId,
               {{"currency", event.currency},
                {"cents", event.cents},
                {"itemType", event.itemType},
                {"cartType", event.cartType}});
    }

private:
    static constexpr auto kName = "gameAnalytics";
};

// Keeps one piece of state, whether it has started, which can be true before Init is ever called.
// Everything else goes straight to the journal.
class LocalSocialNetwork final : public ISocialNetwork {
public:
    void Configure(const SocialAppSettings& settings) override { Record(kName, "configure", settings.appLabel); }

    // It has no screens of its own, so it never covers the game.
    void Init(std::function<void()> onComplete, std::function<void(bool)>) override {
        Record(kName, "initialize");
        // onComplete runs after a failure too and is told nothing of it, so the caller has to ask
        // IsInitialized. That works because the flag is set first. A scripted failure also turns
        // the flag off again when the network had started by itself.
        Answer("social.init", [this, onComplete](const Failure& failure) {
            initialized_ = !failure;
            onComplete();
        });
    }

    bool IsInitialized() const override { return initialized_; }
    void ActivateApp() override { Record(kName, "activate"); }

    void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Fields& parameters) override {
        // Copied because the caller's fields are const; the sum is then added at the end as an
        // ordinary field, and only when there is one.
        Fields fields = parameters;
        if (valueToSum) fields.push_back({"valueToSum", *valueToSum});
        Record(kName, "event", name, std::move(fields));
    }

    void SetDataProcessingOptions(const std::vector<std::string>& options) override {
        // The journal gets one text for the whole list: the options A and B are written as "A,B".
        Record(kName, "dataProcessing", Join(",", options));
    }

private:
    static constexpr auto kName = "social";

    // Read once, when the object is made. A later change of the profile does not reach it; only an
    // answer to Init does.
    bool initialized_ = CurrentProfile().Flag("social.startsByItself");
};

}  // namespace

std::unique_ptr<IEventAnalytics> IEventAnalytics::CreateLocal() { return std::make_unique<LocalEventAnalytics>(); }
std::unique_ptr<IGameAnalytics> IGameAnalytics::CreateLocal() { return std::make_unique<LocalGameAnalytics>(); }
std::unique_ptr<ISocialNetwork> ISocialNetwork::CreateLocal() { return std::make_unique<LocalSocialNetwork>(); }

}  // namespace mall::sdk

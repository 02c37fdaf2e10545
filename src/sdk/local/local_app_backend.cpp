// Stand-ins for the app backend and the network. The "server" of remote values is remote-values.json of the
// configuration folder, read anew by every fetch.
#include <map>
#include <utility>

#include "engine/storage/text_assets.h"
#include "engine/text/json.h"
#include "sdk/app_backend.h"
#include "sdk/journal.h"
#include "sdk/local/answers.h"
#include "sdk/local/memory.h"
#include "sdk/network.h"
#include "sdk/profile.h"

namespace mall::sdk {
namespace {

class LocalAppBackend final : public IAppBackend {
public:
    void CheckDependencies(Completion done) override { Answer("backend.check", std::move(done)); }
};

class LocalRemoteValues final : public IRemoteValues {
public:
    LocalRemoteValues() { Adopt(Json::Parse(Recall(kActiveKey).value_or("{}")).value_or(Json())); }

    void Fetch(Completion done) override {
        Record(kName, "fetch");
        AnswerOverNetwork("remote.fetch", [this, done](const Failure& failure) {
            status_ = !failure && Download() ? FetchStatus::Success : FetchStatus::Failure;
            done(failure);
        });
    }

    FetchStatus LastFetchStatus() const override { return status_; }

    void Activate(Completion done) override {
        Answer("remote.activate", [this, done](const Failure& failure) {
            if (!failure && fetched_.IsObject()) {
                Adopt(fetched_);
                Remember(kActiveKey, fetched_.Dump());
                Record(kName, "activate");
            }
            done(failure);
        });
    }

    const std::string* GetValue(std::string_view key) const override {
        const auto value = active_.find(key);
        return value == active_.end() ? nullptr : &value->second;
    }

private:
    static constexpr auto kName = "remote";
    static constexpr auto kActiveKey = "remote.active";

    bool Download() {
        const std::optional<Json> values = Json::Parse(TextAssets::LoadConfig("remote-values.json").value_or("{}"));
        if (!values || !values->IsObject()) return false;
        fetched_ = *values;
        return true;
    }

    // The service knows only texts. Anything else in the file stands for its JSON, which spares the quoting.
    void Adopt(const Json& values) {
        active_.clear();
        for (const auto& [key, value] : values.Members()) active_[key] = value.AsString(value.Dump());
    }

    FetchStatus status_ = FetchStatus::Pending;
    Json fetched_;
    std::map<std::string, std::string, std::less<>> active_;
};

class LocalNetwork final : public INetwork {
public:
    bool IsReachable() const override { return IsOnline(); }

    void Probe(const std::string& url, float timeoutSeconds, Completion done) override {
        Record("network", "probe", url);
        const auto once = [waiting = std::make_shared<Completion>(std::move(done))](const Failure& failure) {
            if (const Completion answer = std::exchange(*waiting, nullptr)) answer(failure);
        };
        AnswerOverNetwork("network.probe", once);
        Later(timeoutSeconds, [once] { once("Request timeout"); });
    }
};

}  // namespace

std::unique_ptr<IAppBackend> IAppBackend::CreateLocal() { return std::make_unique<LocalAppBackend>(); }
std::unique_ptr<IRemoteValues> IRemoteValues::CreateLocal() { return std::make_unique<LocalRemoteValues>(); }
std::unique_ptr<INetwork> INetwork::CreateLocal() { return std::make_unique<LocalNetwork>(); }

}  // namespace mall::sdk

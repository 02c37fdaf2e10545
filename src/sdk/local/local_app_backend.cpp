// Stand-ins for the app backend and the network. The "server" of remote values is remote-values.json of the
// configuration folder, read anew by every fetch. A value in it that is no text (a byte that is not UTF-8, half a
// surrogate pair) reads with U+FFFD in its place, and the others as they are; a file that is not JSON, or not an
// object, is a failed fetch, with the reason.
#include <map>
#include <utility>
#include <vector>

#include <fmt/ranges.h>

#include "engine/log.h"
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
            problem_ = failure ? std::nullopt : Download();
            status_ = !failure && !problem_ ? FetchStatus::Success : FetchStatus::Failure;
            done(failure);
        });
    }

    FetchStatus LastFetchStatus() const override { return status_; }
    Failure LastFetchProblem() const override { return problem_; }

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
    static constexpr std::string_view kServed = "remote-values.json";

    // Why the values cannot be used, if they cannot.
    Failure Download() {
        std::string error;
        std::vector<int> mended;
        std::string text;
        try {
            text = TextAssets::LoadConfig(kServed).value_or("{}");
        } catch (const UnreadableFile& unreadable) {
            return unreadable.what();
        }
        const std::optional<Json> values = Json::ParseMending(text, mended, &error);
        if (!values) return fmt::format("{} is not JSON: {}", kServed, error);
        if (!values->IsObject()) return fmt::format("{} holds {}, not an object of values", kServed, KindOf(*values));
        if (!mended.empty()) {
            Log::Warning("{}, line {}: a byte or an escape that is no character is read as U+FFFD", kServed,
                         fmt::to_string(fmt::join(mended, ", ")));
        }
        fetched_ = *values;
        return std::nullopt;
    }

    static std::string_view KindOf(const Json& json) {
        if (json.IsNull()) return "null";
        if (json.IsArray()) return "an array";
        if (json.IsString()) return "a text";
        if (json.IsBool()) return "a truth value";
        return "a number";
    }

    // The service knows only texts. Anything else in the file stands for its JSON, which spares the quoting.
    void Adopt(const Json& values) {
        active_.clear();
        for (const auto& [key, value] : values.Members()) active_[key] = value.AsString(value.Dump());
    }

    FetchStatus status_ = FetchStatus::Pending;
    Failure problem_;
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

// Remote config over the app backend. It fetches once at start-up, and after that only when asked.
#pragma once

#include <optional>
#include <set>
#include <vector>

#include "kit/remote_config/remote_config_fetch_queue.h"
#include "kit/remote_config/remote_config_service.h"
#include "sdk/services.h"

namespace mall::kit {

class FirebaseRemoteConfigService final : public IRemoteConfigService, public IRemoteConfigFetchTiming {
public:
    FirebaseRemoteConfigService();

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    std::string_view ServiceName() const override { return "FirebaseRemoteConfig"; }

    void RegisterDefaults(const RemoteDefaults& defaults) override;
    void FetchConfig(std::function<void(bool)> onComplete) override;

    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const override;
    bool GetBool(const std::string& key, bool defaultValue) const override;
    double GetDouble(const std::string& key, double defaultValue) const override;

    bool IsFetched() const override { return fetched_; }
    bool HasFetchFailed() const override { return fetchFailed_; }
    std::int64_t LastFetchMs() const override { return lastFetchMs_; }

private:
    using Callback = RemoteConfigFetchQueue::Callback;

    void OnBackendChecked(bool ready);
    void ReleaseGatedFetch();
    void FetchIfBackendReady(Callback onComplete, bool ready);

    void FetchAndActivateOnce(Callback done);
    void OnFetched(double startTime, Callback done, const sdk::Failure& failure);
    void OnActivated(double startTime, Callback done, const sdk::Failure& failure);
    void Fail(const Callback& done);

    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    template <class T>
    std::optional<T> RegisteredDefault(const std::string& key) const;

    RemoteDefaults gameDefaults_;
    RemoteConfigFetchQueue queue_;
    // Engaged while attribution holds back the first fetch: the requests that this fetch will answer.
    std::optional<std::vector<Callback>> gatedCallbacks_;
    std::int64_t lastFetchMs_ = -1;
    bool initialized_ = false;
    bool readyToFetch_ = false;
    bool fetched_ = false;
    bool fetchFailed_ = false;

    // Getters run in the game's loops, so each key is complained about once.
    mutable std::set<std::string> wrongTypeKeys_;
    mutable std::set<std::string> badDefaultKeys_;
};

}  // namespace mall::kit

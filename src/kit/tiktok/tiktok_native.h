// The bridge to the TikTok SDK. Any of its calls may throw.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace mall::kit {

struct TikTokEventNames {
    static constexpr auto kAchieveLevel = "AchieveLevel";
    static constexpr auto kCompleteTutorial = "CompleteTutorial";
    static constexpr auto kImpressionLevelAdRevenue = "ImpressionLevelAdRevenue";
};

struct TikTokInitArgs {
    std::string appSecret;
    std::string appId;
    std::string tikTokAppId;
    bool debug = false;
    bool skanSupport = false;

    bool HasAllIds() const;
};

class ITikTokNative {
public:
    virtual ~ITikTokNative() = default;

    virtual void Initialize(const TikTokInitArgs& args) = 0;
    virtual void TrackStandard(const std::string& eventName) = 0;
    virtual void TrackAdRevenue(const std::string& adRevenueJson, const std::string& eventId) = 0;
};

// Stands in where there is no bridge: each call becomes a debug line and a journal entry.
class LoggingTikTokNative final : public ITikTokNative {
public:
    explicit LoggingTikTokNative(std::string label) : label_(std::move(label)) {}

    void Initialize(const TikTokInitArgs& args) override;
    void TrackStandard(const std::string& eventName) override;
    void TrackAdRevenue(const std::string& adRevenueJson, const std::string& eventId) override;

private:
    void Describe(const std::string& call) const;

    std::string label_;
};

struct TikTokNativeFactory {
    static std::unique_ptr<ITikTokNative> Create();
};

}  // namespace mall::kit

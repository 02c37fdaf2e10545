// The app events of the first social network.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/fields.h"
#include "sdk/services.h"

namespace mall::sdk {

struct SocialAppSettings {
    std::string appId;
    std::string appLabel;
    std::string clientToken;
};

class ISocialNetwork : public Service {
public:
    static std::unique_ptr<ISocialNetwork> CreateLocal();

    virtual void Configure(const SocialAppSettings& settings) = 0;

    // onComplete also follows a failed start: IsInitialized tells which it was. onGameShown reports false while a
    // screen of the network covers the game.
    virtual void Init(std::function<void()> onComplete, std::function<void(bool)> onGameShown) = 0;
    virtual bool IsInitialized() const = 0;

    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum, const Fields& parameters) = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
};

}  // namespace mall::sdk

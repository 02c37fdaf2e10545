// The consent platform, and the store in which it leaves the privacy strings for others to read.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/services.h"

namespace mall::sdk {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

struct ConsentError {
    int code = 0;
    std::string message;
};

// Status and answer last across launches.
class IConsent : public Service {
public:
    using Done = std::function<void(std::optional<ConsentError>)>;
    using OnScreen = std::function<void()>;

    static std::unique_ptr<IConsent> CreateLocal();

    virtual void Update(bool underAgeOfConsent, Done done) = 0;
    virtual bool IsFormAvailable() const = 0;
    virtual void LoadForm(Done done) = 0;
    // Shows the form loaded last. onScreen is called once the form is up and waiting for the player, done when it is
    // dismissed. Callers always give both.
    virtual void ShowForm(OnScreen onScreen, Done done) = 0;

    virtual ConsentStatus Status() const = 0;
    virtual bool CanRequestAds() const = 0;
    // What the Additional Consent string says of one ad provider, when there is such a string.
    virtual std::optional<bool> AdditionalConsent(int providerId) const = 0;
};

class IPrivacyStore : public Service {
public:
    static std::unique_ptr<IPrivacyStore> CreateLocal();

    virtual bool Contains(std::string_view key) const = 0;
    // None for a key that is absent or holds an integer.
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual int GetInt(std::string_view key, int fallback) const = 0;
};

}  // namespace mall::sdk

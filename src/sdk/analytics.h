// The two analytics services.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/fields.h"
#include "sdk/services.h"

namespace mall::sdk {

// The app backend's analytics: named events with parameters, and user properties.
class IEventAnalytics : public Service {
public:
    static std::unique_ptr<IEventAnalytics> CreateLocal();

    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const Fields& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;

    // The id is the same for the whole install, and empty after a failure.
    virtual void GetAppInstanceId(std::function<void(std::string id, Failure failure)> done) = 0;
};

enum class ProgressionStatus { Start, Complete, Fail };

struct ProgressionEvent {
    ProgressionStatus status = ProgressionStatus::Start;
    std::string first;
    std::string second;
    std::string third;
    std::optional<int> score;
};

struct BusinessEvent {
    std::string currency;
    int cents = 0;
    std::string itemType;
    std::string itemId;
    std::string cartType;
};

// Design, progression and business events. It takes them before Initialize too.
class IGameAnalytics : public Service {
public:
    static std::unique_ptr<IGameAnalytics> CreateLocal();

    virtual void Initialize() = 0;
    virtual void Design(const std::string& name, std::optional<float> value) = 0;
    virtual void Progression(const ProgressionEvent& event) = 0;
    virtual void Business(const BusinessEvent& event) = 0;
};

}  // namespace mall::sdk

// The facts about install and device that go into the segment client's requests.
#pragma once

#include <string>
#include <string_view>

namespace mall::kit {

// An empty text means "not available". The two ids arrive late, so callers poll; reading is cheap.
class ISegmentEnvironment {
public:
    virtual ~ISegmentEnvironment() = default;

    virtual std::string Adid() = 0;
    virtual std::string AppInstanceId() = 0;
    virtual std::string Platform() = 0;  // "ios" or "android"
    virtual std::string AppVersion() = 0;
    virtual std::string OsVersion() = 0;
    virtual std::string AttStatus() = 0;
    virtual std::string AppCheckToken() = 0;
};

class DeviceSegmentEnvironment final : public ISegmentEnvironment {
public:
    // The one of this run.
    static DeviceSegmentEnvironment& Instance();
    // "Android OS 14 / API-34" gives "14".
    static std::string ExtractOsVersion(std::string_view description);

    std::string Adid() override;
    std::string AppInstanceId() override;
    std::string Platform() override;
    std::string AppVersion() override;
    std::string OsVersion() override;
    std::string AttStatus() override { return {}; }
    std::string AppCheckToken() override { return {}; }

private:
    void RequestInstanceId();

    std::string instanceId_;
    bool instanceIdRequested_ = false;
};

}  // namespace mall::kit

// The phone itself: its facts, its vibration motor, and the system's clipboard, browser, share sheet and review prompt.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "sdk/services.h"

namespace mall::sdk {

// The platform and the version are among the application's settings.
struct DeviceFacts {
    std::string operatingSystem;
    std::string model;
    int memoryMb = 0;
    int processorCount = 0;
    std::string graphicsDeviceName;
};

class IDevice : public Service {
public:
    static std::unique_ptr<IDevice> CreateLocal();

    virtual DeviceFacts Facts() const = 0;
    // The same for the whole install.
    virtual std::string UniqueId() const = 0;
};

enum class HapticPreset { Selection, Success, Failure, LightImpact, MediumImpact, SoftImpact };

class IHaptics : public Service {
public:
    static std::unique_ptr<IHaptics> CreateLocal();

    virtual void SetOutputLevel(float level) = 0;
    virtual void PlayPreset(HapticPreset preset) = 0;
    virtual void PlayConstant(float amplitude, float frequency, float seconds) = 0;
};

class IClipboard : public Service {
public:
    static std::unique_ptr<IClipboard> CreateLocal();

    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
};

class IBrowser : public Service {
public:
    static std::unique_ptr<IBrowser> CreateLocal();

    virtual void Open(const std::string& url) = 0;
};

class IShareSheet : public Service {
public:
    static std::unique_ptr<IShareSheet> CreateLocal();

    // An empty path shares nothing.
    virtual void ShareFile(const std::filesystem::path& file) = 0;
};

// A failure is the name of the store's error code. Whether a launched flow shows anything is up to the store.
class IStoreReview : public Service {
public:
    static std::unique_ptr<IStoreReview> CreateLocal();

    virtual void RequestFlow(Completion done) = 0;
    virtual void LaunchFlow(Completion done) = 0;
};

}  // namespace mall::sdk

// The kit's remote-config contract.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "engine/event.h"
#include "kit/runtime/zav_service.h"

namespace mall::kit {

using RemoteDefault = std::variant<std::monostate, std::string, bool, std::uint8_t, std::int16_t, std::int32_t,
                                   std::int64_t, float, double>;
using RemoteDefaults = std::map<std::string, RemoteDefault, std::less<>>;

class IRemoteConfigService : public IZavService {
public:
    static constexpr std::string_view kInterfaceName = "IRemoteConfigService";

    // A registered default of a fitting type takes the place of the one a getter is given.
    virtual void RegisterDefaults(const RemoteDefaults& defaults) = 0;

    // Fetches and activates. The callback may be empty.
    virtual void FetchConfig(std::function<void(bool ok)> onComplete) = 0;

    // The default answers for a key that the server never sent, and for a text that does not read as the type.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) const = 0;
    virtual std::int64_t GetLong(const std::string& key, std::int64_t defaultValue) const = 0;
    virtual bool GetBool(const std::string& key, bool defaultValue) const = 0;
    virtual double GetDouble(const std::string& key, double defaultValue) const = 0;

    // Some fetch of this run has been activated.
    virtual bool IsFetched() const = 0;
    // The latest attempt failed.
    virtual bool HasFetchFailed() const = 0;

    Event<> OnConfigFetched;
    Event<> OnConfigFetchFailed;
};

class IRemoteConfigFetchTiming {
public:
    virtual ~IRemoteConfigFetchTiming() = default;

    // How long the last fetch and its activation took; -1 before the first.
    virtual std::int64_t LastFetchMs() const = 0;
};

}  // namespace mall::kit

// The game's one door to remote values. It works without the kit, before the first fetch and offline: every read then
// gives its default. Main thread only.
//
// Live reads follow every fetch. Frozen reads are for what shapes a session's economy, which must not shift under the
// player: they follow the live value until the first successful fetch, and keep that fetch's value for the whole run.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/ref.h"

namespace mall {

namespace kit {
class IRemoteConfigService;
}

struct VezoRazuvuDurezi {
    // Null until the kit has started, and when it has no remote values.
    static kit::IRemoteConfigService* Service();
    // A fetch has succeeded in this run.
    static bool IsReady();

    // With the default from the game's table; false, 0 or "" for a key that it does not list with this type.
    static bool GetBool(const std::string& key);
    static std::int64_t GetLong(const std::string& key);
    static std::string GetString(const std::string& key);

    // The game's own default, whatever the server says.
    static std::int64_t DefaultLong(const std::string& key);

    static bool GetBool(const std::string& key, bool fallback);
    static std::int64_t GetLong(const std::string& key, std::int64_t fallback);
    static std::string GetString(const std::string& key, const std::string& fallback);
    static double GetDouble(const std::string& key, double fallback);

    static bool GetBoolFrozen(const std::string& key);
    static std::int64_t GetLongFrozen(const std::string& key);
    static std::string GetStringFrozen(const std::string& key);

    // Called at every successful fetch, and at once if there has been one or there is no service to wait for.
    static void AddReadyListener(Ref<Object> owner, const std::function<void()>& listener);
    // Removes all of that owner's listeners.
    static void RemoveReadyListener(Ref<Object> owner);

    // Without a service nothing happens, and the callback is not called.
    static void Refetch(std::function<void(bool succeeded)> onComplete);

    // Once, right after the kit has started.
    static void FreezeSessionOnFirstFetch();
    static bool IsSessionFrozen();
};

}  // namespace mall

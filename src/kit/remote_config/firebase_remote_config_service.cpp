/*
 * Fetches remote values, activates them, and answers the getters from them or from defaults.
 * Initialize waits for the backend check, then makes the first fetch, which an attribution tracker
 * may hold back while requests collect in gatedCallbacks_. From there each fetch passes through
 * queue_ to OnFetched and OnActivated, and ends in either done(true) or Fail. The getters share
 * one template, Get, which picks a Reading by the type of the default.
 */
#include "kit/remote_config/firebase_remote_config_service.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "engine/time.h"
#include "kit/attribution/attribution_tracker.h"
#include "kit/remote_config/firebase_initializer.h"
#include "kit/runtime/kit_log.h"
#include "sdk/app_backend.h"

namespace mall::kit {
namespace {

// In the order of RemoteDefault's alternatives.
constexpr std::array<std::string_view, std::variant_size_v<RemoteDefault>> kDefaultTypeNames = {
    "null", "String", "Boolean", "Byte", "Int16", "Int32", "Int64", "Single", "Double"};

// The held value as a T, if it is one of the accepted types.
template <class T, class... Accepted>
std::optional<T> Widen(const RemoteDefault& value) {
    // Goes by the type the variant holds, not by its value: an Int32 of 7 serves GetDouble as 7.0,
    // but a Double of 7.0 does not serve GetLong. The cast is compiled only for accepted types,
    // since a string, for one, has no cast to a number.
    return std::visit(
        []<class Held>(const Held& held) -> std::optional<T> {
            if constexpr ((std::same_as<Held, Accepted> || ...)) return static_cast<T>(held);
            return std::nullopt;
        },
        value);
}

// Compares whole words without regard to case: "ON" gives true, while "2" gives nothing, which
// sends Get to its default.
std::optional<bool> ParseFlag(std::string_view text) {
    constexpr std::array<std::string_view, 6> kYes = {"1", "true", "t", "yes", "y", "on"};
    constexpr std::array<std::string_view, 7> kNo = {"0", "false", "f", "no", "n", "off", ""};
    const auto matches = [text](std::string_view word) { return EqualsIgnoreCase(text, word); };
    if (std::ranges::any_of(kYes, matches)) return true;
    if (std::ranges::any_of(kNo, matches)) return false;
    return std::nullopt;
}

// What each getter makes of a remote text and of a registered default.
template <class T>
struct Reading;

// Any text reads as a string, so once the server has sent a key, GetString never falls back.
template <>
struct Reading<std::string> {
    static constexpr auto kWord = "string";
    static constexpr auto FromDefault = Widen<std::string, std::string>;
    static std::optional<std::string> FromText(const std::string& text) { return text; }
};

template <>
struct Reading<std::int64_t> {
    static constexpr auto kWord = "long";
    static constexpr auto FromDefault = Widen<std::int64_t, std::int64_t, std::int32_t, std::int16_t, std::uint8_t>;
    static constexpr auto FromText = ParseLong;
};

template <>
struct Reading<bool> {
    static constexpr auto kWord = "bool";
    static constexpr auto FromDefault = Widen<bool, bool>;
    static constexpr auto FromText = ParseFlag;
};

template <>
struct Reading<double> {
    static constexpr auto kWord = "double";
    // An Int64 beyond 2^53 may be rounded by the cast to double.
    static constexpr auto FromDefault = Widen<double, double, float, std::int64_t, std::int32_t>;
    static std::optional<double> FromText(const std::string& text) { return ParseDouble(text); }
};

}  // namespace

// The lambda keeps this, so a copied or moved service would have a queue that still fetches
// through the old object.
FirebaseRemoteConfigService::FirebaseRemoteConfigService()
    : queue_([this](Callback done) { FetchAndActivateOnce(std::move(done)); }) {}

void FirebaseRemoteConfigService::Initialize() {
    if (std::exchange(initialized_, true)) return;
    FirebaseInitializer::WhenReady(WhileAlive(this, &FirebaseRemoteConfigService::OnBackendChecked));
}

void FirebaseRemoteConfigService::OnBackendChecked(bool ready) {
    if (!ready) {
        KitLog::Error("Firebase not available for Remote Config");
        // No request is waiting here, but the failure is still recorded and announced, so that a
        // RemoteConfigLatch on this service settles.
        return Fail(nullptr);
    }
    KitLog::Info("Firebase ready, initializing Remote Config...");
    // Must be set before the first fetch is asked for, as FetchIfBackendReady turns requests away
    // until then.
    readyToFetch_ = true;

    AttributionTracker* tracker = AttributionTracker::Shared();
    if (!tracker) return FetchConfig(nullptr);
    // Engaged before the tracker is called, so that a release inside that call finds the list and
    // does not return early.
    gatedCallbacks_.emplace();
    tracker->GateFirstFetch(WhileAlive(this, &FirebaseRemoteConfigService::ReleaseGatedFetch));
}

void FirebaseRemoteConfigService::ReleaseGatedFetch() {
    // A second release finds the list gone and does nothing.
    if (!gatedCallbacks_) return;
    // The exchange disengages the list while the argument is being built, before FetchConfig runs.
    // Otherwise this fetch would join its own waiting list and never start.
    FetchConfig([waiting = *std::exchange(gatedCallbacks_, std::nullopt)](bool ok) {
        for (const Callback& callback : waiting) Guarded([&] { callback(ok); });
    });
}

void FirebaseRemoteConfigService::RegisterDefaults(const RemoteDefaults& defaults) {
    // A later registration replaces the value of the same key and leaves the other keys alone.
    for (const auto& [key, value] : defaults) gameDefaults_[key] = value;
    KitLog::Info("Registered {0} remote config default(s); {1} total", defaults.size(), gameDefaults_.size());
}

void FirebaseRemoteConfigService::FetchConfig(Callback onComplete) {
    if (gatedCallbacks_) {
        KitLog::Info("Remote config fetch requested during the attribution gate; joined to the gated fetch");
        if (onComplete) gatedCallbacks_->push_back(std::move(onComplete));
        return;
    }
    KitLog::Info("Fetching remote config...");
    if (!FirebaseInitializer::IsReady()) KitLog::Warning("Firebase not ready yet, deferring FetchConfig...");
    FirebaseInitializer::WhenReady(
        WhileAlive(this, &FirebaseRemoteConfigService::FetchIfBackendReady, std::move(onComplete)));
}

void FirebaseRemoteConfigService::FetchIfBackendReady(Callback onComplete, bool ready) {
    if (!ready) {
        KitLog::Error("Firebase not available, cannot fetch remote config");
        Fail(onComplete);
    } else if (!readyToFetch_) {
        // The backend check is shared by the whole run, so it can have passed before this service
        // was initialized. Such a request gets false, but does not count as a failed fetch and
        // raises no event.
        KitLog::Warning("Remote config fetch requested before initialization completed; ignored");
        if (onComplete) onComplete(false);
    } else {
        queue_.Request(std::move(onComplete));
    }
}

void FirebaseRemoteConfigService::FetchAndActivateOnce(Callback done) {
    // The start time is bound before the fetch begins, so that OnActivated can measure fetch and
    // activation together.
    sdk::Get<sdk::IRemoteValues>().Fetch(
        WhileAlive(this, &FirebaseRemoteConfigService::OnFetched, Time::Real(), std::move(done)));
}

// Activates only if the call reported no failure and the fetch status is Success as well. When
// either fails, lastFetchMs_ keeps its earlier value.
void FirebaseRemoteConfigService::OnFetched(double startTime, Callback done, const sdk::Failure& failure) {
    sdk::IRemoteValues& remote = sdk::Get<sdk::IRemoteValues>();
    if (failure) {
        KitLog::Warning("Remote config fetch did not complete: {0}", *failure);
        Fail(done);
    } else if (remote.LastFetchStatus() != sdk::FetchStatus::Success) {
        if (const sdk::Failure problem = remote.LastFetchProblem()) {
            KitLog::Warning("Remote config not fetched: {0}, since {1}", remote.LastFetchStatus(), *problem);
        } else {
            KitLog::Warning("Remote config not fetched: {0}", remote.LastFetchStatus());
        }
        Fail(done);
    } else {
        remote.Activate(WhileAlive(this, &FirebaseRemoteConfigService::OnActivated, startTime, std::move(done)));
    }
}

void FirebaseRemoteConfigService::OnActivated(double startTime, Callback done, const sdk::Failure& failure) {
    // A start at 12.5 and an end at 13.75 seconds give 1250. A failed activation is timed too.
    lastFetchMs_ = SaturateToInt<std::int64_t>((Time::Real() - startTime) * 1000);
    if (failure) {
        KitLog::Error("Failed to activate remote config");
        return Fail(done);
    }
    // Both flags change before the event and the callback, so that whoever is told reads the new
    // state.
    fetched_ = true;
    fetchFailed_ = false;
    KitLog::Info("Remote config activated successfully");
    OnConfigFetched.Raise();
    // Needs no check for empty: this is the callback that the queue makes for each fetch.
    done(true);
}

void FirebaseRemoteConfigService::Fail(const Callback& done) {
    // fetched_ is left as it is: after a success and a later failure, IsFetched and HasFetchFailed
    // are both true.
    fetchFailed_ = true;
    OnConfigFetchFailed.Raise();
    if (done) done(false);
}

template <class T>
std::optional<T> FirebaseRemoteConfigService::RegisteredDefault(const std::string& key) const {
    const auto registered = gameDefaults_.find(key);
    if (registered == gameDefaults_.end()) return std::nullopt;
    std::optional<T> value = Reading<T>::FromDefault(registered->second);
    // insert reports true only for a new key, so the warning comes once per key, whichever getters
    // read it. A default that holds nothing is reported as "null".
    if (!value && badDefaultKeys_.insert(key).second) {
        KitLog::Warning("Registered default for '{0}' is {1}, not {2}; using the call site's default", key,
                        kDefaultTypeNames[registered->second.index()], Reading<T>::kWord);
    }
    return value;
}

template <class T>
T FirebaseRemoteConfigService::Get(const std::string& key, const T& defaultValue) const {
    // The registered default wins over the caller's: with 5 registered as Int32, GetLong(key, 3)
    // falls back to 5, and to 3 only if the registered type does not fit.
    T fallback = RegisteredDefault<T>(key).value_or(defaultValue);
    // Until the backend is ready the SDK is not asked, and the getters answer with defaults.
    const std::string* text = readyToFetch_ ? sdk::Get<sdk::IRemoteValues>().GetValue(key) : nullptr;
    if (!text) return fallback;
    if (std::optional<T> value = Reading<T>::FromText(*text)) return std::move(*value);
    if (wrongTypeKeys_.insert(key).second) {
        // Wrapping the fallback in a RemoteDefault yields the index of its type: a std::int64_t
        // has index 6, which is "Int64".
        KitLog::Warning("Remote config '{0}' = '{1}' could not be read as {2}; using default {3}", key, *text,
                        kDefaultTypeNames[RemoteDefault(fallback).index()], fallback);
    }
    return fallback;
}

std::string FirebaseRemoteConfigService::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get(key, defaultValue);
}

std::int64_t FirebaseRemoteConfigService::GetLong(const std::string& key, std::int64_t defaultValue) const {
    return Get(key, defaultValue);
}

bool FirebaseRemoteConfigService::GetBool(const std::string& key, bool defaultValue) const {
    return Get(key, defaultValue);
}

double FirebaseRemoteConfigService::GetDouble(const std::string& key, double defaultValue) const {
    return Get(key, defaultValue);
}

}  // namespace mall::kit

/*
 * Forwards reads of remote values to the kit's service and gives the fallback when there is none.
 * Frozen reads go through Session, which copies the kFrozen settings into a snapshot once a fetch
 * is ready and answers from it afterwards. FreezeSessionOnFirstFetch registers the listener that
 * takes the snapshot; a frozen read that finds a finished fetch but no snapshot takes it itself
 * and logs a warning.
 */
#include "services/vezo_razuvu_durezi.h"

#include <map>
#include <optional>
#include <utility>
#include <variant>

#include "engine/log.h"
#include "engine/per_run.h"
#include "kit/zav_kit.h"

namespace mall {
namespace {

using Remote = VezoRazuvuDurezi;
using Value = std::variant<bool, std::int64_t, std::string>;

// Decides only what is copied when the snapshot is taken. It does not stop a live read of a
// kFrozen key, or a frozen read of a kLive one.
enum Reading { kLive, kFrozen };

struct Setting {
    Value fallback;
    Reading reading;
};

// The type of a fallback is also the type its setting is frozen as: 3 is held as std::int64_t,
// "{}" as a string. Writing 1 for true would make GetBool without a fallback default to false.
const std::map<std::string, Setting> kDefaults{
    {"debugConsole", {false, kLive}},
    {"show_gdpr", {true, kLive}},
    {"player_carry", {3, kFrozen}},
    {"FirstInterSecond", {120, kLive}},
    {"InterFrequencySecond", {90, kLive}},
    {"InterRewardedSecond", {45, kLive}},
    {"ownership_prices_map1", {"{}", kFrozen}},
    {"ownership_prices_map2", {"{}", kFrozen}},
    {"ownership_prices_map3", {"{}", kFrozen}},
    {"ownership_prices_map4", {"{}", kFrozen}},
    {"ownership_prices_map5", {"{}", kFrozen}},
    {"chain_deal_enabled", {true, kFrozen}},
    {"chain_deal_slots", {"", kFrozen}},
    {"max_map_index", {-1, kFrozen}},
    {"OfflineRewardEnabled", {true, kFrozen}},
};

template <class T>
T DefaultOf(const std::string& key) {
    const auto setting = kDefaults.find(key);
    // A key of another type ends like an unknown one: max_map_index gives -1 as std::int64_t, but
    // false as bool.
    const T* fallback = setting == kDefaults.end() ? nullptr : std::get_if<T>(&setting->second.fallback);
    return fallback ? *fallback : T{};
}

// Overloaded by type so that the one generic lambda in TryCapture can read every alternative of
// Value.
bool ReadLive(const std::string& key, bool fallback) { return Remote::GetBool(key, fallback); }
std::int64_t ReadLive(const std::string& key, std::int64_t fallback) { return Remote::GetLong(key, fallback); }
std::string ReadLive(const std::string& key, const std::string& fallback) { return Remote::GetString(key, fallback); }

// The values that hold for the rest of the run.
class Session : public Object {
public:
    bool IsFrozen() const { return snapshot_.has_value(); }

    // False until a fetch has succeeded. `whyLate` is given when that may not have been the first one.
    bool TryCapture(const char* whyLate) {
        // Gives true when the snapshot exists already and false when no fetch is ready, so callers
        // may ask repeatedly.
        if (IsFrozen() || !Remote::IsReady()) return IsFrozen();
        if (whyLate) {
            Log::Warning(
                "[RizaZA] Session snapshot may not sit on the first fetch ({}). Values come from the fetch activated "
                "now.",
                whyLate);
        }
        // Must exist before the loop fills it. From here on IsFrozen holds, so the Frozen calls in
        // LogSnapshot read the snapshot instead of capturing again.
        snapshot_.emplace();
        for (const auto& [key, setting] : kDefaults) {
            const auto freeze = [&](const auto& fallback) { snapshot_->emplace(key, ReadLive(key, fallback)); };
            if (setting.reading == kFrozen) std::visit(freeze, setting.fallback);
        }
        LogSnapshot();
        return true;
    }

    // A key that the snapshot lacks joins it at its first read.
    template <class T>
    T Frozen(const std::string& key) {
        const auto live = [&key] { return ReadLive(key, DefaultOf<T>(key)); };
        // Before the first fetch nothing is stored, so two such reads may differ.
        if (!TryCapture("captured by a read, not by the first-fetch listener")) return live();
        // Such a key keeps the value of this moment, which may come from a later fetch than the
        // rest of the snapshot.
        if (!snapshot_->contains(key)) snapshot_->emplace(key, live());
        // Null when the key was kept as another type, as with GetLongFrozen on chain_deal_enabled;
        // the read is then live and not frozen.
        const T* kept = std::get_if<T>(&snapshot_->at(key));
        return kept ? *kept : live();
    }

private:
    void LogSnapshot() {
        const auto length = [this](const std::string& key) { return Frozen<std::string>(key).size(); };
        const auto prices = [&length](int map) { return length(Format("ownership_prices_map{0}", map)); };
        Log::Info(
            Format("[RizaZA] Session values frozen at first fetch: player_carry={0}, chain_deal_enabled={1}, "
                   "chain_deal_slots.len={2}, ownership_prices_map1..5.len={3}/{4}/{5}/{6}/{7}, max_map_index={8}, "
                   "OfflineRewardEnabled={9}",
                   Frozen<std::int64_t>("player_carry"), Frozen<bool>("chain_deal_enabled"), length("chain_deal_slots"),
                   prices(1), prices(2), prices(3), prices(4), prices(5), Frozen<std::int64_t>("max_map_index"),
                   Frozen<bool>("OfflineRewardEnabled")));
    }

    std::optional<std::map<std::string, Value>> snapshot_;
};

PerRun<Session> session;

}  // namespace

kit::IRemoteConfigService* VezoRazuvuDurezi::Service() {
    // Looked up on every call and not kept, so reads made before the kit starts get their fallback
    // and later ones reach the service.
    return kit::ZavKit::IsInitialized() ? kit::ZavServiceProvider::Find<kit::IRemoteConfigService>() : nullptr;
}

bool VezoRazuvuDurezi::IsReady() { return Service() && Service()->IsFetched(); }

bool VezoRazuvuDurezi::GetBool(const std::string& key) { return GetBool(key, DefaultOf<bool>(key)); }
std::int64_t VezoRazuvuDurezi::GetLong(const std::string& key) { return GetLong(key, DefaultOf<std::int64_t>(key)); }
std::string VezoRazuvuDurezi::GetString(const std::string& key) { return GetString(key, DefaultOf<std::string>(key)); }

std::int64_t VezoRazuvuDurezi::DefaultLong(const std::string& key) { return DefaultOf<std::int64_t>(key); }

bool VezoRazuvuDurezi::GetBool(const std::string& key, bool fallback) {
    return Service() ? Service()->GetBool(key, fallback) : fallback;
}

std::int64_t VezoRazuvuDurezi::GetLong(const std::string& key, std::int64_t fallback) {
    return Service() ? Service()->GetLong(key, fallback) : fallback;
}

std::string VezoRazuvuDurezi::GetString(const std::string& key, const std::string& fallback) {
    return Service() ? Service()->GetString(key, fallback) : fallback;
}

double VezoRazuvuDurezi::GetDouble(const std::string& key, double fallback) {
    return Service() ? Service()->GetDouble(key, fallback) : fallback;
}

bool VezoRazuvuDurezi::GetBoolFrozen(const std::string& key) { return session->Frozen<bool>(key); }
std::int64_t VezoRazuvuDurezi::GetLongFrozen(const std::string& key) { return session->Frozen<std::int64_t>(key); }
std::string VezoRazuvuDurezi::GetStringFrozen(const std::string& key) { return session->Frozen<std::string>(key); }

void VezoRazuvuDurezi::AddReadyListener(Ref<Object> owner, const std::function<void()>& listener) {
    // Calling an empty std::function would throw.
    if (!listener) return;
    // Added before the immediate call below, because a listener may remove itself while it runs,
    // as the one in FreezeSessionOnFirstFetch does. The other way round, it would be added after
    // its own removal and stay.
    if (Service()) Service()->OnConfigFetched.Add(owner, listener);
    // Without a service the listener runs this once and is not kept, so it hears nothing of a
    // service that appears later.
    if (!Service() || IsReady()) listener();
}

void VezoRazuvuDurezi::RemoveReadyListener(Ref<Object> owner) {
    if (Service()) Service()->OnConfigFetched.RemoveAll(owner);
}

void VezoRazuvuDurezi::Refetch(std::function<void(bool)> onComplete) {
    if (Service()) Service()->FetchConfig(std::move(onComplete));
}

void VezoRazuvuDurezi::FreezeSessionOnFirstFetch() {
    // Settled before the listener is added: by the time the listener captures, a fetch is always
    // ready, so asking there would report every snapshot as late.
    const char* whyLate = IsReady() ? "fetch already activated before FreezeSessionOnFirstFetch" : nullptr;
    AddReadyListener(*session, [whyLate] {
        // Once the snapshot exists, later fetches have nothing to add, so the listener goes. Until
        // then it stays for the next fetch.
        if (session->TryCapture(whyLate)) RemoveReadyListener(*session);
    });
}

bool VezoRazuvuDurezi::IsSessionFrozen() { return session->IsFrozen(); }

}  // namespace mall

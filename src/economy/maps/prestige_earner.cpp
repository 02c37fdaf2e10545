/*
 * Pays the opened maps other than the current one on timers. Once the scene is ready,
 * StartOtherMaps fills in missing default rates and starts a loop for each such map. A loop reads
 * its rate once, then keeps adding to the stored total and announcing it. Rates and totals live in
 * the save; the size of a payment lives in `earnPerPeriods_`.
 */
#include "economy/maps/prestige_earner.h"

#include "core/static_routines.h"
#include "economy/map_registry.h"
#include "economy/maps/playerstats.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/numbers.h"

namespace mall {

namespace {

constexpr float kSecondsPerHour = 3600;
constexpr float kShortestPeriodSeconds = 10;
// 3600 / 10 = 360 payments an hour at most.
constexpr float kMostPeriodsPerHour = kSecondsPerHour / kShortestPeriodSeconds;

// A slow map pays less often rather than less than 1.
float PeriodsPerHour(int rate) { return std::min(static_cast<float>(rate), kMostPeriodsPerHour); }

int StoredRate(int stage) { return Prefs::GetInt(PrestigeEarner::EarningPerHourKey(stage)); }

int AddToStored(const std::string& key, int amount) {
    // A negative stored value counts as 0, and the sum is made in 64 bits so that it stops at the
    // limit of int instead of wrapping.
    const int total = SaturateToInt(std::int64_t{std::max(Prefs::GetInt(key), 0)} + amount);
    Prefs::SetInt(key, total);
    return total;
}

}  // namespace

std::string PrestigeEarner::EarningKey(int stageIndex) { return fmt::format("PrestigeEarning{}", stageIndex); }

std::string PrestigeEarner::EarningPerHourKey(int stageIndex) {
    return fmt::format("PrestigeEarningPerHour{}", stageIndex);
}

int PrestigeEarner::GetDefaultEarningPerHour(int stageIndex) const {
    const MapDefinition* map = MapRegistry::Get(stageIndex);
    // A registry rate of 0 is an answer and means no earnings; only a negative one passes on to
    // the component's list. An index outside that list gives 0.
    if (map && map->defaultEarningPerHour >= 0) return map->defaultEarningPerHour;
    const bool isListed = stageIndex >= 0 && stageIndex < std::ssize(defaultEarningPerHourValues);
    return isListed ? defaultEarningPerHourValues[stageIndex] : 0;
}

// Maps that are done earn by default. The last opened one does only once its exit door has given it a rate.
Routine PrestigeEarner::StartOtherMaps() {
    // The stages read below are valid only after Playerstats has started.
    co_await CoroutineUtils::WaitUntilBool(
        [] { return Playerstats::instance && OwnershipManager::instance->IsAllOwnershipsIsChecked(); });
    const int current = Playerstats::instance->currentStage();
    const int lastOpened = *Playerstats::lastOpenedStage;
    Log::Info("earn per hour runtime set: {}", StoredRate(current));
    for (int stage = 0; stage <= lastOpened; ++stage) {
        if (stage == current) continue;
        const std::string key = EarningPerHourKey(stage);
        // Asks for the key rather than the rate, so a stored 0 is kept and that map stays without
        // earnings.
        if (stage < lastOpened && !Prefs::HasKey(key)) Prefs::SetInt(key, GetDefaultEarningPerHour(stage));
        StartEarningPerHour(stage);
    }
}

// The total is read anew for every payment, since the islands map may have claimed it meanwhile.
Routine PrestigeEarner::EarningPerHourCR(int stageIndex) {
    const int rate = StoredRate(stageIndex);
    if (rate <= 0) co_return;
    // Fills the map's entry before the loop reads it; an absent entry would pay 0.
    UpdateEarnPerPeriod(stageIndex, rate);
    while (true) {
        // A rate of 50 gives 50 periods, so 1 is paid every 72 seconds. A rate of 1000 is held to
        // 360 periods, so 1000 / 360 = 2.78, rounded to 3, is paid every 10 seconds.
        co_await WaitSeconds(kSecondsPerHour / PeriodsPerHour(rate));
        OnEarningChanged.Raise(stageIndex, AddToStored(EarningKey(stageIndex), earnPerPeriods_[stageIndex]));
    }
}

void PrestigeEarner::UpdateEarnPerPeriod(int stageIndex, int earnPerHour) {
    // The test for a positive rate also avoids a division by 0 periods.
    earnPerPeriods_[stageIndex] =
        earnPerHour > 0 ? RoundToInt(static_cast<float>(earnPerHour) / PeriodsPerHour(earnPerHour)) : 0;
}

void PrestigeEarner::AddEarnPerHour(int value) {
    AddToStored(EarningPerHourKey(Playerstats::instance->currentStage()), value);
}

void PrestigeEarner::SetFinishedLastMapEarning(int stageIndex) {
    const int rate = GetDefaultEarningPerHour(stageIndex);
    // A map without a default gets no key, and a rate it already has, perhaps raised by
    // AddEarnPerHour, is not overwritten.
    if (rate <= 0 || StoredRate(stageIndex) > 0) return;
    Prefs::SetInt(EarningPerHourKey(stageIndex), rate);
    Prefs::Flush();
    Log::Info("last map earn per hour set: {} = {}", stageIndex, rate);
}

}  // namespace mall

/*
 * Turns the game's state into preference keys and values and back. Keys are joined from fixed
 * words, map numbers and names, so a changed word or a renamed enumerator no longer finds what
 * players have stored. Most map-bound keys resolve kCurrentMap through MapNumber, and so follow
 * GetCurrentMapIndex. Setters that use SetAndFlush write through at once; the others mostly leave
 * the value pending until a later flush.
 */
#include "core/save_manager.h"

#include <algorithm>

#include "economy/map_registry.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/wall_clock.h"

namespace mall {

namespace {

constexpr std::string_view kCanPrestigePref = "CanPrestige";
constexpr std::string_view kSelectedSkinPref = "SelectedSkin";
constexpr std::string_view kRewardedWatchCountKey = "RewardedWatchCount";
constexpr std::string_view kInstallDatePref = "InstallDate";
constexpr std::string_view kChainDealCurrentIdPref = "ChainDealCurrentId";
constexpr std::string_view kChainDealStartTimePref = "ChainDealStartTime";
constexpr std::string_view kChainDealNextStartTimePref = "ChainDealNextStartTime";
constexpr std::string_view kChainDealAutoPopupShownIdPref = "ChainDealAutoPopupShownId";
constexpr std::string_view kChainDealCycleCountPref = "ChainDealCycleCount";
constexpr std::string_view kChainDealClaimPrefix = "ChainDealClaim_";

// The install date is kept to the second, chain deal times in UTC with milliseconds. Changing
// either pattern makes stored texts unreadable, as they are parsed exactly.
constexpr std::string_view kDateTimeFormat = "yyyy-MM-dd HH:mm:ss";
constexpr std::string_view kChainDealDateTimeFormatUtc = kUtcMillisecondsPattern;

// The loading scene and the islands.
constexpr int kScenesThatAreNoMap = 2;

// Far beyond any play. Levels and experience are multiplied by the count, which a damaged save must not overflow.
constexpr int kMostPrestiges = 100'000;

// Words, numbers and the names of enumerators, run together.
std::string Key(const auto&... pieces) { return (ToText(pieces) + ...); }

// Map 2 gives "Map_2_Started", while map 0 has no prefix and gives plain "Started".
std::string MapKey(int mapIndex, const auto&... pieces) { return Key(SaveManager::GetMapPrefix(mapIndex), pieces...); }

// Replaces kCurrentMap alone; another index passes through as it is, in range or not.
int MapNumber(int mapIndex = kCurrentMap) {
    return mapIndex == kCurrentMap ? SaveManager::GetCurrentMapIndex() : mapIndex;
}

// Money is kept for each map, other currencies once for all maps, so mapIndex has no effect on
// them. Money on map 2 is "Map_2_CurrencyMoney".
std::string CurrencyKey(CurrencyType type, int mapIndex) {
    return type == CurrencyType::Money ? MapKey(mapIndex, "Currency", type) : Key("Currency", type);
}

std::string CanPrestigeKey(int mapIndex) {
    std::string key = MapKey(mapIndex, kCanPrestigePref);
    Log::Info("canPrestigePref: {}", key);
    return key;
}

// Expects a resolved number, not kCurrentMap. Unlike MapKey, it writes map 0 out:
// "Stage0Ownership" and the id.
std::string OwnershipKey(std::string_view id, int mapNumber) { return Key("Stage", mapNumber, "Ownership", id); }
std::string MapDoorKey(int mapIndex) { return Key("MapDoorPassed", MapNumber(mapIndex)); }
// Also keeps the number of map 0, as "Map_0_PlayerCurrentFloor", so GetMapPrefix cannot build it.
std::string PlayerFloorKey() { return Key("Map_", MapNumber(), "_PlayerCurrentFloor"); }
std::string ExpKey(ProgressType type, int mapIndex = kCurrentMap) { return MapKey(mapIndex, "ProgressExp", type); }
std::string LevelKey(ProgressType type, int mapIndex) { return MapKey(mapIndex, "ProgressLevel", type); }
std::string TutorialKey(Tutorial tutorial) { return MapKey(kCurrentMap, tutorial); }
std::string SettingsKey(std::string_view name) { return Key("Settings", name); }
std::string FirstTimeKey(std::string_view name) { return Key("FirstTime", name); }
std::string SkinKey(std::string_view id) { return Key("SkinUnlocked", id); }

// Only a stored 1 is true; other numbers count as false.
bool GetFlag(std::string_view key) { return Prefs::GetInt(key) == 1; }

void SetAndFlush(std::string_view key, PrefValue value) {
    Prefs::Set(key, std::move(value));
    Prefs::Flush();
}

void DeleteAndFlush(std::string_view key) {
    Prefs::DeleteKey(key);
    Prefs::Flush();
}

// Converted before it is written, so that the stored text does not shift with the player's time
// zone.
std::string ChainDealUtcText(DateTime time) { return WallClock::ToUtc(time).ToText(kChainDealDateTimeFormatUtc); }

}  // namespace

// ---- Maps

std::string SaveManager::GetMapPrefix(int mapIndex) {
    const int map = MapNumber(mapIndex);
    // Map 0 uses the unprefixed names; giving it a prefix would cut it off from what is stored.
    return map > 0 ? Key("Map_", map, "_") : "";
}

// A save may name a map that this build does not have. The nearest one is loaded then, and must use its own keys.
int SaveManager::GetCurrentMapIndex() {
    const int stored = Prefs::GetInt(kCachedMapIndexPref);
    // With five maps a stored 7 gives 4 and a stored -1 gives 0, while the preference keeps its
    // value. There must be at least one map, or clamp's upper bound would fall below its lower
    // one.
    return MapRegistry::HasRegistry() ? std::clamp(stored, 0, MapCount() - 1) : stored;
}

void SaveManager::SaveMapIndex(int mapIndex) { SetAndFlush(kCachedMapIndexPref, mapIndex); }
// The scene count is the fallback for when there is no registry: seven scenes make five maps.
int SaveManager::MapCount() { return MapRegistry::CountOr(Scene::Count() - kScenesThatAreNoMap); }

bool SaveManager::IsMapStarted(int mapIndex) {
    const std::string key = MapKey(mapIndex, "Started");
    // Asking about the current map marks it as started, unless a value is already stored. The mark
    // is not flushed here.
    if (mapIndex == GetCurrentMapIndex() && !Prefs::HasKey(key)) Prefs::SetInt(key, 1);
    return GetFlag(key);
}

void SaveManager::SetCanPrestige(bool canPrestige, int mapIndex) {
    SetAndFlush(CanPrestigeKey(mapIndex), int{canPrestige});
}
bool SaveManager::GetCanPrestige(int mapIndex) { return GetFlag(CanPrestigeKey(mapIndex)); }
int SaveManager::GetPrestigeCount(int mapIndex) {
    // Bounded on reading, so the preference may hold more: -3 reads as 0 and 250,000 as 100,000.
    return std::clamp(Prefs::GetInt(Key("prestiged", MapNumber(mapIndex))), 0, kMostPrestiges);
}

bool SaveManager::GetMapDoorPassed() { return GetFlag(MapDoorKey(kCurrentMap)); }

void SaveManager::SetMapDoorPassed(int mapIndex) {
    Log::Info("SetMapDoorPassed");
    // Left pending here and flushed with the stage below.
    Prefs::SetInt(MapDoorKey(mapIndex), 1);
    const int current = GetCurrentMapIndex();
    const int lastMap = MapCount() - 1;
    const bool canGoOn = current < lastMap && current < MapRegistry::MaxReachableMapIndex(lastMap);
    // The stage counts from the current map and is never lowered. With maps 0 to 4 all reachable,
    // passing a door on map 2 stores 3; passing one on map 1 later keeps 3, and on map 4 the value
    // becomes 4.
    SetAndFlush(kLastOpenedStagePref, std::max(Prefs::GetInt(kLastOpenedStagePref), canGoOn ? current + 1 : current));
}

void SaveManager::SavePlayerFloor(int floor) { SetAndFlush(PlayerFloorKey(), floor); }
int SaveManager::GetPlayerFloor() { return Prefs::GetInt(PlayerFloorKey()); }

// ---- Economy

void SaveManager::SaveCurrency(CurrencyType currencyType, int value, int mapIndex) {
    Prefs::SetInt(CurrencyKey(currencyType, mapIndex), value);
    // Money written for a named map is flushed at once. Money of the current map and other
    // currencies wait for a later flush.
    if (currencyType == CurrencyType::Money && mapIndex != kCurrentMap) Prefs::Flush();
}
int SaveManager::Load(CurrencyType currencyType, int mapIndex) {
    return Prefs::GetInt(CurrencyKey(currencyType, mapIndex));
}

void SaveManager::SaveOwnership(std::string_view ownershipId, int option) {
    SetAndFlush(OwnershipKey(ownershipId, MapNumber()), option);
}
int SaveManager::LoadOwnership(std::string_view ownershipId) { return LoadOwnership(ownershipId, MapNumber()); }
int SaveManager::LoadOwnership(std::string_view ownershipId, int mapIndex) {
    // mapIndex is not resolved here, so it must be a real map number; the overload above serves
    // the current map.
    return Prefs::GetInt(OwnershipKey(ownershipId, mapIndex));
}

void SaveManager::SaveOwnershipPayment(std::string_view ownershipId, int value) {
    // Not flushed, unlike the ownership itself.
    Prefs::SetInt(GetOwnershipPaymentKey(ownershipId), value);
}
int SaveManager::LoadOwnershipPayment(std::string_view ownershipId) {
    return Prefs::GetInt(GetOwnershipPaymentKey(ownershipId));
}
std::string SaveManager::GetOwnershipPaymentKey(std::string_view ownershipId) {
    return Key("Stage", MapNumber(), "OwnershipP", ownershipId);
}

void SaveManager::SaveProgressExp(ProgressType progressType, int progressValue) {
    Prefs::SetInt(ExpKey(progressType), progressValue);
}
int SaveManager::LoadProgressExp(ProgressType progressType) { return Prefs::GetInt(ExpKey(progressType)); }

void SaveManager::SaveProgressLevel(ProgressType progressType, int progressValue) {
    Prefs::SetInt(LevelKey(progressType, kCurrentMap), progressValue);
}
int SaveManager::LoadProgressLevel(ProgressType progressType, int mapIndex) {
    return Prefs::GetInt(LevelKey(progressType, mapIndex));
}

std::vector<std::string> SaveManager::GetProgressKeys(ProgressType progressType, int mapIndex) {
    return {ExpKey(progressType, mapIndex), LevelKey(progressType, mapIndex)};
}

// "Stage2Ownership" also begins the payment keys, which go on with "P", so a search by this prefix
// finds both. It cannot match map 20, whose keys begin with "Stage20".
std::string SaveManager::GetOwnershipKeyPrefix(int mapIndex) { return OwnershipKey("", mapIndex); }

// ---- The player

void SaveManager::SaveTutorial(Tutorial tutorial) { Prefs::SetInt(TutorialKey(tutorial), 1); }
void SaveManager::ResetTutorial(Tutorial tutorial) { Prefs::SetInt(TutorialKey(tutorial), 0); }
// Any number but 0 counts as done, whereas GetFlag asks for 1.
bool SaveManager::LoadTutorial(Tutorial tutorial) { return Prefs::GetInt(TutorialKey(tutorial)) != 0; }

void SaveManager::SaveSettingsStatus(std::string_view key, int activationStatus) {
    Prefs::SetInt(SettingsKey(key), activationStatus);
}
int SaveManager::LoadSettingsStatus(std::string_view key) { return Prefs::GetInt(SettingsKey(key)); }
// Tells a setting that was never stored from one stored as 0.
bool SaveManager::HasSettingsStatus(std::string_view key) { return Prefs::HasKey(SettingsKey(key)); }

void SaveManager::SaveFirstTimeValue(std::string_view key, int value) { Prefs::SetInt(FirstTimeKey(key), value); }
int SaveManager::LoadFirstTimeValue(std::string_view key) { return Prefs::GetInt(FirstTimeKey(key)); }

void SaveManager::SaveSkinStatus(std::string_view key, int value) { Prefs::SetInt(SkinKey(key), value); }
int SaveManager::LoadSkinStatus(std::string_view key) { return Prefs::GetInt(SkinKey(key)); }
void SaveManager::SaveSelectedSkin(std::string_view selectedSkin) { Prefs::SetString(kSelectedSkinPref, selectedSkin); }
std::string SaveManager::LoadSelectedSkin() { return Prefs::GetString(kSelectedSkinPref); }

void SaveManager::IncrementRewardedWatchCount() { SetAndFlush(kRewardedWatchCountKey, GetRewardedWatchCount() + 1); }
int SaveManager::GetRewardedWatchCount() { return Prefs::GetInt(kRewardedWatchCountKey); }

void SaveManager::SaveInstallDate() {
    // The first date stands: later calls change nothing.
    if (!Prefs::HasKey(kInstallDatePref)) SetAndFlush(kInstallDatePref, WallClock::Now().ToText(kDateTimeFormat));
}

DateTime SaveManager::GetInstallDate() {
    if (const auto stored = DateTime::ParseExact(Prefs::GetString(kInstallDatePref), kDateTimeFormat)) return *stored;
    // With no date stored, reading stores one, so this getter can write to the preferences.
    SaveInstallDate();
    return WallClock::Now();
}

// Counts calendar days, not spans of 24 hours: installed at 23:50 and asked at 00:10, it gives 1.
// A clock set back to before the install date gives a negative number.
int SaveManager::GetDaysSinceInstall() { return (WallClock::Today() - GetInstallDate().Date()).Days(); }

// ---- Chain deals

void SaveManager::SaveChainDealCurrentId(int chainId) { SetAndFlush(kChainDealCurrentIdPref, chainId); }
int SaveManager::LoadChainDealCurrentId() { return Prefs::GetInt(kChainDealCurrentIdPref); }

void SaveManager::SaveChainDealAutoPopupShownId(int chainId) { SetAndFlush(kChainDealAutoPopupShownIdPref, chainId); }
int SaveManager::LoadChainDealAutoPopupShownId() { return Prefs::GetInt(kChainDealAutoPopupShownIdPref); }

void SaveManager::SaveChainDealCycleCount(int cycleCount) { SetAndFlush(kChainDealCycleCountPref, cycleCount); }
int SaveManager::LoadChainDealCycleCount() { return Prefs::GetInt(kChainDealCycleCountPref); }
void SaveManager::ClearChainDealCycleCount() { DeleteAndFlush(kChainDealCycleCountPref); }

void SaveManager::SaveChainDealStartTime(DateTime utcStartTime) {
    SetAndFlush(kChainDealStartTimePref, ChainDealUtcText(utcStartTime));
}
DateTime SaveManager::LoadChainDealStartTime() { return ParseChainDealUtc(Prefs::GetString(kChainDealStartTimePref)); }
void SaveManager::ClearChainDealStartTime() { DeleteAndFlush(kChainDealStartTimePref); }

void SaveManager::SaveChainDealNextStartTime(DateTime utcNextStartTime) {
    SetAndFlush(kChainDealNextStartTimePref, ChainDealUtcText(utcNextStartTime));
}
DateTime SaveManager::LoadChainDealNextStartTime() {
    return ParseChainDealUtc(Prefs::GetString(kChainDealNextStartTimePref));
}
void SaveManager::ClearChainDealNextStartTime() { DeleteAndFlush(kChainDealNextStartTimePref); }

DateTime SaveManager::ParseChainDealUtc(std::string_view saved) {
    // A text that does not fit the pattern exactly gives MinValue, which callers must be ready for
    // as the sign of no usable time.
    return DateTime::ParseExact(saved, kChainDealDateTimeFormatUtc).value_or(DateTime::MinValue());
}

std::string SaveManager::BuildChainDealClaimKey(int chainId, int slotIndex) {
    // The underscore keeps pairs apart: chain 1, slot 11 is "ChainDealClaim_1_11" and chain 11,
    // slot 1 is "ChainDealClaim_11_1".
    return Key(kChainDealClaimPrefix, chainId, "_", slotIndex);
}
void SaveManager::SaveChainDealSlotClaim(int chainId, int slotIndex, bool claimed) {
    SetAndFlush(BuildChainDealClaimKey(chainId, slotIndex), int{claimed});
}
bool SaveManager::LoadChainDealSlotClaim(int chainId, int slotIndex) {
    return GetFlag(BuildChainDealClaimKey(chainId, slotIndex));
}

void SaveManager::DeleteChainDealClaimsForChain(int chainId, int slotCount) {
    if (slotCount <= 0) return;
    // Slots count from 1, so a slotCount of 3 deletes 1, 2 and 3. One flush then covers them all.
    for (int slot = 1; slot <= slotCount; ++slot) Prefs::DeleteKey(BuildChainDealClaimKey(chainId, slot));
    Prefs::Flush();
}

}  // namespace mall

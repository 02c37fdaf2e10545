// The keys of the saved game, and when each is flushed. Existing saves depend on every key letter for letter.
//
// Most of a map's keys begin with its prefix: "Map_3_" for map 3, and nothing for map 0. Writers marked "flushes" do
// so at once; the others leave it to the next flush, at the latest that of OnApplicationHandler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/kinds/economy_types.h"
#include "core/kinds/tutorial.h"
#include "engine/text/date_time.h"

namespace mall {

// In place of a map index: the map being played.
inline constexpr int kCurrentMap = -1;

struct SaveManager {
    static constexpr std::string_view kCachedMapIndexPref = "CachedMapIndex";
    static constexpr std::string_view kLastOpenedStagePref = "lastOpenedStage";

    // ---- Maps

    static std::string GetMapPrefix(int mapIndex = kCurrentMap);
    static int GetCurrentMapIndex();
    static void SaveMapIndex(int mapIndex);  // flushes
    static int MapCount();
    // Asking about the current map by its number is what marks it as started.
    static bool IsMapStarted(int mapIndex);

    static void SetCanPrestige(bool canPrestige, int mapIndex = kCurrentMap);  // flushes
    static bool GetCanPrestige(int mapIndex = kCurrentMap);
    static int GetPrestigeCount(int mapIndex = kCurrentMap);

    static bool GetMapDoorPassed();
    // Also opens the map after the current one, whichever map's door it was, if that map can be reached.
    // Later maps that are open stay open. Flushes.
    static void SetMapDoorPassed(int mapIndex = kCurrentMap);

    static void SavePlayerFloor(int floor);  // flushes
    static int GetPlayerFloor();

    // ---- Economy

    // Only Money belongs to a map, and only Money saved for a map given by its number flushes.
    static void SaveCurrency(CurrencyType currencyType, int value, int mapIndex = kCurrentMap);
    static int Load(CurrencyType currencyType, int mapIndex = kCurrentMap);

    static void SaveOwnership(std::string_view ownershipId, int option);  // flushes
    static int LoadOwnership(std::string_view ownershipId);
    // The map is taken by its number: kCurrentMap means nothing here.
    static int LoadOwnership(std::string_view ownershipId, int mapIndex);
    static void SaveOwnershipPayment(std::string_view ownershipId, int value);
    static int LoadOwnershipPayment(std::string_view ownershipId);
    static std::string GetOwnershipPaymentKey(std::string_view ownershipId);

    static void SaveProgressExp(ProgressType progressType, int progressValue);
    static int LoadProgressExp(ProgressType progressType);
    static void SaveProgressLevel(ProgressType progressType, int progressValue);
    static int LoadProgressLevel(ProgressType progressType, int mapIndex = kCurrentMap);

    // For a prestige to find a map's keys by. Owned flags and part payments share the prefix.
    static std::vector<std::string> GetProgressKeys(ProgressType progressType, int mapIndex);
    static std::string GetOwnershipKeyPrefix(int mapIndex);

    // ---- The player

    static void SaveTutorial(Tutorial tutorial);
    static void ResetTutorial(Tutorial tutorial);
    static bool LoadTutorial(Tutorial tutorial);

    static void SaveSettingsStatus(std::string_view key, int activationStatus);
    static int LoadSettingsStatus(std::string_view key);
    static bool HasSettingsStatus(std::string_view key);
    static void SaveFirstTimeValue(std::string_view key, int value);
    static int LoadFirstTimeValue(std::string_view key);

    static void SaveSkinStatus(std::string_view key, int value);
    static int LoadSkinStatus(std::string_view key);
    static void SaveSelectedSkin(std::string_view selectedSkin);
    static std::string LoadSelectedSkin();

    static void IncrementRewardedWatchCount();  // flushes
    static int GetRewardedWatchCount();

    // Only the first call of an install writes, and flushes.
    static void SaveInstallDate();
    // Local time. Now, if what is stored cannot be read.
    static DateTime GetInstallDate();
    // Calendar days: 0 on the day of the install.
    static int GetDaysSinceInstall();

    // ---- Chain deals. Every writer flushes. Times are UTC, and DateTime::MinValue() when absent or unreadable.

    static void SaveChainDealCurrentId(int chainId);
    static int LoadChainDealCurrentId();
    static void SaveChainDealAutoPopupShownId(int chainId);
    static int LoadChainDealAutoPopupShownId();

    static void SaveChainDealCycleCount(int cycleCount);
    static int LoadChainDealCycleCount();
    static void ClearChainDealCycleCount();

    static void SaveChainDealStartTime(DateTime utcStartTime);
    static DateTime LoadChainDealStartTime();
    static void ClearChainDealStartTime();
    static void SaveChainDealNextStartTime(DateTime utcNextStartTime);
    static DateTime LoadChainDealNextStartTime();
    static void ClearChainDealNextStartTime();
    static DateTime ParseChainDealUtc(std::string_view saved);

    static std::string BuildChainDealClaimKey(int chainId, int slotIndex);
    static void SaveChainDealSlotClaim(int chainId, int slotIndex, bool claimed);
    static bool LoadChainDealSlotClaim(int chainId, int slotIndex);
    // Slots count from 1.
    static void DeleteChainDealClaimsForChain(int chainId, int slotCount);
};

}  // namespace mall

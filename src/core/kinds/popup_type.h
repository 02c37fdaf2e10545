// What can stand in front of the player, and in which order.
#pragma once

namespace mall {

// One scale for popups and camera shows; lower goes first. A popup asked for with Force is not queued.
enum class Priority { Urgent, VeryHigh, High, Medium, Low, VeryLow, Force };

enum class PopupType {
    Settings = 0,
    Skins = 2,
    LevelUp = 3,
    DailyQuest = 4,
    InAppPurchase = 5,
    DailyLoginRewards = 8,
    MoneyBagPanel = 9,
    BoosterPanel = 10,
    MapPanel = 11,
    ShopOptionPanel = 12,
    AbilitiesPanel = 13,
    AbilitiesNotEnoughPanel = 14,
    AbilitiesInfoPanel = 15,
    AbilitiesTutorialPanel = 16,
    SkinPanel = 17,
    LateUpgrade = 19,
    FundPanel = 20,
    FundTutorialPanel = 21,
    MapTutorialPanel = 22,
    DailyQuestTutorial = 23,
    ChainDealPanel = 24,
    OfflineReward = 26,
};

}  // namespace mall

// What the daily login gives, week by week, and how it behaves.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgets/picture.h"

namespace mall {

enum class DailyLoginRewardType { MoneyBag, Gem, Booster, Skin, Token };

// A reward word of the login table, such as Gem_5, MoneyBag_1.5, Skin or Skin_hero: the kind before the first '_' and
// the number after the last, 1 where there is none.
struct DailyLoginRewardWord {
    DailyLoginRewardType type = DailyLoginRewardType::Gem;
    float value = 1;
    // Whether it is paid as it is written. A skin always is; another kind is not with an amount that is no number,
    // or below 1 for the gems and tokens, which are whole, or 0 or less for a bag or a booster.
    bool paidAsWritten = true;

    bool operator==(const DailyLoginRewardWord&) const = default;
};

// None for a kind that the game does not know.
std::optional<DailyLoginRewardWord> ParseDailyLoginRewardWord(std::string_view word);

class DataSet;
// What stands in the way of the login table (none without one): each row needs rewards, each paid as written.
std::vector<std::string> CheckDailyLoginTable(const DataSet* table);

enum class DailyLoginRewardState {
    Locked,   // a later day
    Pending,  // the next day, before its time
    Ready,
    Claimed,
};

struct DailyLoginRewardDefinition {
    std::vector<Picture> MoneyList;    // by map
    std::vector<Picture> BoosterList;  // by kind of booster
    Picture icon;
    DailyLoginRewardType rewardType = DailyLoginRewardType::Gem;
    std::string skinID;
    // So many money bags, gems, tokens or rides.
    float rewardValue = 0;
    // The amount that the open window shows for it, if it does.
    std::optional<int> rewardValueCached;

    // As of now: a money bag grows with the mall.
    int CurrentAmount() const;
    Picture GetCurrentMapMoneySprite() const;
    Picture GetCurrentBoosterSprite() const;
};

// One day.
struct DailyLoginRewardConfig {
    std::vector<DailyLoginRewardDefinition> rewardsDefinitions;
};

// One week.
struct DailyLoginRewardsSetConfig {
    static constexpr int kDays = 7;

    std::vector<DailyLoginRewardConfig> rewardsInSet;
};

struct DailyLoginRewardsConfig {
    // After the last the first comes again.
    std::vector<DailyLoginRewardsSetConfig> weeklyRewards;

    bool autoUnlockFeature = true;
    double autoUnlockDelayInSeconds = 86400;  // from the first launch

    // A reward left waiting for this long forfeits the rest of its week.
    bool failWeekIfRewardNotClaimed = false;
    double timeToNextRewardInSeconds = 86400;

    bool closeWindowManually = true;  // otherwise a claim closes it
    bool showOnAppStartWhenRewardReady = true;
    bool showRewardLabelsAlways = false;
    bool showRewardLabelsOnReadyToClaim = true;  // of the claimed days and the next
    float claimedRewardIconTranparency = 0.5f;
    bool allowSpeedUpWithRewardedVideo = true;
};

}  // namespace mall

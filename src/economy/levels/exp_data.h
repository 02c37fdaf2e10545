// The level table of one map.
#pragma once

#include <string>
#include <vector>

namespace mall {

struct ExpData {
    // What a promotion panel offers.
    struct PromotionData {
        std::string name;
        std::string normalEventToken, rewardedEventToken, ticketEventToken;
        int normalRewardIndex = 0;
        int rewardedRewardIndex = 0;
        int ghostEnergyValue = 20;
    };

    std::string mapName;
    // Ascending totals of experience: entry i is the way out of level i.
    std::vector<int> targetExpList;
    // The next prestige asks for one level more.
    bool prestigeAtMax = false;
    std::vector<PromotionData> promotionDatas;

    // In one run between prestiges.
    int LevelCount() const { return static_cast<int>(targetExpList.size()); }
};

}  // namespace mall

#include "offers/daily_login/daily_login_config.h"

#include "core/save_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/log.h"
#include "engine/text/numbers.h"
#include "player/boosters/booster.h"

namespace mall {

int DailyLoginRewardDefinition::CurrentAmount() const {
    if (rewardType != DailyLoginRewardType::MoneyBag) return SaturateToInt(rewardValue);
    return SaturateToInt(rewardValue * static_cast<float>(OwnershipManager::instance->GetMoneyBagValue(false)));
}

Picture DailyLoginRewardDefinition::GetCurrentMapMoneySprite() const {
    const int map = SaveManager::GetCurrentMapIndex();
    if (map >= 0 && map < std::ssize(MoneyList)) return MoneyList[map];
    Log::Error("Current map index is out of bounds!");
    return MoneyList.empty() ? icon : MoneyList.front();
}

Picture DailyLoginRewardDefinition::GetCurrentBoosterSprite() const {
    if (BoosterList.empty()) return icon;
    const int count = static_cast<int>(BoosterList.size());
    const int kind = Booster::KindOfNextGift(count);
    return BoosterList[kind >= 0 && kind < count ? kind : 0];
}

}  // namespace mall

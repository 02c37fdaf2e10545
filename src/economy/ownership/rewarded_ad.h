#pragma once

#include <string>

#include "engine/ref.h"
#include "kit/ads/ads_service.h"
#include "kit/zav_kit.h"

namespace mall {

inline const std::string kOwnershipPlacement = "ownership";
inline const std::string kOwnershipUpgradePlacement = "ownershipUpgrade";

// Calls back only if the reward is earned and the owner is still there. Without an ads service nothing happens.
template <class Owner>
void ShowRewardedAd(const std::string& placement, Owner* owner, void (Owner::*onReward)()) {
    kit::IAdsService* ads = kit::ZavKit::Ads();
    if (!ads) return;
    ads->ShowRewarded(
        [owner = Ref<Owner>(owner), onReward](bool rewardEarned) {
            if (rewardEarned && owner) ((*owner).*onReward)();
        },
        placement);
}

}  // namespace mall

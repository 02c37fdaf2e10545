/*
 * Polls the ad service five times a second while the panel is enabled. OnEnable gives the first
 * answer itself, as RewardedCheck speaks up only when the answer differs from the stored one.
 */
#include "ui/rewarded_panel_base.h"

#include <utility>

#include "kit/zav_kit.h"

namespace mall {
namespace {

constexpr const char* kCheckName = "RewardedCheck";
constexpr float kCheckIntervalSeconds = 0.2f;

// Without an ads service the answer is simply no.
bool IsRewardedAdReady() {
    const auto* ads = kit::ZavServiceProvider::Find<kit::IAdsService>();
    return ads && ads->IsRewardedReady();
}

}  // namespace

void RewardedPanelBase::AwakeCall() {
    // Runs before the first callback, so both images are set by then.
    if (std::exchange(awakeCalled, true)) return;
    if (!loadRewardedSprite) loadRewardedSprite = Picture::Emoji("⏳");
    if (!rewardedSprite) rewardedSprite = Picture::Emoji("📺");
}

void RewardedPanelBase::OnEnable() {
    AwakeCall();
    rewardedReady = IsRewardedAdReady();
    onRewardedReady(rewardedReady);
    InvokeRepeating(kCheckName, kCheckIntervalSeconds, kCheckIntervalSeconds, [this] { RewardedCheck(); });
}

void RewardedPanelBase::OnDisable() { CancelInvoke(kCheckName); }

void RewardedPanelBase::RewardedCheck() {
    const bool ready = IsRewardedAdReady();
    if (std::exchange(rewardedReady, ready) != ready) onRewardedReady(ready);
}

}  // namespace mall

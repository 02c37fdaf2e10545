// The fixture for ads on the stand-in SDKs: one base unit a format and no ladder, until a test changes `config`.
#pragma once

#include <string>
#include <vector>

#include "kit/zav_kit.h"
#include "sdk/local/ad_card.h"
#include "support/kit/kit_test.h"

namespace mall {

class AdsTest : public KitTest {
public:
    AdsTest() {
        config.ads = {.androidInterstitialId = "inter", .androidRewardedId = "rewarded"};
        config.ecpm.enabled = false;
    }

    void Start() { StartKit(config); }
    static kit::IAdsService& Ads() { return *kit::ZavKit::Ads(); }
    static bool AdIsOnScreen() { return static_cast<bool>(sdk::AdCard::Current()); }

    // The outcome is added to `rewards`.
    void RequestRewarded() {
        Ads().ShowRewarded([this](bool earned) { rewards.push_back(earned); }, "booster");
    }

    // Sits through that much of the ad, and closes it as a player would.
    void WatchAd(double seconds = sdk::AdCard::kRewardAfterSeconds + 0.2) {
        Run(seconds);
        Tap("CloseAd");
    }

    kit::ZavKitConfig config = ShippedConfig();
    std::vector<bool> rewards;
};

}  // namespace mall

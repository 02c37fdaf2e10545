#include "support/game/launch_test.h"

#include "core/save_manager.h"
#include "engine/storage/prefs.h"
#include "kit/ads/interstitial_controller.h"
#include "kit/zav_kit.h"
#include "sdk/local/ad_card.h"
#include "services/vezo_razuvu_durezi.h"
#include "services/zav_kit_initializer.h"
#include "support/engine/shot.h"
#include "ui/popups/popup_manager.h"

namespace mall {
namespace {

using Loading = LaunchTest;

TEST_F(Loading, OpensTheStoredMapOrTheNearestThatExists) {
    for (const auto [stored, scene] : {std::pair{0, "Map0"}, {1, "Map1"}, {7, "Map2"}, {-3, "Map0"}}) {
        Prefs::SetInt(SaveManager::kCachedMapIndexPref, stored);
        LaunchIntoMap();
        EXPECT_EQ(Scene::ActiveName(), scene);
        EXPECT_EQ(Prefs::GetInt(SaveManager::kCachedMapIndexPref), stored);
        Relaunch();
    }
    EXPECT_EQ(CountLogged("out of range (MapCount 3)"), 2);
}

TEST_F(Loading, ASecondVisitStartsNothingTwice) {
    LaunchIntoMap();
    Scene::Load(0);
    Step(2);
    Shot("loading");
    AwaitMap();
    EXPECT_EQ(Scene::FindAll<ZavKitInitializer>().size(), 1u);
    EXPECT_EQ(CountLogged("watcher started"), 1);
    EXPECT_EQ(CountLogged("EventManager initialized."), 1);
}

using NoConnection = LaunchTest;

TEST_F(NoConnection, CountsDownAtItsOwnPaceAndRetryFetches) {
    Script("online", false);
    LaunchIntoMap();
    ASSERT_TRUE(RunUntil([&] { return Shows("00:03"); }));
    Shot("no_connection");

    engine->SetFocused(false);
    engine->SetFocused(true);  // the probe fails, and the countdown begins again
    Time::SetScale(0);
    Run(4.5);
    EXPECT_FALSE(Shows("Retry"));
    Run(1.5);

    Script("online", true);
    Tap("Retry");
    Settle();
    EXPECT_TRUE(VezoRazuvuDurezi::IsReady());
    EXPECT_FALSE(Shows("No connection"));
}

struct Cadence : LaunchTest {
    Cadence() {
        LaunchIntoMap();
        Run(3);
        kit::ZavKit::Interstitials()->ShowFirstInterDelayed();
        EXPECT_TRUE(RunUntil(AdIsOnScreen));
        CloseAdAfter(1.2);
    }

    static bool AdIsOnScreen() { return static_cast<bool>(sdk::AdCard::Current()); }

    void CloseAdAfter(double seconds) {
        Run(seconds);
        EXPECT_EQ(Time::Scale(), 0);
        Tap("CloseAd");
        Run(0.5);
        EXPECT_EQ(Time::Scale(), 1);
    }
};

TEST_F(Cadence, ADueInterstitialWaitsBehindAPopupAndTheWatchSaysWhy) {
    PopupManager::instance->ShowPopup(PopupType::Settings, Priority::Medium);
    EXPECT_FALSE(RunUntil(AdIsOnScreen, 130));
    EXPECT_EQ(CountLogged("reason: popup Settings up/queued"), 1);

    Tap("Close");
    EXPECT_TRUE(RunUntil(AdIsOnScreen, 5));
}

TEST_F(Cadence, ARewardedAdHoldsTheNextInterstitialBack) {
    PopupManager::instance->ShowPopup(PopupType::Settings, Priority::Medium);
    Run(140);
    kit::ZavKit::Ads()->ShowRewarded({}, "booster");
    CloseAdAfter(3.5);
    Tap("Close");

    EXPECT_FALSE(RunUntil(AdIsOnScreen, 43));
    EXPECT_TRUE(RunUntil(AdIsOnScreen, 3));
    EXPECT_EQ(CountLogged("inter held after a rewarded"), 1);
}

}  // namespace
}  // namespace mall

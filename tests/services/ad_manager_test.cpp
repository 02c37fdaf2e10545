/*
 * Checks that one ad manager survives and that an install reports its start once, then follows
 * what a panel is told about rewarded ads.
 */
#include "services/ad_manager.h"

#include "content/prefabs/event_manager.h"
#include "support/kit/ads_test.h"
#include "ui/rewarded_panel_base.h"

namespace mall {
namespace {

using testing::ElementsAre;
using AdManagerTest = AdsTest;

TEST_F(AdManagerTest, GameStartIsReportedOncePerInstallByTheFirstManager) {
    const auto first = Spawn<AdManager>();
    const auto second = Spawn<AdManager>();
    Settle();
    EXPECT_EQ(AdManager::instance, first);
    EXPECT_FALSE(second);

    // The run above had no event manager and used up nothing: the next launch reports the start,
    // and the one after it does not.
    for (const std::size_t expected : {1u, 0u}) {
        Relaunch();
        Spawn<AdManager>();
        Settle();
        Build(prefabs::AddEventManager);
        Settle();
        EXPECT_EQ(Sent("attribution", "event").size(), expected);
    }
}

struct Panel final : RewardedPanelBase {
    std::vector<bool> told;
    void onRewardedReady(bool isReady) override { told.push_back(isReady); }
};

TEST_F(AdManagerTest, PanelHearsReadinessWhenEnabledAndThenOnlyChanges) {
    const auto panel = Spawn<Panel>();
    Settle();
    Start();
    Settle();
    EXPECT_THAT(panel->told, ElementsAre(false, true));

    // Enabling the panel tells it the present state, here true again. The change to not ready
    // comes while it is disabled and is not passed on.
    panel->SetEnabled(false);
    panel->SetEnabled(true);
    panel->SetEnabled(false);
    kit::ZavKit::DebugForceRewardedNotReady(true);
    Settle();
    EXPECT_THAT(panel->told, ElementsAre(false, true, true));
}

}  // namespace
}  // namespace mall

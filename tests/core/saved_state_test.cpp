/*
 * Guards what is kept between sessions: the keys, date forms and flushes of SaveManager, and the
 * chains that OnApplicationHandler runs on a pause or a quit. The keys are those under which
 * players' saves already lie, so a renamed one would lose their progress. The hub tests register a
 * ChainMember and drive the engine through pauses, loss of focus and a relaunch.
 */
#include "core/on_application_handler.h"
#include "core/save_manager.h"
#include "economy/map_registry.h"
#include "engine/storage/prefs.h"
#include "support/game/game_test.h"

namespace mall {
namespace {

using SaveManagerTest = GameTest;
using S = SaveManager;

TEST_F(SaveManagerTest, KeysAndFlushesAreThoseOfExistingSaves) {
    // Each write is tried on map 0 and on map 3. Most keys of a map gain a prefix or a number, yet
    // gems, skins and the like share one key, even when a map is passed. Money saved for a named
    // map is flushed, but not money for the current one. IsMapStarted is listed because asking
    // also writes.
    const struct {
        void (*write)();
        const char* keyOnMap0;
        const char* keyOnMap3;
        bool flushes;
    } cases[] = {
        {[] { S::SaveCurrency(CurrencyType::Money, 5); }, "CurrencyMoney", "Map_3_CurrencyMoney", false},
        {[] { S::SaveCurrency(CurrencyType::Money, 5, 2); }, "Map_2_CurrencyMoney", "Map_2_CurrencyMoney", true},
        {[] { S::SaveCurrency(CurrencyType::Gem, 5, 2); }, "CurrencyGem", "CurrencyGem", false},
        {[] { S::SetCanPrestige(true); }, "CanPrestige", "Map_3_CanPrestige", true},
        {[] { S::IsMapStarted(S::GetCurrentMapIndex()); }, "Started", "Map_3_Started", false},
        {[] { S::SaveOwnership("a", 1); }, "Stage0Ownershipa", "Stage3Ownershipa", true},
        {[] { S::SaveOwnershipPayment("a", 1); }, "Stage0OwnershipPa", "Stage3OwnershipPa", false},
        {[] { S::SaveTutorial(Tutorial::ShopOpenTutorial); }, "None", "Map_3_None", false},
        {[] { S::SaveProgressExp(ProgressType::Level, 1); }, "ProgressExpLevel", "Map_3_ProgressExpLevel", false},
        {[] { S::SaveProgressLevel(ProgressType::Level, 1); }, "ProgressLevelLevel", "Map_3_ProgressLevelLevel", false},
        {[] { S::SetMapDoorPassed(); }, "MapDoorPassed0", "MapDoorPassed3", true},
        {[] { S::SavePlayerFloor(1); }, "Map_0_PlayerCurrentFloor", "Map_3_PlayerCurrentFloor", true},
        {[] { S::SaveFirstTimeValue("Bin", 1); }, "FirstTimeBin", "FirstTimeBin", false},
        {[] { S::SaveSkinStatus("Chef", 1); }, "SkinUnlockedChef", "SkinUnlockedChef", false},
        {[] { S::SaveChainDealSlotClaim(7, 2, true); }, "ChainDealClaim_7_2", "ChainDealClaim_7_2", true},
    };
    for (const int map : {0, 3}) {
        for (const auto& [write, keyOnMap0, keyOnMap3, flushes] : cases) {
            const char* key = map == 0 ? keyOnMap0 : keyOnMap3;
            // Cleared for each case, so that a key left by an earlier one cannot satisfy the
            // check.
            Prefs::DeleteAll();
            S::SaveMapIndex(map);
            write();
            EXPECT_THAT(Prefs::Keys(), testing::Contains(key));
            EXPECT_EQ(Prefs::HasPendingWrites(), !flushes) << key;
        }
    }
}

TEST_F(SaveManagerTest, ADoorOpensTheMapAfterTheCurrentOneIfThatIsReleased) {
    MapRegistry::Install({{.id = "a"}, {.id = "b"}, {.id = "c"}, {.id = "d", .enabled = false}});
    // From c the next map is d, which is not enabled, so 2 stays; from d there is no next map.
    for (const auto& [current, opened] : {std::pair{0, 1}, {1, 2}, {2, 2}, {3, 3}}) {
        S::SaveMapIndex(current);
        // The argument names the door of map 0, while the map that opens is counted from the
        // current one. That is why the door reads as passed only when map 0 is current.
        S::SetMapDoorPassed(0);
        EXPECT_EQ(Prefs::GetInt("lastOpenedStage"), opened);
        EXPECT_EQ(S::GetMapDoorPassed(), current == 0);
    }
}

TEST_F(SaveManagerTest, DatesKeepTheirFormsAndUnreadableOnesFallBack) {
    // Local time runs two hours ahead of UTC, so a mix-up of the two shows in the results.
    settings.utcOffsetMinutes = [](double) { return 120; };
    Relaunch();
    S::SaveChainDealStartTime(DateTime(2026, 12, 20, 8, 10, 33));
    EXPECT_EQ(Prefs::GetString("ChainDealStartTime"), "2026-12-20T06:10:33.000Z");
    // Loading gives the UTC time and does not turn it back into local time.
    EXPECT_EQ(S::LoadChainDealStartTime(), DateTime(2026, 12, 20, 6, 10, 33));
    // The same moment without the T and the Z is not accepted, and gives MinValue.
    EXPECT_EQ(S::ParseChainDealUtc("2026-12-20 06:10:33"), DateTime::MinValue());

    EXPECT_EQ(S::GetDaysSinceInstall(), 0);
    // The first question stores the install date, in local time and in a form other than that of
    // the chain deal.
    EXPECT_EQ(Prefs::GetString("InstallDate"), "2026-01-31 14:00:00");
    Prefs::SetString("InstallDate", "2026-01-29 23:59:00");
    // Calendar days are counted: only about 38 hours have passed, but two midnights.
    EXPECT_EQ(S::GetDaysSinceInstall(), 2);
    Prefs::SetString("InstallDate", "soon");
    EXPECT_EQ(S::GetDaysSinceInstall(), 0);
    // An unreadable date counts as 0 days and is left as it stands.
    EXPECT_EQ(Prefs::GetString("InstallDate"), "soon");
}

// Each callback adds its letter, so the text shows both which ones ran and in what order.
struct ChainMember : Object {
    void Begin() { calls += "b"; }
    void Normal() { calls += "n"; }
    void End() { calls += "e"; }
    void Save() { Prefs::SetInt("bills", 7); }

    std::string calls;
};

class LifecycleHubTest : public GameTest {
protected:
    Ref<OnApplicationHandler> hub = OnApplicationHandler::Instance();
    ChainMember member;
};

TEST_F(LifecycleHubTest, APauseRunsTheChainsInOrderOnceTheSceneHasSettled) {
    // Registered in the reverse of the expected order, so "bne" can only come from the chains' own
    // order. The last argument is the callback for a quit, unused here.
    hub->AddEndEvents(&member, &ChainMember::End, nullptr);
    hub->AddEvents(&member, &ChainMember::Normal, nullptr);
    hub->AddBeginEvents(&member, &ChainMember::Begin, nullptr);
    const auto pauseAfter = [&](double seconds) {
        Run(seconds);
        engine->SetPaused(true);
        engine->SetPaused(false);
    };
    pauseAfter(1.5);
    // At 1.5 seconds the scene has not settled, and the pause calls nothing; at 2.5 it does.
    EXPECT_EQ(member.calls, "");
    pauseAfter(1);
    EXPECT_EQ(member.calls, "bne");
    EXPECT_EQ(CountLogged("Preferences flushed"), 1);

    // RemoveEvents reaches the end chain too. The pause that follows so soon still runs the other
    // callbacks, but flushes no second time.
    hub->RemoveEvents(&member, &ChainMember::End, nullptr);
    pauseAfter(0.1);
    EXPECT_EQ(member.calls, "bnebn");
    EXPECT_EQ(CountLogged("Preferences flushed"), 1);
}

TEST_F(LifecycleHubTest, WhatTheQuitChainWritesSurvivesAThrottledFlush) {
    hub->AddEvents(&member, nullptr, &ChainMember::Save);
    engine->SetFocused(false);
    Relaunch();
    // The loss of focus and the quit log one flush between them, yet the value written during the
    // quit must still reach the save.
    EXPECT_EQ(CountLogged("Preferences flushed"), 1);
    EXPECT_EQ(Prefs::GetInt("bills"), 7);
}

TEST_F(LifecycleHubTest, ASecondHubRemovesItself) {
    const Ref<OnApplicationHandler> second = Spawn<OnApplicationHandler>();
    // The newcomer is gone after one step, its Ref reads as null, and Instance still gives the
    // first hub.
    Step();
    EXPECT_FALSE(second);
    EXPECT_EQ(OnApplicationHandler::Instance(), hub);
}

}  // namespace
}  // namespace mall

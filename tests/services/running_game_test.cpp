// Ads, events and the connection in the whole game: the real maps, played by the automatic player.
#include "content/game.h"
#include "core/save_manager.h"
#include "economy/levels/level_up_panel.h"
#include "economy/money/currency_manager.h"
#include "engine/storage/prefs.h"
#include "engine/storage/text_assets.h"
#include "engine/text/strings.h"
#include "engine/widgets/text.h"
#include "kit/ads/interstitial_controller.h"
#include "kit/config/zav_kit_json_config.h"
#include "kit/zav_kit.h"
#include "player/player_movement.h"
#include "playtest/autoplay/auto_player.h"
#include "playtest/prepared_save.h"
#include "sdk/local/ad_card.h"
#include "services/cadence/inter_cadence.h"
#include "services/vezo_razuvu_durezi.h"
#include "support/kit/kit_test.h"
#include "ui/camera/camera_manager.h"

namespace mall {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

// Boots the whole game and lets an automatic player act in it until a condition holds. Launch
// reads the config member, so a test changes that, and serves its remote values, before the call.
class RunningGame : public KitTest {
protected:
    void Launch(const std::function<void()>& prepareSave = [] {}) {
        TextAssets::Override("config/zavkit-config.json", kit::ZavKitJsonConfig::FromKitConfig(config).ToJson(false));
        InstallGame(*engine);
        // The save is written after the game is installed and before the engine launches, so that
        // the game starts from it. Launch then waits for the player, whose instance the helpers
        // below use unchecked.
        prepareSave();
        engine->Launch();
        ASSERT_TRUE(RunUntil([] { return static_cast<bool>(PlayerMovement::instance); }));
    }

    [[nodiscard]] bool PlayUntil(const std::function<bool()>& condition, double timeoutSeconds = 300) {
        // The comma lets the player step just when the condition does not hold yet, and yields
        // false so that the wait goes on. Rest follows a timeout as well as a success.
        const bool inTime = RunUntil([&] { return condition() || (player_.Step(), false); }, timeoutSeconds);
        player_.Rest();
        return inTime;
    }

    static bool AdIsOnScreen() { return static_cast<bool>(sdk::AdCard::Current()); }
    static bool LevelUpIsOpen() { return LevelUpPanel::instance && LevelUpPanel::instance->IsActiveAndEnabled(); }
    static bool HasHired() { return SaveManager::LoadOwnership("hamburgerHelper1_1") > 0; }
    static float Money() { return CurrencyManager::instance->GetCurrencyValue(CurrencyType::Money); }

    // The game must stand still for as long as the card is up, and go on after it.
    void SitThroughAd(double seconds) {
        ASSERT_TRUE(RunUntil(AdIsOnScreen, 1));
        const double gameTime = Time::Now();
        Run(seconds);
        EXPECT_EQ(Time::Now(), gameTime);
        EXPECT_TRUE(PlayerMovement::instance->IsAdsShowing);
        Tap("CloseAd");
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(PlayerMovement::instance->IsAdsShowing);
    }

    kit::ZavKitConfig config = ShippedConfig();

private:
    AutoPlayer player_;
};

class UnderMediation : public RunningGame, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(MeticaEnabled, UnderMediation, testing::Bool());

TEST_P(UnderMediation, ARewardedButtonPaysOnceAndOnlyForAWholeAd) {
    config.ads.mediation = "metica";
    ServeRemote("metica_enabled", GetParam());
    Launch();
    // The first launch fetches metica_enabled and the second picks the service by it, so the game
    // has to be launched twice.
    Relaunch();
    Launch();
    ASSERT_EQ(kit::ZavKit::Ads()->ServiceName(), GetParam() ? "MeticaAds" : "MaxAds");

    ASSERT_TRUE(PlayUntil(LevelUpIsOpen));
    Run(2);
    const float before = Money();
    const float prize = std::stof(LevelUpPanel::instance->rewardTxt->text);

    // A show that fails, and then an ad closed after 1.2 s, must both leave the panel open and the
    // money unchanged. The failure is cleared in between, or the second tap would fail too.
    Script("ads.rewarded.show.failure", "broken");
    Tap("DoubleForAd");
    Settle();
    Script("ads.rewarded.show.failure", "");
    Tap("DoubleForAd");
    SitThroughAd(1.2);
    Settle();
    EXPECT_TRUE(LevelUpIsOpen());
    EXPECT_EQ(Money(), before);

    // The reward is now scripted to repeat and to come early, and a pause with a 60 s frame falls
    // in the middle of the ad. With a prize of 50 the money must still grow by 100, once.
    Script("ads.rewarded.repeats", 2);
    Script("ads.rewarded.paysEarly", true);
    Tap("DoubleForAd");
    Run(0.5);
    engine->SetPaused(true);
    engine->Frame(60);
    engine->SetPaused(false);
    SitThroughAd(3.2);
    Run(3);
    EXPECT_FALSE(LevelUpIsOpen());
    EXPECT_EQ(Money(), before + 2 * prize);
    EXPECT_EQ(SaveManager::GetRewardedWatchCount(), 1);
    EXPECT_THAT(Events("rewardedShow"), SizeIs(1));
    EXPECT_FALSE(Logged("placeholder-") || Contains(JournalFile(), "placeholder-")) << "a key has leaked";
}

TEST_F(RunningGame, InterstitialsKeepTheirCadenceAndWaitForACameraShow) {
    ServeRemote("FirstInterSecond", 20);
    ServeRemote("InterFrequencySecond", 30);
    Launch([] {
        SaveAsOwningAll();
        Prefs::SetInt("firstInterShown", 1);
    });
    // The wait runs from the close of the last ad, not from its opening: the first is due at 20 s,
    // and if it closes at 22 s the next is due at 52 s.
    double closedAt = 0;
    for (const double dueIn : {20, 30}) {
        // The mall's own offers may be in the way for a moment.
        const double dueAt = closedAt + dueIn;
        ASSERT_TRUE(PlayUntil([&] { return Time::Now() > dueAt - 0.1; }));
        EXPECT_FALSE(AdIsOnScreen());
        // Past the due time it is enough that an ad may be shown, since SitThroughAd gives it one
        // more second to appear.
        ASSERT_TRUE(PlayUntil(
            [&] { return AdIsOnScreen() || (Time::Now() > dueAt && InterCadence::InterstitialSafeToShow()); }));
        SitThroughAd(1.2);
        closedAt = Time::Now();
    }

    // Long enough for the watch to find the interstitial overdue (15 s past its time) and say why.
    const double showEndsAt = Time::Now() + 60;
    // The show lasts 60 s, more than 30 + 15 = 45, so the interstitial becomes overdue while the
    // camera is busy. It must then come within 4 s of the show's end, with the reason logged once
    // rather than on each check.
    CameraManager::instance->SetShowTarget(
        {.target = PlayerMovement::instance->node(), .waitUntilCondition = [=] { return Time::Now() > showEndsAt; }});
    ASSERT_TRUE(PlayUntil(AdIsOnScreen));
    EXPECT_NEAR(Time::Now(), showEndsAt + 2, 2);
    EXPECT_THAT(Events("interShow"), SizeIs(3));
    EXPECT_EQ(CountLogged("reason: camera show order (1)"), 1);
}

TEST_F(RunningGame, AMapWithoutATriggerStillGetsItsFirstInterstitial) {
    ServeRemote("FirstInterSecond", 20);
    // Here firstInterShown is left unset, so the first interstitial is still to come. It must
    // appear after 20 s and within 40 s of play, although no trigger brings it.
    Launch(SaveAsOwningAll);
    ASSERT_TRUE(PlayUntil(AdIsOnScreen, 40));
    EXPECT_GT(Time::Now(), 20);
    EXPECT_EQ(CountLogged("first inter can't come from a trigger"), 1);
}

TEST_F(RunningGame, OfflineThePopupGivesWayAndTheMallStillPlays) {
    Script("online", false);
    Launch();
    EXPECT_TRUE(Shows("No connection"));
    ASSERT_TRUE(RunUntil([&] { return Shows("Retry"); }, 6));
    Tap("Retry");
    ASSERT_TRUE(PlayUntil(HasHired));
    EXPECT_FALSE(Shows("No connection"));
    EXPECT_THAT(Sent("mediation", "show"), IsEmpty());

    // Losing and regaining focus brings the popup back. Once online, Retry must make both the
    // remote values and a rewarded ad ready within 5 s.
    engine->SetFocused(false);
    engine->SetFocused(true);
    ASSERT_TRUE(RunUntil([&] { return Shows("Retry"); }, 6));
    Script("online", true);
    Tap("Retry");
    EXPECT_TRUE(RunUntil([] { return VezoRazuvuDurezi::IsReady() && kit::ZavKit::Ads()->IsRewardedReady(); }, 5));
}

TEST_F(RunningGame, TheJournalTellsOfALevelInOrderAndHoldsNoSecret) {
    config.enableDebugLogs = true;
    Launch();
    ASSERT_TRUE(PlayUntil([] { return !Events("interShow").empty(); }));
    Relaunch();

    std::vector<std::string> story;
    for (const std::string& line : Split(JournalFile(), '\n', EmptyPieces::Drop)) {
        const Json entry = Json::Parse(line).value();
        const Json& fields = entry["fields"];
        if (entry["service"] != "analytics" || fields["mapName"] != "City" || entry["name"] == "fundClaim") continue;
        // Entries without an ownershipID pass; of the others just mallDoor1_1 is kept, so the
        // expected story does not depend on what else the player buys.
        if (fields.Has("ownershipID") && fields["ownershipID"] != "mallDoor1_1") continue;
        story.push_back(entry["name"].AsString() + " " + fields["level"].Dump());
    }
    EXPECT_THAT(story, ElementsAre("levelStarted 1", "ownershipUnlocked 1", "levelCompleteTime 1", "levelComplete 1",
                                   "levelStarted 2", "interShow 2", "playtimeUpdated 2"));

    // The configuration's keys, secrets and tokens, and the event tokens of the game and of its tables.
    for (const char* secret : {"placeholder-", "tkw7zb", "m3qv9x", "z5tn2c", "h7rb4e", "local-1-1-", "local-Arrival"}) {
        // The fragments are searched for in the journal and in the log, and a match in either
        // fails the test.
        EXPECT_THAT(JournalFile(), Not(HasSubstr(secret)));
        EXPECT_FALSE(Logged(secret)) << secret;
    }
}

}  // namespace
}  // namespace mall

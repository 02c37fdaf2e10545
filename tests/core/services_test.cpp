/*
 * Checks the core services through the game's own fixture: tables, settings, sound and vibration,
 * reminders, the connection monitor, countdowns and translated texts. A test lays in a table or
 * text with UseTable or TextAssets::Override, sets the platform's answers with Script, lets time
 * pass with Run or Step, then reads back values, Prefs, log lines or what was sent to the
 * platform. Relaunch starts the services anew while Prefs stay, which shows what is remembered.
 * Singletons are therefore fetched through their instance again after a launch, and texts are laid
 * in before the code that reads them runs.
 */
#include <filesystem>

#include "core/core_services.h"
#include "core/database/database_controller.h"
#include "core/database/table_checks.h"
#include "core/internet_monitor.h"
#include "core/localization.h"
#include "core/notification_manager.h"
#include "core/settings/game_settings.h"
#include "core/settings/sound_manager.h"
#include "core/settings/zav_vibration.h"
#include "core/timer.h"
#include "engine/audio/audio_source.h"
#include "engine/graphics/quality.h"
#include "engine/storage/prefs.h"
#include "engine/storage/text_assets.h"
#include "engine/time.h"
#include "engine/widgets/controls.h"
#include "support/game/game_test.h"

namespace mall {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::ThrowsMessage;
using CoreTest = GameTest;
using Db = DatabaseController;

TEST_F(CoreTest, TheShippedDataLoadsCleanlyAndOnlyOnce) {
    // The fixture has its services running already, as the tests below use them without building
    // any. This adds a second set, which has to give way, so one ZavVibration is left.
    Build(AddPersistentServices);
    EXPECT_EQ(Scene::FindAll<ZavVibration>().size(), 1u);
    // A second controller does not survive its own spawning, so the reference that comes back is
    // empty.
    EXPECT_FALSE(Spawn<DatabaseController>());
    EXPECT_EQ(Db::FindDataSet("Notifications")->Entries().size(), 24u);
    EXPECT_THAT(Complaints(), IsEmpty());
}

TEST_F(CoreTest, ACellReadsAsEveryTypeOrAsItsDefault) {
    // The cells carry the awkward cases: Windows line ends, a blank line between rows, a space
    // before 100 and a capitalised TRUE. The number is read past the space, while the string keeps
    // it.
    UseTable("Cells", "id,a,b\r\nx, 100,12.5\r\n\r\ny,1,TRUE\r\n");
    EXPECT_EQ(Db::GetInt("Cells", "x", "a"), 100);
    EXPECT_EQ(Db::GetString("Cells", "x", "a"), " 100");
    EXPECT_EQ(Db::GetFloat("Cells", "x", "b"), 12.5f);
    // A cell that does not parse as a whole gives the default: 12.5 read as an int is 0, not 12,
    // and the 1 below is not taken for true.
    EXPECT_EQ(Db::GetInt("Cells", "x", "b"), 0);
    EXPECT_FALSE(Db::GetBool("Cells", "y", "a"));
    EXPECT_TRUE(Db::GetBool("Cells", "y", "b"));
    EXPECT_EQ(Db::GetInt("Absent", "x", "a"), 0);
    UseTable("Ownerships_Map1", "id,cost,exp\nx,7,1");
    EXPECT_EQ(Db::GetInt("", "x", "cost"), 7);
    EXPECT_THAT(Complaints(), IsEmpty());
}

TEST_F(CoreTest, AMalformedTableIsReportedAndTheRestOfItUsed) {
    // With a semicolon between cells the comma is part of the number and is dropped, so 1,5 reads
    // as 15. The second x is reported and ignored, which is why the cost stays 15 and does not
    // become 2.
    TextAssets::Override("t.ssv", "id;cost\nx;1,5\nx;2\nshort");
    const DataSet table({"T", "t.ssv", EDataSetSeparatorType::Semicolon, {"cost", "price"}});
    EXPECT_EQ(table.Find("x", "cost")->number, 15);
    // A row that ends before a column has no entry for it, so callers must expect a null here and
    // not a zero.
    EXPECT_EQ(table.Find("short", "cost"), nullptr);
    // No column is called price. Three rows follow the header, yet the missing key is reported
    // twice, not once for each row.
    EXPECT_EQ(CountLogged("Expected serialized key (price)"), 2);
    EXPECT_TRUE(Logged("(x) twice"));
    EXPECT_THAT(DataSet({"U", "absent"}).Entries(), IsEmpty());
}

TEST_F(CoreTest, EveryPricePrizeAmountAndTargetIsCheckedWithItsFileAndRow) {
    // Each case names a table, gives its text and lists the exact messages in their order; an
    // empty list means that the table must pass. The id picks the rules, so the same kind of row
    // can be wrong in one table and free in another. A row that stops short is fine in GemPoints,
    // but in DailyQuests it has no prize and is reported.
    const struct {
        std::string id, csv;
        std::vector<std::string> mistakes;
    } cases[] = {
        // 0 and nothing stand for the usual price.
        {"GemPoints",
         "id,value\nbooster,-1000\nmoneybag,3\nhalf,2.5\nword,ten\nnone,\nzero,0\ngone",
         {"t.csv, row booster: value must be a whole number, 0 or more, or nothing, not '-1000'",
          "t.csv, row half: value must be a whole number, 0 or more, or nothing, not '2.5'",
          "t.csv, row word: value must be a whole number, 0 or more, or nothing, not 'ten'"}},
        {"DailyQuests",
         "id,target,prizeType,prize\nUseBooster,0,Gem,2\nEarnXMoney,1500,Token,-2\nHireAHelper,1,Gem",
         {"t.csv, row UseBooster: target must be a whole number above 0, not '0'",
          "t.csv, row EarnXMoney: prize must be a whole number above 0, not '-2'",
          "t.csv, row HireAHelper: has no prize"}},
        {"Abilities",
         "id,type,fakeValue%,realValue,cost\n2,Income,5,1.5,0\n3,Income,5,-1,-4\n4,Income,Infinity,NaN,1",
         {"t.csv, row 3: realValue must be a number above 0, not '-1'",
          "t.csv, row 3: cost must be a whole number, 0 or more, not '-4'",
          "t.csv, row 4: fakeValue% must be a number above 0, not 'Infinity'",
          "t.csv, row 4: realValue must be a number above 0, not 'NaN'"}},
        {"Islands",
         "id,earningPerHour,caps,capIncrease,moneyPrizes,moneyPrizeIncrease,gemPrizes,gemPrizeIncrease\n"
         "Map1,60,10 20,0,5 -6,0,1  2,0\nMap2,0,10,0,5,0,1,0\nMap3,-1,10,0,5,0,1,0",
         {"t.csv, row Map1: moneyPrizes must be whole numbers above 0, with a space between each, not '5 -6'",
          "t.csv, row Map1: gemPrizes must be whole numbers above 0, with a space between each, not '1  2'",
          "t.csv, row Map3: earningPerHour must be a whole number, 0 or more, not '-1'"}},
        // A note beside them is free, and so is a column such as Mapping that is not a map's.
        {"IslandUpgrades",
         "id,gems,Map1,Map12,note,Mapping\nPosters,5,1800,0,cheap one,x\nSigns,-1,1,2,,",
         {"t.csv, row Posters: Map12 must be a whole number above 0, not '0'",
          "t.csv, row Signs: gems must be a whole number above 0, not '-1'"}},
        // 0 stands for the reader's own time.
        {"Times",
         "id,cooldown,duration\nbooster,30,thirty\nmoney_bag,90,0\nfast,0.5,-5\nshort,1",
         {"t.csv, row booster: duration must be a number of seconds, 0 or more, not 'thirty'",
          "t.csv, row fast: duration must be a number of seconds, 0 or more, not '-5'",
          "t.csv, row short: has no duration"}},
        {"Times", "id,cooldown\nbooster,30", {"t.csv, row booster: has no duration"}},
        // As the map builder reads them: both whole, the cost above 0; experience of 0 gives none.
        {"Ownerships_Map3",
         "id,cost,exp\nmallDoor1_1,50,4\nshop1_1,fifty,4\nshop1_2,1.5,0\nshop1_3,,-4\nshop1_4",
         {"t.csv, row shop1_1: cost must be a whole number above 0, not 'fifty'",
          "t.csv, row shop1_2: cost must be a whole number above 0, not '1.5'",
          "t.csv, row shop1_3: cost must be a whole number above 0, not ''",
          "t.csv, row shop1_3: exp must be a whole number, 0 or more, not '-4'", "t.csv, row shop1_4: has no cost",
          "t.csv, row shop1_4: has no exp"}},
        // Texts are free, and so are tables of no family with rules.
        {"GemPointsOld", "id,value\nbooster,-1", {}},
        // A cell past the last column, in any table: most often a number written as "1,800", read as 1.
        {"Times",
         "id,cooldown,duration\nbooster,30,1,800\nmoney_bag,90,0,\nfast,1,2",
         {"t.csv, row booster: has 4 cells, and the first line names 3: 'booster,30,1,800'",
          "t.csv, row money_bag: has 4 cells, and the first line names 3: 'money_bag,90,0,'"}},
        {"Ownerships_Map3",
         "id,cost,exp\nhamburger1_1,1,040,4\nhamburger1_1,1,040,4,x",
         {"t.csv, row hamburger1_1: has 4 cells, and the first line names 3: 'hamburger1_1,1,040,4'",
          "t.csv, row hamburger1_1: has 5 cells, and the first line names 3: 'hamburger1_1,1,040,4,x'"}},
        {"Notifications",
         "id,header,body,days\n1,Hello,Come back, please,1",
         {"t.csv, row 1: has 5 cells, and the first line names 4: '1,Hello,Come back, please,1'"}},
    };
    for (const auto& [id, csv, mistakes] : cases) {
        TextAssets::Override("t.csv", csv);
        // The set is built directly and handed to CheckTable, because loading it through the
        // controller would throw at the first bad table instead of returning the list of mistakes.
        const DataSetConfig config{.id = id, .dataAsset = "t.csv"};
        EXPECT_THAT(CheckTable(config, DataSet(config)), ElementsAreArray(mistakes)) << id;
    }
}

TEST_F(CoreTest, TheTablesAreCheckedAsTheyAreReadAndStopTheGameWithTheFirstFewMistakes) {
    std::string quests = "id,target,prizeType,prize\n";
    // The targets run from -0 to -29, and none is above 0, so all 30 rows are mistakes. The
    // message names the first 20, Quest0 to Quest19, and sums up the rest as 10 more.
    for (int row = 0; row < 30; ++row) quests += fmt::format("Quest{},-{},Gem,2\n", row, row);
    // The load has to sit in a lambda, since the matcher calls it itself to catch what it throws.
    EXPECT_THAT([&] { UseTable("DailyQuests", quests); },
                ThrowsMessage<WiringError>(AllOf(HasSubstr("tests/DailyQuests.csv, row Quest0: target must be"),
                                                 HasSubstr("tests/DailyQuests.csv, row Quest19: target must be"),
                                                 Not(HasSubstr("row Quest20")), HasSubstr("and 10 more"))));
}

TEST_F(CoreTest, SwitchesStartOnAndAreRemembered) {
    EXPECT_TRUE(SoundManager::instance->backgroundMusic->IsPlaying());
    SoundManager::instance->PlaySound(SoundTypes::Level_Up);
    EXPECT_TRUE(IsPlaying(SoundTypes::Level_Up));
    ZavVibration::instance->VibrateLight();
    EXPECT_THAT(SentNames("haptics", "preset"), ElementsAre("LightImpact"));

    // These calls take no value but flip the switch, so from the initial on each one goes to off.
    // Calling one twice would undo it.
    GameSettings::instance->SetMusicStatus();
    GameSettings::instance->SetSoundStatus();
    GameSettings::instance->SetHapticStatus();
    EXPECT_FALSE(SoundManager::instance->backgroundMusic->IsPlaying());
    // The new launch has to read the three switches from Prefs. Without that the music would start
    // by itself again, as it did at the top of the test.
    Relaunch();
    SoundManager::instance->PlaySound(SoundTypes::Level_Up);
    ZavVibration::instance->VibrateLight();
    EXPECT_FALSE(SoundManager::instance->backgroundMusic->IsPlaying());
    EXPECT_FALSE(IsPlaying(SoundTypes::Level_Up));
    EXPECT_THAT(SentNames("haptics", "preset"), IsEmpty());
}

TEST_F(CoreTest, ButtonsShowTheirSwitchAndTheCoverWaitsForTheMap) {
    bool isMapReady = false;
    Ref<Node> looks;
    Build([&](Node& scene) {
        auto& game = scene.AddChild("Settings").Add<GameSettings>();
        game.fakeLoading = scene.AddChild("Cover");
        // The settings poll this function to learn when the cover may go. It captures the local
        // flag by reference, so the test can turn it later.
        game.isAllOwnershipsChecked = [&] { return isMapReady; };
        game.musicButton = scene.AddChild("Music").Add<Button>();
        // The button's look is found by name among its children: Off is shown while the switch is
        // off, and On while it is on.
        looks = game.musicButton->node().AddChild("Looks");
        for (const char* look : {"Off", "On"}) looks->AddChild(look);
    });
    Run(1);
    EXPECT_FALSE(looks->Find("Off")->IsActiveSelf());
    GameSettings::instance->musicButton->onClick.Raise();
    EXPECT_TRUE(looks->Find("Off")->IsActiveSelf());
    EXPECT_FALSE(looks->Find("On")->IsActiveSelf());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(Prefs::GetInt("SettingsMusic", -1), 0);

    // More than a second has passed with the map not ready, so time alone does not lift the cover.
    // Once the flag turns, two frames are enough.
    EXPECT_TRUE(GameSettings::instance->fakeLoading->IsActiveSelf());
    isMapReady = true;
    Step(2);
    EXPECT_FALSE(GameSettings::instance->fakeLoading->IsActiveSelf());
}

TEST_F(CoreTest, WeakDevicesRunAtThirtyFrames) {
    // Memory, processors, graphics chip and the frame rate expected. The first device reaches 60,
    // and each of the others differs from it in one value, so every weakness is shown to be enough
    // by itself.
    const std::tuple<int, int, std::string, int> devices[] = {
        {4096, 8, "Other", 60}, {4096, 8, "Mali-G52 MC2", 30}, {3000, 8, "Other", 30}, {4096, 4, "Other", 30}};
    for (const auto& [memory, processors, chip, frameRate] : devices) {
        Script("device.memoryMb", memory);
        Script("device.processorCount", processors);
        Script("device.graphicsDeviceName", chip);
        QualitySettings::SetDeviceQuality();
        EXPECT_EQ(Quality::Current().targetFrameRate, frameRate) << memory << " " << processors << " " << chip;
    }
}

TEST_F(CoreTest, OnePulseRunsAtATimeAndEndsWithItsOwner) {
    Node& bar = Scene::Root().AddChild("Bar");
    ZavVibration::instance->StartVibration(bar, [] { return false; }, 0.1f);
    // This second request comes while the first pulse runs and is dropped. Had it been queued or
    // run alongside, it would live on after bar is destroyed, since listener stays.
    ZavVibration::instance->StartVibration(listener, [] { return false; }, 0.1f);
    Run(0.4);
    Destroy(bar);
    Run(1);
    // One pulse every 0.1 s gives 3 within the 0.4 s that bar lives. Two at once, or one that went
    // on during the following second, would give more.
    EXPECT_EQ(Sent("haptics", "constant").size(), 3u);
    EXPECT_FALSE(ZavVibration::instance->IsVibrationStarted());
}

TEST_F(CoreTest, RemindersKeepTheirFirstAnchor) {
    // The table is laid in on every call, so that both launches schedule from the same two
    // reminders, due half a day and four days after the anchor.
    const auto schedule = [] {
        UseTable("Notifications", "id,header,body,days\n1,a,b,0.5\n10,c,d,4");
        NotificationManager::Instance->SetDailyNotifications();
        return SentNames("notifications", "schedule");
    };
    // An anchor that cannot be parsed counts as none, and the present time is stored in its place.
    Prefs::SetString("DailyNotificationsSetDate", "unreadable");
    EXPECT_THAT(schedule(), testing::IsSupersetOf({"9991", "99910"}));
    EXPECT_EQ(Prefs::GetString("DailyNotificationsSetDate"), "01/31/2026 12:00:00");
    // Three days on it is 02/03 at noon. Reminder 1 was due on 02/01 at midnight and is over,
    // while reminder 10 is due on 02/04 at noon and is scheduled again.
    settings.launchUnixSeconds += 3 * 24 * 3600;
    Relaunch();
    EXPECT_THAT(schedule(), ElementsAre("99910"));
    // Both launches log the same date. Had the anchor moved with the second launch, its line would
    // read 02/07.
    EXPECT_EQ(CountLogged("10-daily notification: c || d || 02/04/2026 12:00:00"), 2);
}

TEST_F(CoreTest, AReminderAnchorFarAheadIsLaidAgainAtNow) {
    UseTable("Notifications", "id,header,body,days\n1,a,b,0.5");
    // Now is noon on 01/31/2026. An anchor one hour ahead is kept, and one decades ahead is
    // replaced by now, since reminders counted from it would never come.
    const std::pair<const char*, const char*> cases[] = {
        // the anchor stored, and after the schedule
        {"01/31/2026 13:00:00", "01/31/2026 13:00:00"},
        {"01/01/2100 12:00:00", "01/31/2026 12:00:00"},
    };
    for (const auto& [stored, after] : cases) {
        Prefs::SetString("DailyNotificationsSetDate", stored);
        NotificationManager::Instance->SetDailyNotifications();
        EXPECT_EQ(Prefs::GetString("DailyNotificationsSetDate"), after);
    }
    // Half a day after noon is midnight, which only the second case logs. The first counts from
    // 13:00 and lands on 01:00.
    EXPECT_EQ(CountLogged("1-daily notification: a || b || 02/01/2026 00:00:00"), 1);
}

// The loading waits for the player's answer only so long; one that comes later still opens the channel.
TEST_F(CoreTest, APermissionPromptHoldsTheLoadingOnlyAFewSecondsAndItsAnswerIsTakenLate) {
    constexpr double kBound = NotificationManager::PermissionTimeoutSeconds;
    const struct {
        const char* what;
        const char* answer;
        // Seconds from the prompt until its answer arrives.
        double delay;
        // How many answers the prompt gets; 0 leaves it open for good.
        int answers;
        double waited;  // by the first visit of the loading scene
        // Two where the answer is in hand during both visits. One where both visits end without it
        // and the late answer registers the channel by itself.
        int channels;   // registered by both visits and the late answer
        // Whether the answer is logged as a late one, which holds for a denial too, though that
        // opens no channel.
        bool late;
    } cases[] = {
        {"answered at once", "Allowed", 0, 1, 0, 2, false},
        {"answered within the bound", "Allowed", kBound - 1, 1, kBound - 1, 2, false},
        {"allowed just after the bound", "Allowed", kBound + 0.3, 1, kBound, 1, true},
        {"allowed a minute later", "Allowed", 60, 1, kBound, 1, true},
        {"denied a minute later", "Denied", 60, 1, kBound, 0, true},
        {"never answered", "Allowed", 0, 0, kBound, 0, false},
        {"answered as still pending", "Pending", 0, 1, kBound, 0, false},
    };
    const std::string warning = "[NotificationManager] no answer to the notification permission prompt in 5 s";
    for (const auto& [what, answer, delay, answers, waited, channels, late] : cases) {
        SCOPED_TRACE(what);
        // Otherwise an answer from the case before would be remembered and no prompt would appear.
        // The file goes and the script is set before Relaunch, so that the new launch meets both.
        std::filesystem::remove(settings.dataDir / "services.json");  // where the platform keeps the answer
        Script("notifications.answer", answer);
        Script("notifications.prompt.delay", delay);
        Script("notifications.prompt.answers", answers);
        Relaunch();
        // The log runs on through all the cases, so the checks below compare with the counts taken
        // here.
        const int warned = CountLogged(warning);
        const int lateNoted = CountLogged("[NotificationManager] the notification permission prompt answered late");
        // Plays one visit of the loading scene: runs the permission routine to its end and returns
        // the real seconds it took. The limit of a second past the bound makes a hang fail instead
        // of blocking the test.
        const auto visit = [this] {
            NotificationManager& manager = *NotificationManager::Instance;
            const double start = Time::Real();
            const RoutineHandle asking = manager.StartRoutine(manager.NotificationPermissions());
            EXPECT_TRUE(RunUntil([&] { return !asking.IsRunning(); }, kBound + 1));
            return Time::Real() - start;
        };

        EXPECT_NEAR(visit(), waited, 0.2);
        // While the answer is still out, a second visit neither waits nor prompts again. With the
        // answer due at 5.3 s the first visit ends at about 5 and this one before 5.2, so it still
        // finds the prompt open.
        EXPECT_LT(visit(), 0.2);  // a map change
        // Long enough for an answer that is a minute late to arrive.
        Run(61);
        EXPECT_EQ(Sent("notifications", "channel").size(), channels);
        EXPECT_EQ(Sent("notifications", "initialize").size(), channels);
        EXPECT_EQ(Sent("notifications", "prompt").size(), 1u);
        EXPECT_EQ(CountLogged(warning), warned + (waited == kBound ? 1 : 0));
        EXPECT_EQ(CountLogged("[NotificationManager] the notification permission prompt answered late"),
                  lateNoted + (late ? 1 : 0));
    }
}

TEST_F(CoreTest, TheMonitorAnnouncesOnlyChangesThatAPollSees) {
    std::vector<bool> announced;
    InternetMonitor::OnInternetStatusChanged().Add(listener, [&](bool online) { announced.push_back(online); });
    // Half a second offline falls between two polls and goes unnoticed, so the following online is
    // no change either. Four seconds offline are long enough for a poll to see, which gives the
    // false, and the return gives the true.
    for (const auto& [online, seconds] : {std::pair{false, 0.5}, {true, 1}, {false, 4}, {true, 2}}) {
        sdk::SetOnline(online);
        Run(seconds);
    }
    EXPECT_THAT(announced, ElementsAre(false, true));
}

TEST_F(CoreTest, CountdownsTickAtOnceAndResumeWhereTheyStopped) {
    const Ref<Timer> timer = Spawn<Timer>();
    std::vector<double> ticks;
    const auto onTick = [&](double left) { ticks.push_back(left); };
    timer->AddTimer(1, 4, timer->node(), onTick, [&] {
        ticks.push_back(0);
        // Clearing all timers from inside a timer's own end callback has to work while the timer
        // is still being handled.
        timer->DisposeAll();
    });
    // Id 1 is taken, so this timer is ignored; otherwise a 98 would turn up among the ticks.
    timer->AddTimer(1, 99, timer->node(), onTick, {});
    // The first tick comes at once with 3 left and the next after a second with 2. The stop at 1.5
    // s keeps the 2, and StartTimer goes on from there with 1.
    Run(1.5);
    timer->StopTimer(1);
    Run(5);
    EXPECT_THAT(ticks, ElementsAre(3, 2));
    timer->StartTimer(1);
    Run(5);
    EXPECT_THAT(ticks, ElementsAre(3, 2, 1, 0));
    engine->SetPaused(true);
    // Pausing stores the clock: 1.5 + 5 + 5 seconds after noon, with the half second cut off.
    EXPECT_EQ(Prefs::GetString("LastClosedTime"), "01/31/2026 12:00:11");
}

class LocalizationTest : public EngineTest {
protected:
    // Starts afresh with two languages, xx at index 0 and de at index 1, and gives back a text
    // bound to the key level. The strings go in after the relaunch and before the manager is
    // spawned, which reads them. The label is replaced too, so one from an earlier launch must not
    // be used.
    Ref<LocalizedText> Launch() {
        Relaunch();
        TextAssets::Override("strings/locales.json", R"([{"code": "xx"}, {"code": "de"}])");
        TextAssets::Override("strings/xx/UIStringTable/t.json", R"({"level": "<b>Level</b> {0}"})");
        TextAssets::Override("strings/de/UIStringTable/t.json", R"({"level": "<b>Größe</b> {0}"})");
        Spawn<LocalizationManager>();
        label = Spawn<Text>();
        return label->node().Add<LocalizedText>("level");
    }

    Ref<Text> label;
};

TEST_F(LocalizationTest, TextsFollowTheChosenLanguageWhichIsRemembered) {
    // Only two languages exist, so a stored 9 falls back to 0, and that is written back.
    Prefs::SetInt("languageId", 9);
    Launch()->SetFormatted("level", {3});
    Step(5);
    EXPECT_EQ(label->text, "<b>Level</b> 3");
    EXPECT_EQ(Prefs::GetInt("languageId"), 0);

    const Ref<LocalizationManager> manager = LocalizationManager::Instance;
    manager->StartRoutine(manager->ChangeLanguageCoroutine(Language{1}));
    // Asked for while the first change is still under way, this one is dropped: the text is
    // German, and German is what the next launch remembers.
    manager->StartRoutine(manager->ChangeLanguageCoroutine(Language::English));
    EXPECT_EQ(label->text, "<b>Größe</b> 3");
    Launch();
    // The new label was never given its number, so the placeholder shows as it stands.
    EXPECT_EQ(label->text, "<b>Größe</b> {0}");
    EXPECT_EQ(LocalizationManager::GetString("level", Language{2}), "");
}

TEST_F(LocalizationTest, CaseChangesLeaveTagsAlone) {
    // A < without a closing > is ordinary text, so the b after it is raised, while the b inside
    // the real tag stays small.
    EXPECT_EQ(LocalizedText::ApplyTextCase("<b>café</b> a<b", TextCase::Upper), "<b>CAFÉ</b> A<B");
    // An apostrophe does not start a new word, and a tag between the space and the letter does not
    // hide that one begins.
    EXPECT_EQ(LocalizedText::ApplyTextCase("cHEF'S <B>bIG day", TextCase::Title), "Chef's <B>Big Day");
}

}  // namespace
}  // namespace mall

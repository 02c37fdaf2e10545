/*
 * Launches the whole game and plays it in simulated time, from the loading scene into a map and on
 * through its ads. The first tests script consent, prompts, remote values or a damaged save and
 * measure how long the map is held back and what a second visit repeats. Then come the panel for a
 * missing connection and the pacing of interstitials, where a pacer shows the ads and a separate
 * watch logs why one is late or shows it itself. Calls are read from the journal and reasons from
 * the log.
 */
#include "support/game/launch_test.h"

#include <filesystem>
#include <fstream>

#include "content/panels/option_panels.h"
#include "core/notification_manager.h"
#include "core/save_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/premium_options.h"
#include "engine/storage/prefs.h"
#include "kit/ads/interstitial_controller.h"
#include "kit/consent/consent_manager.h"
#include "kit/zav_kit.h"
#include "sdk/ad_sdk.h"
#include "sdk/local/ad_card.h"
#include "services/privacy/gdpr_script.h"
#include "services/vezo_razuvu_durezi.h"
#include "services/zav_kit_initializer.h"
#include "support/engine/shot.h"
#include "ui/popups/popup_manager.h"
#include "ui/save_notices.h"

namespace mall {
namespace {

struct Loading : LaunchTest {
    // Goes back to the loading scene, as leaving a map does, and gives the real seconds until the map is open again.
    double SecondsToChangeMap() {
        const double start = Time::Real();
        Scene::Load(0);
        Step(2);
        AwaitMap();
        return Time::Real() - start;
    }
};

TEST_F(Loading, OpensTheStoredMapOrTheNearestThatExists) {
    // The maps are 0 to 2, so 7 opens Map2 and -3 opens Map0. The stored number itself is left as
    // it was.
    for (const auto [stored, scene] : {std::pair{0, "Map0"}, {1, "Map1"}, {7, "Map2"}, {-3, "Map0"}}) {
        Prefs::SetInt(SaveManager::kCachedMapIndexPref, stored);
        LaunchIntoMap();
        EXPECT_EQ(Scene::ActiveName(), scene);
        EXPECT_EQ(Prefs::GetInt(SaveManager::kCachedMapIndexPref), stored);
        Relaunch();
    }
    // The log is counted over all the launches of the test: one warning for 7 and one for -3.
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

TEST_F(Loading, ASilentConsentPlatformHoldsTheMapBackOnlyAFewSeconds) {
    Script("consent.update.answers", 0);
    Launch();
    // At 3 s the game is still waiting for consent, which shows that the map opens because the
    // time limit ran out and not because the question was skipped.
    Run(3);
    EXPECT_EQ(Scene::ActiveName(), "Loading");
    AwaitMap();
    EXPECT_LT(Time::Real(), GDPRScript::AnswerTimeoutSeconds + 2);
    EXPECT_EQ(CountLogged("[Consent] no answer from the consent platform in"), 1);
}

TEST_F(Loading, AMapChangeDoesNotWaitAgainForAQuestionTheConsentPlatformLeftUnanswered) {
    constexpr double kLateAnswer = 20;
    // An answer after 20 s is far later than the wait allows, so the map opens first, with consent
    // taken as denied.
    Script("consent.update.delay", kLateAnswer);
    const auto asked = [] { return Sent("consent", "update").size(); };
    LaunchIntoMap();
    ASSERT_EQ(kit::ConsentManager::AdConsent(), kit::AdConsentState::Denied);

    EXPECT_LT(SecondsToChangeMap(), 1.5);
    // The second visit does put its question again, but neither waits for the answer nor warns a
    // second time.
    EXPECT_EQ(asked(), 2u);
    EXPECT_EQ(CountLogged("[Consent] no answer from the consent platform in"), 1);
    EXPECT_EQ(CountLogged("Ad consent resolved: Granted"), 0);
    // Each of the two visits told the mediation not to sell, since no consent was known at either.
    EXPECT_EQ(SentNames("mediation", "doNotSell"), std::vector<std::string>(2, "True"));

    // The clock starts at the launch, as does the delay, so the time already played is taken off
    // the 20 s and one second is added as slack. The late answer still turns the refusal into
    // consent.
    ASSERT_TRUE(RunUntil([] { return kit::ConsentManager::AdConsent() == kit::AdConsentState::Granted; },
                         kLateAnswer - Time::Real() + 1));
    EXPECT_EQ(SentNames("mediation", "doNotSell").back(), "False");

    // Answered, the platform is asked again at the next visit, and it may again be slow.
    Script("consent.update.delay", 1);
    // An answer has come, so this visit may wait again. It takes up to the platform's one second,
    // which stays within the limit and logs no warning.
    EXPECT_LT(SecondsToChangeMap(), GDPRScript::AnswerTimeoutSeconds);
    EXPECT_EQ(asked(), 3u);
    EXPECT_EQ(CountLogged("[Consent] no answer from the consent platform in"), 1);
    EXPECT_EQ(kit::ConsentManager::AdConsent(), kit::AdConsentState::Granted);
}

// The platform may have dropped the first question: a later visit asks again, without waiting for it.
TEST_F(Loading, AQuestionAskedAgainAtAMapChangeCanEndTheRefusal) {
    // Both rounds launch with the form switched on and a silent platform. They differ in the
    // remote value at the map change, so each way of asking again is tried.
    for (const bool showForm : {true, false}) {
        SCOPED_TRACE(showForm ? "the full consent step" : "the refresh alone");
        ServeRemote("show_gdpr", true);
        Script("consent.update.answers", 0);
        // The log goes on across relaunches, so the second round has to count from what the first
        // has left.
        const int warned = CountLogged("[Consent] no answer from the consent platform in");
        LaunchIntoMap();
        ASSERT_EQ(kit::ConsentManager::AdConsent(), kit::AdConsentState::Denied);

        ServeRemote("show_gdpr", showForm);
        // The new remote value must have arrived before the map change, because the loading scene
        // reads it to choose its step.
        bool fetched = false;
        VezoRazuvuDurezi::Refetch([&](bool) { fetched = true; });
        ASSERT_TRUE(RunUntil([&] { return fetched; }, 2));
        ASSERT_EQ(VezoRazuvuDurezi::GetBool("show_gdpr"), showForm);
        Script("consent.update.answers", 1);
        EXPECT_LT(SecondsToChangeMap(), 1.5);
        ASSERT_TRUE(RunUntil([] { return kit::ConsentManager::AdConsent() == kit::AdConsentState::Granted; }, 2));
        EXPECT_EQ(SentNames("mediation", "doNotSell").back(), "False");
        kit::ConsentManager::ReResolveAdConsent();  // as the mediation SDK does once it has started
        EXPECT_EQ(kit::ConsentManager::AdConsent(), kit::AdConsentState::Granted);
        EXPECT_EQ(CountLogged("[Consent] no answer from the consent platform in"), warned + 1);
        Relaunch();
        // Clears what the first round stored, so that the second starts like a new install.
        Prefs::DeleteAll();
    }
}

// A permission prompt or a consent form that never answers holds the first visit of the loading scene back a few
// seconds, and no later visit at all.
TEST_F(Loading, APromptOrAFormThatNeverAnswersHoldsTheMapBackOnceAndOnlyAFewSeconds) {
    const double promptBound = NotificationManager::PermissionTimeoutSeconds;
    const double formBound = GDPRScript::AnswerTimeoutSeconds;
    // Each case says which platform stays silent and for how many seconds that should hold the map
    // back. The prompt and the form come one after the other, so with both silent their limits add
    // up.
    const struct {
        const char* what;
        bool silentPrompt, silentForm;
        double held;
    } cases[] = {
        {"the notification permission prompt", true, false, promptBound},
        {"the consent form", false, true, formBound},
        {"both", true, true, promptBound + formBound},
    };
    const std::string promptWarning = "[NotificationManager] no answer to the notification permission prompt";
    const std::string formWarning = "[Consent] no answer from the consent platform";
    Script("consent.required", true);
    for (const auto& [what, silentPrompt, silentForm, held] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove(settings.dataDir / "services.json");  // where the platforms keep the answers
        Prefs::DeleteAll();
        Script("notifications.prompt.answers", silentPrompt ? 0 : 1);
        Script("consent.show.answers", silentForm ? 0 : 1);
        Relaunch();
        const int promptWarned = CountLogged(promptWarning);
        const int formWarned = CountLogged(formWarning);

        LaunchIntoMap();
        // The clock begins again with the relaunch, so it gives the length of the whole first
        // visit. It must be longer than the limits and at most 1.5 s over them.
        EXPECT_GT(Time::Real(), held);
        EXPECT_LT(Time::Real(), held + 1.5);
        // Two further visits show that the wait is dropped for the rest of the run and not just
        // for the next visit.
        EXPECT_LT(SecondsToChangeMap(), 1.5);
        EXPECT_LT(SecondsToChangeMap(), 1.5);
        EXPECT_EQ(CountLogged(promptWarning), promptWarned + (silentPrompt ? 1 : 0));
        EXPECT_EQ(CountLogged(formWarning), formWarned + (silentForm ? 1 : 0));
        // The prompt and the form were each put up once in three visits, whether or not they were
        // answered.
        EXPECT_EQ(Sent("notifications", "prompt").size(), 1u);
        EXPECT_EQ(Sent("consent", "form").size(), 1u);
        EXPECT_EQ(kit::ConsentManager::AdConsent(),
                  silentForm ? kit::AdConsentState::Denied : kit::AdConsentState::Granted);
    }
}

TEST_F(Loading, QuittingBeforeAMapStillReportsTheSessionAndStoresTheLevelTime) {
    Script("consent.update.answers", 0);
    Launch();
    Run(3);
    ASSERT_EQ(Scene::ActiveName(), "Loading");
    // Ends the run while the loading scene is still up, so the report and the stored time have to
    // come from the quit itself.
    Relaunch();
    EXPECT_THAT(JournalFile(), testing::HasSubstr("playtimeUpdated"));
    EXPECT_NEAR(Prefs::GetFloat("Event_LevelTimeSpend"), 3, 0.1);
}

TEST_F(Loading, ADamagedSaveIsToldOfOnceAMomentIntoTheMap) {
    std::ofstream(settings.dataDir / "save.db") << "this is no database";
    const auto told = [this] { return Shows("Your saved game could not be read"); };
    Launch();
    // Stops at whichever comes first, the map or the message. The check after it then shows that
    // the message did not appear over the loading scene.
    ASSERT_TRUE(RunUntil([&] { return Scene::ActiveIndex() > 0 || told(); }));
    EXPECT_FALSE(told());
    ASSERT_TRUE(RunUntil(told, 3));
    Shot("damaged_save");
    EXPECT_TRUE(Shows("It was kept aside as save.damaged-1.db and a new game has begun."));
    EXPECT_TRUE(RunUntil([&] { return !told(); }, 10));

    Scene::Load(0);
    Step(2);
    AwaitMap();
    // Runs past the delay after which a notice would appear in the new map, so a repeated one
    // would be in the log by now.
    Run(SaveNotices::kDelaySeconds + 1);
    EXPECT_EQ(CountLogged("[Notice] save_set_aside"), 1);
}

using NoConnection = LaunchTest;

TEST_F(NoConnection, ASlowFirstFetchGetsTwelveSeconds) {
    // At 12.5 s a fetch that takes 11 s has answered, while one of 13 s has passed the limit of
    // twelve and brings up the panel.
    for (const auto [delay, complains] : {std::pair{11, false}, {13, true}}) {
        Script("remote.fetch.delay", delay);
        Launch();
        Run(12.5);
        EXPECT_EQ(Shows("No connection"), complains);
        Relaunch();
    }
}

TEST_F(NoConnection, CountsDownAtItsOwnPaceAndRetryFetches) {
    Script("online", false);
    LaunchIntoMap();
    ASSERT_TRUE(RunUntil([&] { return Shows("00:03"); }));
    Shot("no_connection");

    engine->SetFocused(false);
    engine->SetFocused(true);  // the probe fails, and the countdown begins again
    Time::SetScale(0);
    // Going on from 00:03, the countdown would have ended by now. Retry is still missing at 4.5 s
    // and is there at 6 s, so the count did begin again, and it runs although game time is
    // stopped.
    Run(4.5);
    EXPECT_FALSE(Shows("Retry"));
    Run(1.5);

    Script("online", true);
    Tap("Retry");
    Settle();
    EXPECT_TRUE(VezoRazuvuDurezi::IsReady());
    EXPECT_FALSE(Shows("No connection"));
}

// Serves nothing, and cannot say whether it has an interstitial.
struct BrokenAdSdk : sdk::IMediationSdk {
    bool IsReady(sdk::AdFormat format, const std::string&) const override {
        if (format == sdk::AdFormat::Interstitial) throw std::runtime_error("broken");
        return false;
    }
    sdk::AdCallbacks& Callbacks(sdk::AdFormat) override { return callbacks; }
    void Load(sdk::AdFormat, const std::string&) override {}
    void Show(sdk::AdFormat, const std::string&, const std::string&) override {}
    void TrackEvent(const std::string&, const sdk::Fields&) override {}
    void SetDoNotSell(bool) override {}
    void ShowMediationDebugger() override {}
    std::string CountryCode() const override { return ""; }
    void SetSdkKey(const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetHasUserConsent(bool) override {}
    void Initialize() override {}
    bool IsInitialized() const override { return false; }
    void HideBanner(const std::string&) override {}

    sdk::AdCallbacks callbacks;
};

struct CadenceWatch : LaunchTest {
    // Asks whether an ad card is open at this moment. It needs no fixture object, so it can be
    // handed to RunUntil as it is.
    static bool AdIsOnScreen() { return static_cast<bool>(sdk::AdCard::Current()); }

    // Past the time when it rewards, as a rewarded ad must be.
    void CloseAd() {
        Run(3.5);
        Tap("CloseAd");
        Run(0.5);
    }
};

TEST_F(CadenceWatch, OutlivesAnSdkThatThrows) {
    // The broken SDK is installed before the launch, so the game meets it from its first question
    // on.
    sdk::Install<sdk::IMediationSdk>(std::make_unique<BrokenAdSdk>());
    LaunchIntoMap();
    Run(65);
    // The watch writes the type of the exception where the readiness would stand. The second line
    // is the one that matters: it shows that the watch went on after the first throw.
    EXPECT_EQ(CountLogged("ready=err:runtime_error popup=none"), 2);
}

TEST_F(CadenceWatch, RemoteGapsThatWouldShowAdsBackToBackAreRefused) {
    // Both 0 and a negative number are refused, and the timings below are those of the built-in
    // gaps.
    for (const int seconds : {0, -5}) {
        SCOPED_TRACE(seconds);
        Relaunch();
        Prefs::DeleteAll();
        for (const char* key : {"FirstInterSecond", "InterFrequencySecond", "InterRewardedSecond"}) {
            ServeRemote(key, seconds);
        }
        LaunchIntoMap();
        Build([](Node& root) {  // with nothing for sale, nothing could bring the install's first interstitial
            OwnershipGemOption& gemOption = panels::AddGemOption(root);
            gemOption.node().SetActive(false);
            root.AddChild("Ownerships").Add<OwnershipManager>().ownershipGemOption = gemOption;
        });

        // The first interstitial of an install comes between 110 and 125 s into this wait, not at
        // once as a gap of 0 would have it.
        EXPECT_FALSE(RunUntil(AdIsOnScreen, 110));
        ASSERT_TRUE(RunUntil(AdIsOnScreen, 15));
        CloseAd();

        // The next one is not due within 80 s either, and the watch has not taken that silence for
        // a stuck timer.
        EXPECT_FALSE(RunUntil(AdIsOnScreen, 80));
        EXPECT_FALSE(Logged("ZavKit timer stuck"));

        // The popup keeps the interstitial back past its time: 80 s and 60 s make 140, and it was
        // due at 90. The rewarded ad then starts a gap of its own, so closing the popup brings no
        // ad for 40 s more, but one within 46 s.
        PopupManager::instance->ShowPopup(PopupType::Settings, Priority::Medium);
        Run(60);
        kit::ZavKit::Ads()->ShowRewarded({}, "booster");
        CloseAd();
        Tap("Close");
        EXPECT_FALSE(RunUntil(AdIsOnScreen, 40));
        EXPECT_TRUE(RunUntil(AdIsOnScreen, 6));
        CloseAd();
    }
    for (const char* key : {"FirstInterSecond", "InterFrequencySecond", "InterRewardedSecond"}) {
        // Each refused key is logged once in each of the two rounds.
        EXPECT_EQ(CountLogged(Format("[InterCadence] remote {0}=", key)), 2) << key;
    }
}

// Were the watch to go by a frequency that the pacer refuses, it would take the pacer for stuck and show the ads
// itself.
TEST_F(CadenceWatch, AFrequencyThatWouldCrowdTheAdsIsRefusedByTheWatchAsByThePacer) {
    // 29 is just under the smallest gap allowed and gives way to 90, while 30 is allowed and used
    // as it is.
    const struct {
        int remote;
        double apart;  // seconds of play from one interstitial to the next
    } cases[] = {{29, 90}, {30, 30}};
    for (const auto [remote, apart] : cases) {
        SCOPED_TRACE(remote);
        Relaunch();
        Prefs::DeleteAll();
        ServeRemote("InterFrequencySecond", remote);
        LaunchIntoMap();
        Run(3);
        // Asks for the first interstitial now, which saves the long wait that a new install would
        // have.
        kit::ZavKit::Interstitials()->ShowFirstInterDelayed();
        ASSERT_TRUE(RunUntil(AdIsOnScreen, 5));
        CloseAd();
        // Measures two gaps in a row: no ad until 5 s before the expected time, then one within 10
        // s. With 90 expected, that is between 85 and 95 s after the last one closed.
        for (int next = 0; next < 2; ++next) {
            EXPECT_FALSE(RunUntil(AdIsOnScreen, apart - 5));
            EXPECT_TRUE(RunUntil(AdIsOnScreen, 10));
            CloseAd();
        }
    }
    EXPECT_FALSE(Logged("ZavKit timer stuck"));
    EXPECT_EQ(
        CountLogged("[InterCadence] remote InterFrequencySecond=29 would show interstitials less than 30 s apart; "
                    "using 90 instead"),
        1);
    EXPECT_FALSE(Logged("[InterCadence] remote InterFrequencySecond=30"));
}

// Starts each test in a map just after the first interstitial has closed, so the time to the next
// one counts from a known moment.
struct Cadence : CadenceWatch {
    Cadence() {
        LaunchIntoMap();
        Run(3);
        kit::ZavKit::Interstitials()->ShowFirstInterDelayed();
        // An ASSERT cannot be used in a constructor, because it returns from the function on
        // failure.
        EXPECT_TRUE(RunUntil(AdIsOnScreen));
        CloseAdAfter(1.2);
    }

    // Closes the card after the given time and checks that the game stood still under it and runs
    // again afterwards. An interstitial can be closed after 1.2 s; a rewarded ad is given 3.5 s,
    // so that it has paid out.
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
    // The interstitial falls due at about 90 s, so 130 s leave the watch time to log the reason,
    // once, and not to show the ad over the popup.
    EXPECT_FALSE(RunUntil(AdIsOnScreen, 130));
    EXPECT_EQ(CountLogged("reason: popup Settings up/queued"), 1);

    Tap("Close");
    // The ad was merely waiting, so it follows soon after the popup closes, without a new gap.
    EXPECT_TRUE(RunUntil(AdIsOnScreen, 5));
}

TEST_F(Cadence, ARewardedAdHoldsTheNextInterstitialBack) {
    PopupManager::instance->ShowPopup(PopupType::Settings, Priority::Medium);
    // After 140 s the interstitial is overdue and held back by the popup alone. What delays it
    // once the popup is closed must therefore be the rewarded ad, for about 45 s.
    Run(140);
    kit::ZavKit::Ads()->ShowRewarded({}, "booster");
    CloseAdAfter(3.5);
    Tap("Close");

    EXPECT_FALSE(RunUntil(AdIsOnScreen, 43));
    EXPECT_TRUE(RunUntil(AdIsOnScreen, 3));
    EXPECT_EQ(CountLogged("inter held after a rewarded"), 1);
}

TEST_F(Cadence, TheWatchStepsInWhenThePacersTimerHasStopped) {
    // The SDK no longer reports back on the interstitial it is asked to show, and this brings the
    // pacer's timer to a stop.
    Script("ads.interstitial.show.answers", 0);
    ASSERT_TRUE(RunUntil([] { return kit::ZavKit::Interstitials()->TimedInterstitialsStopped(); }, 250));
    // Lets showing work again, which does not restart the pacer. The ad that now appears is shown
    // by the watch, as the log line confirms.
    Script("ads.interstitial.show.answers", 1);

    EXPECT_TRUE(RunUntil(AdIsOnScreen, 20));
    EXPECT_TRUE(Logged("ZavKit timer stuck: showing the overdue inter"));
    CloseAdAfter(1.2);
}

}  // namespace
}  // namespace mall

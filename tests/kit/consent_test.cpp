/*
 * Runs the consent and notification flow against scripted SDK answers, and checks the ad consent
 * that results, what is stored and which signals are raised. RunRegulations plays the whole
 * coroutine to its end, so Script calls must come before it. The answer is kept in Prefs and
 * survives Relaunch, while the completion of the flow counts for one launch.
 */
#include "engine/storage/prefs.h"
#include "kit/consent/consent_manager.h"
#include "kit/notifications/notification_service.h"
#include "kit/runtime/zav_coroutine_runner.h"
#include "kit/runtime/zav_service_provider.h"
#include "support/kit/kit_test.h"

namespace mall::kit {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Setting = sdk::Profile::Setting;

class KitConsent : public KitTest {
protected:
    void RunRegulations() {
        // The flow also asks for notification permission, so the service has to be registered
        // before it runs.
        ZavServiceProvider::Instance()->RegisterService<INotificationService>(
            std::make_unique<LocalNotificationService>());
        const RoutineHandle flow = ZavCoroutineRunner::Run(ConsentManager::HandleRegulations(true));
        // The coroutine moves on with the engine's frames, so they are run until it ends.
        ASSERT_TRUE(RunUntil([&] { return !flow.IsRunning(); }));
    }
};

TEST_F(KitConsent, WhereNoFormIsNeededConsentIsGrantedAndEachSignalComesOnce) {
    std::vector<std::string> notes;
    ConsentManager::OnAdConsentResolved().Add(listener, [&] { notes.push_back("resolved"); });
    ConsentManager::OnConsentFlowCompleted().Add(listener, [&] { notes.push_back("completed"); });
    EXPECT_EQ(ConsentManager::AdConsent(), AdConsentState::Unknown);
    RunRegulations();
    // Resolving again to the same answer must not raise the signals a second time.
    ConsentManager::RefreshAdConsent();

    EXPECT_THAT(notes, ElementsAre("resolved", "completed"));
    EXPECT_EQ(Prefs::GetInt("zavkit_ad_consent"), 1);
    EXPECT_THAT(SentNames("notifications", "channel"), ElementsAre("default_id"));
}

TEST_F(KitConsent, ARefusalIsStoredAndNotAskedForAgain) {
    Script("consent.required", Setting(true));
    Script("consent.answer", "refuse");
    Script("notifications.answer", "Denied");
    // The permission answer comes 2 s late, and the flow has to wait for it.
    Script("notifications.prompt.delay", 2);
    RunRegulations();
    EXPECT_EQ(Sent("consent", "form").size(), 1u);
    EXPECT_TRUE(Logged("Notification permission status (Android): Denied"));
    EXPECT_THAT(Sent("notifications", "channel"), IsEmpty());

    Relaunch();
    // The answer is back from storage before the flow has run in this launch.
    EXPECT_EQ(ConsentManager::AdConsent(), AdConsentState::Denied);
    EXPECT_FALSE(ConsentManager::ConsentFlowCompleted());
    RunRegulations();
    EXPECT_THAT(Sent("consent", "form"), IsEmpty());
}

TEST_F(KitConsent, AFailedFlowCompletesAndKeepsTheStoredAnswer) {
    // Gives the failing flow an earlier answer to keep. Without a form there is no new one, and
    // the failure must be taken neither for consent nor for a reason to hold up the launch.
    ConsentManager::SetAdConsent(AdConsentState::Denied, "earlier");
    Script("consent.required", Setting(true));
    Script("consent.load.failure", "timed out");
    RunRegulations();

    EXPECT_TRUE(ConsentManager::ConsentFlowCompleted());
    EXPECT_EQ(ConsentManager::AdConsent(), AdConsentState::Denied);
    EXPECT_TRUE(Logged("unresolved this launch (UMP: flow incomplete (status Required)) — keeping stored Denied"));
    EXPECT_THAT(Complaints(), ElementsAre("[ZavKit] Consent form load error: timed out"));
}

TEST_F(KitConsent, TheMediationProvidersOwnAnswerWins) {
    Script("consent.required", Setting(true));
    Script("consent.answer", "accept");
    // The player accepts the form, but the entry for this one provider says no and decides the
    // result.
    Script("consent.providers.1301", Setting(false));
    RunRegulations();
    EXPECT_TRUE(Logged("Ad consent resolved: Denied (Google Additional Consent provider 1301)"));
}

TEST_F(KitConsent, AHeldConsentOutlastsWhatTheSdksSayUntilReleased) {
    Script("consent.required", Setting(true));
    RunRegulations();  // the player accepts
    Relaunch();
    int changes = 0;
    ConsentManager::OnAdConsentResolved().Add(listener, [&] { ++changes; });
    // The flow above may have logged this line already, so the count is compared and not expected
    // to be 0.
    const int granted = CountLogged("Ad consent resolved: Granted");
    ConsentManager::HoldAdConsent(AdConsentState::Denied, "no answer");
    ConsentManager::RefreshAdConsent();
    ConsentManager::ReResolveAdConsent();
    EXPECT_EQ(ConsentManager::AdConsent(), AdConsentState::Denied);
    // Just the hold itself changed the state; the two calls after it neither changed nor logged
    // anything.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(CountLogged("Ad consent resolved: Granted"), granted);

    ConsentManager::ReleaseAdConsentHold();
    // Releasing does not resolve. The held answer stands until the next ResolveAdConsent reads the
    // SDKs again.
    EXPECT_EQ(ConsentManager::AdConsent(), AdConsentState::Denied);
    ConsentManager::ResolveAdConsent();
    EXPECT_EQ(ConsentManager::AdConsent(), AdConsentState::Granted);
    EXPECT_EQ(changes, 2);

    // A fresh run in the same process starts with no hold.
    ConsentManager::HoldAdConsent(AdConsentState::Denied, "no answer");
    ConsentManager::ResetLaunchSignalsForPlayMode();
    ConsentManager::ResolveAdConsent();
    EXPECT_EQ(ConsentManager::AdConsent(), AdConsentState::Granted);
}

}  // namespace
}  // namespace mall::kit

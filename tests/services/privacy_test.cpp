/*
 * Drives the consent step and the US do-not-sell flag against a scripted platform, then checks
 * what is sent to the SDKs, logged and stored. A test sets the platform's answers with Script,
 * runs a GDPRScript routine for a bounded time and, once it has ended, applies the outcome through
 * UsPrivacyOptOut and ConsentManager. Scripted values and the log outlast a table row, so rows set
 * their inputs afresh and compare log counts with a baseline.
 */
#include <algorithm>
#include <filesystem>

#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/time.h"
#include "kit/consent/consent_manager.h"
#include "services/privacy/gdpr_script.h"
#include "services/privacy/us_privacy_opt_out.h"
#include "support/kit/ads_test.h"

namespace mall {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class PrivacyTest : public AdsTest {
public:
    // A new script is spawned on each call, so whatever one step must remember for the next has to
    // live outside it. The limit of 2 s is shorter than the 5 s granted to a silent platform, so a
    // step that ended by timing out would give false.
    bool ConsentStepFinishes() {
        const auto script = Spawn<GDPRScript>();
        const RoutineHandle running = script->StartRoutine(script->HandleGDPR());
        return RunUntil([&] { return !running.IsRunning(); }, 2);
    }
};

// A GPP section that applies wins over the older US string, and that wins over the default. In the
// third row 1YYN alone would opt out, yet the GPP section decides False. In the second the
// California section does not apply, so 1YNN decides. Malformed input has to end in the default.
TEST_F(PrivacyTest, DoNotSellFollowsTheStoredPrivacyStrings) {
    const struct {
        const char *what, *gpp, *gppSid, *usPrivacy, *doNotSell, *source;
    } cases[] = {
        {"California opts out", "DBABBg~BAQ.QA", "", "1YNN", "True", "GPP"},
        {"California does not apply", "DBABBg~BAQ", "7", "1YNN", "False", "IABUSPrivacy"},
        {"national section, version 2", "DBABL~CAAg", "7", "1YYN", "False", "GPP"},
        {"one of a range opts out", "DBABrw~BAAQ~BAg", "x_7_8", "", "True", "GPP"},
        {"Utah, version 1", "DBABFg~BAE", "", "", "True", "GPP"},
        {"Utah, version 2", "DBABFg~CAE", "", "1yyn", "True", "IABUSPrivacy"},
        {"a range of a billion", "DBABhyiiCqEhY~BAQ", "", "", "True", "GPP"},
        {"an id that overflows", "DBABUSoooIgCAJRIAJFIw~BAQ", "", "", "False", "default"},
        {"rubbish", "~!.~", "_", "1Y", "False", "default"},
        {"nothing stored", "", "", "", "False", "default"},
    };
    Start();
    for (const auto& [what, gpp, gppSid, usPrivacy, doNotSell, source] : cases) {
        SCOPED_TRACE(what);
        Script("privacy.IABGPP_HDR_GppString", gpp);
        Script("privacy.IABGPP_GppSID", gppSid);
        Script("privacy.IABUSPrivacy_String", usPrivacy);
        UsPrivacyOptOut::Apply();
        EXPECT_EQ(SentNames("mediation", "doNotSell").back(), doNotSell);
        EXPECT_THAT(log.back().text, HasSubstr(std::string("on MaxAds from ") + source));
    }
    EXPECT_EQ(CountLogged("[UsPrivacy] GPP section 11 version 2 not supported, skipped"), 1);
}

TEST_F(PrivacyTest, SectionIdMayBeANumberAndTheSecondSdkIsTheDefault) {
    Script("privacy.IABGPP_HDR_GppString", "DBABBg~BAQ");
    for (const int section : {7, 8}) {
        // The id is an int here, not text. With 7 the stored section does not apply and the flag
        // is False; with 8 it turns True.
        Script("privacy.IABGPP_GppSID", section);
        UsPrivacyOptOut::Apply();
    }
    EXPECT_THAT(SentNames("floors", "doNotSell"), ElementsAre("False", "True"));
}

TEST_F(PrivacyTest, FormIsShownOnceAndOnlyWhereRequired) {
    EXPECT_TRUE(ConsentStepFinishes());
    EXPECT_THAT(Sent("consent", "form"), IsEmpty());

    Script("consent.required", true);
    EXPECT_TRUE(ConsentStepFinishes());
    EXPECT_TRUE(ConsentStepFinishes());
    EXPECT_EQ(Sent("consent", "form").size(), 1u);
    EXPECT_EQ(Prefs::GetInt("gdprShown"), 1);
}

TEST_F(PrivacyTest, AnErrorAtAnyPointEndsTheStep) {
    Script("consent.required", true);
    // The failures pile up, as none is cleared, so the order runs backwards through the step: show
    // fails first, then load fails before show is reached, then update before both. Starting with
    // update would hide the other two.
    for (const auto& [call, step] :
         {std::pair{"show", "form show"}, {"load", "form load"}, {"update", "info update"}}) {
        Script(Format("consent.{0}.failure", call), "down");
        EXPECT_TRUE(ConsentStepFinishes());
        EXPECT_TRUE(Logged(Format("[Consent] {0} error code=1 message=down", step)));
    }
    EXPECT_FALSE(Prefs::HasKey("gdprShown"));
}

TEST_F(PrivacyTest, RefreshGivesUpOnASilentPlatform) {
    Script("consent.update.answers", 0);
    const auto script = Spawn<GDPRScript>();
    const RoutineHandle refresh = script->StartRoutine(script->UpdateConsentInfo(5));
    // 4.9 s is just inside the bound of 5 and 4.9 + 0.3 = 5.2 s just past it, so the refresh must
    // end by its own timeout.
    Run(4.9);
    EXPECT_TRUE(refresh.IsRunning());
    Run(0.3);
    EXPECT_FALSE(refresh.IsRunning());
}

// What the loading does once the consent step is over.
void ApplyConsent() {
    UsPrivacyOptOut::Apply();
    kit::ConsentManager::RefreshAdConsent();
}

// A stored Granted must not outlive a step that got no answer: consent becomes Denied. Without a
// US string the refusal also sends doNotSell True, while 1YNN keeps it False although consent is
// Denied.
TEST_F(PrivacyTest, ASilentPlatformHoldsTheStepAFewSecondsAndCountsAsARefusal) {
    const struct {
        const char* what;
        bool required;
        bool acceptedBefore;  // the platform still holds the player's answer of an earlier launch
        const char* silentCall;
        const char *usPrivacy, *doNotSell;
        size_t forms;  // asked for
    } cases[] = {
        {"the consent update", false, false, "consent.update.answers", "", "True", 0},
        {"the load of a required form", true, false, "consent.load.answers", "", "True", 0},
        {"the showing of a required form", true, false, "consent.show.answers", "", "True", 1},
        {"the update, with a US answer on the device", false, false, "consent.update.answers", "1YNN", "False", 0},
        {"the update, after an accept in an earlier launch", true, true, "consent.update.answers", "", "True", 0},
    };
    const float timeout = GDPRScript::AnswerTimeoutSeconds;
    const std::string warning = "[Consent] no answer from the consent platform in 5 s";
    for (const auto& [what, required, acceptedBefore, silentCall, usPrivacy, doNotSell, forms] : cases) {
        SCOPED_TRACE(what);
        Script("consent.required", required);
        // The row before has left one call silent, so the three are set to answer again. This must
        // come before the earlier accept below, which runs a full step and needs them.
        for (const char* call : {"consent.update.answers", "consent.load.answers", "consent.show.answers"}) {
            Script(call, 1);
        }
        if (acceptedBefore) ASSERT_TRUE(ConsentStepFinishes());
        Prefs::SetInt("zavkit_ad_consent", static_cast<int>(kit::AdConsentState::Granted));  // from an earlier launch
        Relaunch();
        Script(silentCall, 0);
        Script("privacy.IABUSPrivacy_String", usPrivacy);
        // Applying and then resolving again must together report one change, from the stored
        // Granted to Denied.
        int changes = 0;
        kit::ConsentManager::OnAdConsentResolved().Add(listener, [&] { ++changes; });

        const int warned = CountLogged(warning);
        const int granted = CountLogged("Ad consent resolved: Granted");
        const auto script = Spawn<GDPRScript>();
        const RoutineHandle step = script->StartRoutine(script->HandleGDPR());
        Run(timeout - 0.5);
        EXPECT_TRUE(step.IsRunning());
        EXPECT_TRUE(RunUntil([&] { return !step.IsRunning(); }, 1));
        ApplyConsent();
        kit::ConsentManager::ReResolveAdConsent();  // as the mediation SDK does once it has started

        EXPECT_EQ(kit::ConsentManager::AdConsent(), kit::AdConsentState::Denied);
        EXPECT_EQ(CountLogged("Ad consent resolved: Granted"), granted);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(SentNames("floors", "doNotSell").back(), doNotSell);
        EXPECT_EQ(CountLogged(warning), warned + 1);
        EXPECT_EQ(Sent("consent", "form").size(), forms);
    }
}

// Looks just at the direct children of the persistent root; a form placed deeper or in another
// scene would not be counted.
int FormsOnTheScreen() {
    int forms = 0;
    for (const Ref<Node>& node : Scene::PersistentRoot().Children()) forms += node->name == "ConsentForm" ? 1 : 0;
    return forms;
}

// Once the platform says that the form is up, the player is answering, and the step waits for them. A form that came
// up too late is still the player's answer, whatever later visits of the loading scene have learnt meanwhile, and none
// of them puts up a second one.
TEST_F(PrivacyTest, AFormOnTheScreenWaitsForThePlayerButOneThatDoesNotComeUpDoesNot) {
    const float timeout = GDPRScript::AnswerTimeoutSeconds;
    const struct {
        const char* what;
        double upAfter;
        int upReports;
        // Before the form is up: r for the information-only refresh, R for one that answers after it stopped waiting,
        // f for the full step.
        const char* laterVisits;
        bool waits;
        kit::AdConsentState consent;  // once the player has accepted, if they could
    } cases[] = {
        {"up at once", 0, 1, "", true, kit::AdConsentState::Granted},
        {"up just after the bound", timeout + 0.5, 1, "", false, kit::AdConsentState::Granted},
        {"never up", 0, 0, "", false, kit::AdConsentState::Denied},
        {"up late, after a refresh that answers", 25, 1, "r", false, kit::AdConsentState::Granted},
        {"up late, after a refresh and a full step", 25, 1, "rf", false, kit::AdConsentState::Granted},
        {"up late, after a refresh answered late and a full step", 25, 1, "Rf", false, kit::AdConsentState::Granted},
    };
    const std::string warning = "[Consent] no answer from the consent platform in 5 s";
    Script("consent.required", true);
    Script("consent.answer", "ask");
    for (const auto& [what, upAfter, upReports, laterVisits, waits, consent] : cases) {
        SCOPED_TRACE(what);
        // Both stores are emptied before Relaunch, because an accept kept from the row before
        // could spare this launch its form, and each row expects exactly one.
        std::filesystem::remove(settings.dataDir / "services.json");  // where the platform keeps the answer
        Prefs::DeleteAll();
        Script("consent.onScreen.delay", upAfter);
        Script("consent.onScreen.answers", upReports);
        Relaunch();
        const int warned = CountLogged(warning);
        const int late = CountLogged("answered late");
        const double start = Time::Real();
        const auto script = Spawn<GDPRScript>();
        const RoutineHandle step = script->StartRoutine(script->HandleGDPR());

        Run(timeout + 1);
        EXPECT_EQ(step.IsRunning(), waits);
        if (!waits) ApplyConsent();
        for (const char visit : std::string_view(laterVisits)) {
            // For R the update answers after 6 s while the refresh waits 5, so the refresh has
            // ended when the answer comes. The extra 1.5 s below lets that answer arrive before
            // the next visit.
            Script("consent.update.delay", visit == 'R' ? timeout + 1 : 0);
            const auto later = Spawn<GDPRScript>();
            const RoutineHandle running =
                later->StartRoutine(visit == 'f' ? later->HandleGDPR() : later->UpdateConsentInfo(timeout));
            EXPECT_TRUE(RunUntil([&] { return !running.IsRunning(); }, timeout + 1));
            ApplyConsent();
            if (visit == 'R') Run(1.5);
        }
        Script("consent.update.delay", 0);
        // The visits must be over before the form comes up, or the row would test another order.
        // Rf takes at most about 6 + 6 + 1.5 + 6 = 19.5 s, below 25.
        if (*laterVisits) EXPECT_LT(Time::Real() - start, upAfter);
        Run(start + 60 - Time::Real());  // the player takes a minute
        EXPECT_EQ(step.IsRunning(), waits);
        EXPECT_EQ(FormsOnTheScreen(), upReports > 0 ? 1 : 0);
        if (upReports > 0) Tap("AcceptConsent");
        EXPECT_TRUE(RunUntil([&] { return !step.IsRunning(); }, 1));
        // Where the step did not wait, consent was applied long before the tap, so the late accept
        // has to take effect without a further call from here.
        if (waits) ApplyConsent();
        Run(0.5);

        EXPECT_EQ(kit::ConsentManager::AdConsent(), consent);
        EXPECT_EQ(CountLogged(warning), warned + (waits ? 0 : 1));
        const auto lateRefreshes = std::ranges::count(std::string_view(laterVisits), 'R');
        // With Rf both the refresh and the form answer late, so the count grows by 2; when the
        // step waits for the form it does not grow.
        EXPECT_EQ(CountLogged("answered late"), late + lateRefreshes + (!waits && upReports > 0 ? 1 : 0));
        EXPECT_EQ(Prefs::GetInt("gdprShown"), upReports > 0 ? 1 : 0);
        EXPECT_EQ(Sent("consent", "form").size(), 1u);
        EXPECT_EQ(FormsOnTheScreen(), 0);
        EXPECT_EQ(*GDPRScript::formUnanswered, upReports == 0);
    }
}

TEST_F(PrivacyTest, ALateAnswerIsTakenAfterTheLoadingSceneHasGone) {
    Script("consent.update.delay", GDPRScript::AnswerTimeoutSeconds + 3);
    const auto script = Spawn<GDPRScript>();
    const RoutineHandle step = script->StartRoutine(script->HandleGDPR());
    ASSERT_TRUE(RunUntil([&] { return !step.IsRunning(); }, GDPRScript::AnswerTimeoutSeconds + 1));
    ApplyConsent();
    ASSERT_EQ(kit::ConsentManager::AdConsent(), kit::AdConsentState::Denied);

    // With the script's node destroyed, the answer due at 8 s must still change and store the
    // consent and send doNotSell again by itself: the True below came from ApplyConsent, the False
    // from the late answer.
    Destroy(Ref(script->node()));
    Run(3);
    EXPECT_EQ(kit::ConsentManager::AdConsent(), kit::AdConsentState::Granted);
    EXPECT_EQ(Prefs::GetInt("zavkit_ad_consent"), static_cast<int>(kit::AdConsentState::Granted));
    EXPECT_THAT(SentNames("floors", "doNotSell"), ElementsAre("True", "False"));
    EXPECT_EQ(CountLogged("answered late"), 1);
}

TEST_F(PrivacyTest, TheInformationOnlyRefreshGivesUpWithoutTouchingTheConsent) {
    Prefs::SetInt("zavkit_ad_consent", static_cast<int>(kit::AdConsentState::Granted));  // from an earlier launch
    Relaunch();
    // The refresh waits 5 s and the answer takes 7, so the checks below run before it arrives.
    // Unlike the full step, giving up here must leave the stored Granted alone and log no warning.
    Script("consent.update.delay", 7);
    const auto script = Spawn<GDPRScript>();
    const RoutineHandle refresh = script->StartRoutine(script->UpdateConsentInfo(5));
    ASSERT_TRUE(RunUntil([&] { return !refresh.IsRunning(); }, 6));
    ApplyConsent();
    EXPECT_EQ(kit::ConsentManager::AdConsent(), kit::AdConsentState::Granted);
    EXPECT_EQ(Prefs::GetInt("zavkit_ad_consent"), static_cast<int>(kit::AdConsentState::Granted));
    EXPECT_THAT(SentNames("floors", "doNotSell"), ElementsAre("False"));
    EXPECT_FALSE(Logged("[Consent] no answer from the consent platform"));
}

}  // namespace
}  // namespace mall

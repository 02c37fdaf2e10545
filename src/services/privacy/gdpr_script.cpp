#include "services/privacy/gdpr_script.h"

#include <utility>

#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/time.h"
#include "kit/consent/consent_manager.h"
#include "kit/runtime/zav_main_thread_queue.h"
#include "kit/runtime/zav_service.h"
#include "services/privacy/us_privacy_opt_out.h"

namespace mall {
namespace {

using kit::WhileAlive;

constexpr const char* kShownKey = "gdprShown";
constexpr bool kUnderAgeOfConsent = false;
constexpr Polling kEveryFifthFrame{.every = 5};

sdk::IConsent& Consent() { return sdk::Get<sdk::IConsent>(); }

std::string Describe(std::string_view step, const sdk::ConsentError& error) {
    return fmt::format("[Consent] {} error code={} message={}", step, error.code, error.message);
}

}  // namespace

struct GDPRScript::Question {
    double deadline = 0;  // real time
    bool answered = false;
    bool onScreen = false;  // the form is up: the player answers, however long they take
    bool givenUp = false;
};

void GDPRScript::Start() { *gdprShown = Prefs::GetInt(kShownKey) == 1; }

Routine GDPRScript::HandleGDPR() {
    // Waiting again could take as long again, so the loading goes on at once. The platform may have dropped the
    // first question, though: it is asked again, and whichever answer comes first is taken as a late one. Not while a
    // form may still come up: its answer is the one awaited, and a second form would follow it.
    if (*UsPrivacyOptOut::ConsentUnanswered) {
        Log::Info("[Consent] the consent platform has still not answered; going on as if consent were refused");
        if (!*formUnanswered) Consent().Update(kUnderAgeOfConsent, [](const Error&) { TakeLateAnswer(); });
        co_return;
    }
    handleComplete_ = false;
    showing_ = false;
    Consent().Update(kUnderAgeOfConsent, Ask(&GDPRScript::OnConsentInfoUpdated));
    co_await WaitUntil([this] { return handleComplete_ || IsOverdue(); }, {}, kEveryFifthFrame);
    if (!handleComplete_) GoOnWithoutConsent();
}

void GDPRScript::OnConsentInfoUpdated(const Error& error) {
    if (error) return GiveUp("info update", *error);
    if (Consent().IsFormAvailable()) return LoadConsentForm();
    Log::Warning("consent form not available outside eu region");
    handleComplete_ = true;
}

void GDPRScript::LoadConsentForm() {
    Log::Warning("consent form try load");
    Consent().LoadForm(Ask(&GDPRScript::OnLoadConsentForm));
}

void GDPRScript::OnLoadConsentForm(const Error& error) {
    if (error) return GiveUp("form load", *error);
    if (Consent().Status() == sdk::ConsentStatus::Required) {
        // An answer to another question may have ended the refusal meanwhile; the form is still the player's to answer.
        if (*formUnanswered) {
            Log::Info("[Consent] a consent form asked for earlier may still come up; not asking for another");
            handleComplete_ = true;
            return;
        }
        Log::Warning("consent form try show");
        showing_ = true;
        sdk::IConsent::Done dismissed = Ask(&GDPRScript::OnShowForm);
        Consent().ShowForm([question = waiting_] { question->onScreen = true; },
                           [question = waiting_, dismissed](const Error& error) {
                               if (question->givenUp) return TakeLateForm(error);
                               dismissed(error);
                           });
    } else {
        Log::Warning("consent form not required");
        handleComplete_ = true;
    }
}

void GDPRScript::OnShowForm(const Error& error) {
    if (error) return GiveUp("form show", *error);
    Log::Warning("consent form show no error");
    RememberFormShown();
    handleComplete_ = true;
}

void GDPRScript::RememberFormShown() {
    *gdprShown = true;
    Prefs::SetInt(kShownKey, 1);
    Prefs::Flush();
}

void GDPRScript::GiveUp(std::string_view step, const sdk::ConsentError& error) {
    Log::Error(Describe(step, error));
    handleComplete_ = true;
}

Routine GDPRScript::UpdateConsentInfo(float timeout) {
    infoUpdated_ = false;
    Consent().Update(kUnderAgeOfConsent, WhileAlive(this, &GDPRScript::OnInfoRefreshed));
    const double end = Time::Real() + timeout;
    refreshing_ = true;
    co_await WaitUntil([this, end] { return infoUpdated_ || Time::Real() > end; }, {}, kEveryFifthFrame);
    refreshing_ = false;
}

void GDPRScript::OnInfoRefreshed(const Error& error) {
    if (error) Log::Warning(Describe("info update", *error));
    infoUpdated_ = true;
    // An earlier visit gave up on the platform, which has answered now. While the loading still waits here, it applies
    // the answer itself once the hold is off.
    if (!*UsPrivacyOptOut::ConsentUnanswered) return;
    if (!refreshing_) return TakeLateAnswer();
    *UsPrivacyOptOut::ConsentUnanswered = false;
    kit::ConsentManager::ReleaseAdConsentHold();
}

// ---- A silent platform

sdk::IConsent::Done GDPRScript::Ask(void (GDPRScript::*onAnswer)(const Error&)) {
    waiting_ = std::make_shared<Question>(Question{.deadline = Time::Real() + AnswerTimeoutSeconds});
    return [question = waiting_, self = Ref(this), onAnswer](const Error& error) {
        if (question->givenUp) return TakeLateAnswer();
        question->answered = true;
        if (self) ((*self).*onAnswer)(error);
    };
}

bool GDPRScript::IsOverdue() const {
    return waiting_ && !waiting_->answered && !waiting_->onScreen && Time::Real() > waiting_->deadline;
}

// Without an answer nothing may be assumed of the player: no personalised ads, and no sale of their data, unless a
// privacy string on the device says otherwise. An answer that the platform kept from an earlier launch is not taken
// either, so that the ads and the sale of data agree until the platform speaks.
void GDPRScript::GoOnWithoutConsent() {
    std::exchange(waiting_, nullptr)->givenUp = true;
    Log::Warning("[Consent] no answer from the consent platform in {0:0} s; going on as if consent were refused",
                 AnswerTimeoutSeconds);
    *UsPrivacyOptOut::ConsentUnanswered = true;
    if (showing_) *formUnanswered = true;
    kit::ConsentManager::HoldAdConsent(kit::AdConsentState::Denied, "no answer from the consent platform");
}

// The player may be well into a map by now, so no form is put up; the next visit of the loading scene shows it.
void GDPRScript::TakeLateAnswer() {
    kit::ZavMainThreadQueue::RunOnShared([] {
        if (std::exchange(*UsPrivacyOptOut::ConsentUnanswered, false)) ApplyLateAnswer();
    });
}

// The player has answered the form themselves, which counts even where another answer has already ended the refusal.
void GDPRScript::TakeLateForm(const Error& error) {
    kit::ZavMainThreadQueue::RunOnShared([shown = !error] {
        *UsPrivacyOptOut::ConsentUnanswered = false;
        *formUnanswered = false;
        ApplyLateAnswer();
        if (shown) RememberFormShown();
    });
}

void GDPRScript::ApplyLateAnswer() {
    Log::Info("[Consent] the consent platform answered late; applying its answer");
    kit::ConsentManager::ReleaseAdConsentHold();
    UsPrivacyOptOut::Apply();
    kit::ConsentManager::ResolveAdConsent();
}

}  // namespace mall

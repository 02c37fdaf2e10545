#include "services/privacy/gdpr_script.h"

#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/time.h"
#include "kit/runtime/zav_service.h"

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

void GDPRScript::Start() { *gdprShown = Prefs::GetInt(kShownKey) == 1; }

Routine GDPRScript::HandleGDPR() {
    handleComplete_ = false;
    Consent().Update(kUnderAgeOfConsent, WhileAlive(this, &GDPRScript::OnConsentInfoUpdated));
    co_await WaitUntil([this] { return handleComplete_; }, {}, kEveryFifthFrame);
}

void GDPRScript::OnConsentInfoUpdated(const Error& error) {
    if (error) return GiveUp("info update", *error);
    if (Consent().IsFormAvailable()) return LoadConsentForm();
    Log::Warning("consent form not available outside eu region");
    handleComplete_ = true;
}

void GDPRScript::LoadConsentForm() {
    Log::Warning("consent form try load");
    Consent().LoadForm(WhileAlive(this, &GDPRScript::OnLoadConsentForm));
}

void GDPRScript::OnLoadConsentForm(const Error& error) {
    if (error) return GiveUp("form load", *error);
    if (Consent().Status() == sdk::ConsentStatus::Required) {
        Log::Warning("consent form try show");
        Consent().ShowForm(WhileAlive(this, &GDPRScript::OnShowForm));
    } else {
        Log::Warning("consent form not required");
        handleComplete_ = true;
    }
}

void GDPRScript::OnShowForm(const Error& error) {
    if (error) return GiveUp("form show", *error);
    Log::Warning("consent form show no error");
    *gdprShown = true;
    Prefs::SetInt(kShownKey, 1);
    Prefs::Flush();
    handleComplete_ = true;
}

void GDPRScript::GiveUp(std::string_view step, const sdk::ConsentError& error) {
    Log::Error(Describe(step, error));
    handleComplete_ = true;
}

Routine GDPRScript::UpdateConsentInfo(float timeout) {
    infoUpdated_ = false;
    Consent().Update(kUnderAgeOfConsent, WhileAlive(this, &GDPRScript::OnInfoRefreshed));
    const double end = Time::Real() + timeout;
    co_await WaitUntil([this, end] { return infoUpdated_ || Time::Real() > end; }, {}, kEveryFifthFrame);
}

void GDPRScript::OnInfoRefreshed(const Error& error) {
    if (error) Log::Warning(Describe("info update", *error));
    infoUpdated_ = true;
}

}  // namespace mall

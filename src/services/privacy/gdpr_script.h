// The consent step of the loading sequence. An error from the consent platform is logged and ends the step.
//
// A platform that stays silent does not hold the launch: after a few seconds the step goes on as if the player had
// refused, and the answer is still taken when it comes, even once the loading scene has gone. So does a form that does
// not come up: the step waits for the player only once the platform says that the form is on the screen. Until then,
// later visits of the loading scene go on at once as refusals, but ask again, in case the platform dropped the first
// question; an answer to any of them, the information-only refresh included, ends the refusal. A form is never asked
// for while one may still come up, and the player's answer to one that came up late is taken whatever came before it.
#pragma once

#include <memory>
#include <optional>

#include "engine/per_run.h"
#include "engine/scene/component.h"
#include "sdk/consent.h"

namespace mall {

class GDPRScript final : public Component {
public:
    // How long the full step waits for each answer of the platform, the form's coming up included. A form on the
    // screen waits for the player instead.
    static constexpr float AnswerTimeoutSeconds = 5;

    // The form has been shown on this install.
    static inline PerRun<bool> gdprShown;
    // The step stopped waiting for a form that had not come up, and it has not been dismissed since.
    static inline PerRun<bool> formUnanswered;

    // Shows the consent form where one is required, and lasts until the platform has answered or has kept silent for
    // too long.
    Routine HandleGDPR();
    // Only refreshes what is known, waiting at most that much real time. Giving up changes nothing.
    Routine UpdateConsentInfo(float timeout);

    void Start() override;

private:
    using Error = std::optional<sdk::ConsentError>;
    struct Question;

    // The callback for one question to the platform, which the step gives up on after AnswerTimeoutSeconds.
    sdk::IConsent::Done Ask(void (GDPRScript::*onAnswer)(const Error&));
    bool IsOverdue() const;
    void GoOnWithoutConsent();
    static void TakeLateAnswer();
    static void TakeLateForm(const Error& error);
    static void ApplyLateAnswer();

    void OnConsentInfoUpdated(const Error& error);
    void LoadConsentForm();
    void OnLoadConsentForm(const Error& error);
    void OnShowForm(const Error& error);
    static void RememberFormShown();
    void OnInfoRefreshed(const Error& error);
    void GiveUp(std::string_view step, const sdk::ConsentError& error);

    bool handleComplete_ = false;
    bool infoUpdated_ = false;
    bool refreshing_ = false;            // UpdateConsentInfo is still waiting
    bool showing_ = false;               // the question waited for is the form's
    std::shared_ptr<Question> waiting_;  // none while nothing is asked
};

}  // namespace mall

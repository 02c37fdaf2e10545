// The consent step of the loading sequence. An error from the consent platform is logged and ends the step.
#pragma once

#include <optional>

#include "engine/per_run.h"
#include "engine/scene/component.h"
#include "sdk/consent.h"

namespace mall {

class GDPRScript final : public Component {
public:
    // The form has been shown on this install.
    static inline PerRun<bool> gdprShown;

    // Shows the consent form where one is required, and lasts until the platform has answered, however long that is.
    Routine HandleGDPR();
    // Only refreshes what is known, waiting at most that much real time.
    Routine UpdateConsentInfo(float timeout);

    void Start() override;

private:
    using Error = std::optional<sdk::ConsentError>;

    void OnConsentInfoUpdated(const Error& error);
    void LoadConsentForm();
    void OnLoadConsentForm(const Error& error);
    void OnShowForm(const Error& error);
    void OnInfoRefreshed(const Error& error);
    void GiveUp(std::string_view step, const sdk::ConsentError& error);

    bool handleComplete_ = false;
    bool infoUpdated_ = false;
};

}  // namespace mall

/*
 * Combines the finished steps, the module switch and the ad consent into one decision that can
 * turn to open a single time. The caller passes in consent and switch on each call; the gate
 * itself remembers only its steps and whether it has opened.
 */
#include "kit/tiktok/tiktok_start_gate.h"

#include "engine/text/format.h"

namespace mall::kit {

bool TikTokStartGate::Allows(AdConsentState consent) const {
    // Unknown consent is the case that differs: it is refused when `adConsent` is needed and
    // accepted otherwise.
    return needs_.adConsent ? consent == AdConsentState::Granted : consent != AdConsentState::Denied;
}

bool TikTokStartGate::TryOpen(AdConsentState consent, bool moduleOn) {
    if (isOpen_ || !StepsDone() || !moduleOn || !Allows(consent)) return false;
    isOpen_ = true;
    return true;
}

bool TikTokStartGate::ShouldDiscard(AdConsentState consent, bool moduleOn) const {
    // Being switched off discards at once, whatever the steps.
    return !moduleOn || (StepsDone() && consent == AdConsentState::Denied);
}

std::string TikTokStartGate::Waiting(AdConsentState consent, bool moduleOn) const {
    if (isOpen_) return {};
    if (!moduleOn) return "the remote switch (it is off)";
    if (!consentDone_) return AwaitsAtt() ? "the consent flow and ATT" : "the consent flow";
    if (AwaitsAtt()) return "ATT";
    if (AwaitsAdSdk()) return "the ads SDK's consent re-check after its init (MAX / Metica)";
    return Format("ad consent (currently {0}, needs {1})", consent,
                  needs_.adConsent ? "Granted" : "anything but Denied");
}

}  // namespace mall::kit

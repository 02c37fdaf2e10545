// The conditions under which the TikTok SDK may start. Steps are only ever marked done, and an open gate stays open.
#pragma once

#include <string>

#include "kit/consent/ad_consent_state.h"

namespace mall::kit {

class TikTokStartGate {
public:
    struct Needs {
        bool att = false;
        bool adConsent = true;  // Granted, rather than anything but Denied
        bool adSdkConsent = false;
    };

    explicit TikTokStartGate(Needs needs) : needs_(needs) {}

    void MarkConsentDone() { consentDone_ = true; }
    void MarkAttDone() { attDone_ = true; }
    void MarkAdSdkConsentDone() { adSdkConsentDone_ = true; }

    bool ConsentDone() const { return consentDone_; }
    bool AttDone() const { return attDone_; }
    bool AdSdkConsentDone() const { return adSdkConsentDone_; }
    bool StepsDone() const { return consentDone_ && !AwaitsAtt() && !AwaitsAdSdk(); }
    bool IsOpen() const { return isOpen_; }

    bool Allows(AdConsentState consent) const;
    // True only for the call that opens it.
    bool TryOpen(AdConsentState consent, bool moduleOn);
    // Whether an event has no prospect of being sent. A refusal counts only once every step has confirmed it.
    bool ShouldDiscard(AdConsentState consent, bool moduleOn) const;
    // What the start is waiting for, in words for the log.
    std::string Waiting(AdConsentState consent, bool moduleOn) const;

private:
    bool AwaitsAtt() const { return needs_.att && !attDone_; }
    bool AwaitsAdSdk() const { return needs_.adSdkConsent && !adSdkConsentDone_; }

    Needs needs_;
    bool consentDone_ = false;
    bool attDone_ = false;
    bool adSdkConsentDone_ = false;
    bool isOpen_ = false;
};

}  // namespace mall::kit

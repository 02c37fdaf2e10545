// The single source of truth for privacy consent: the stored ad consent, and the once-per-launch signals that other
// services wait for before they start their SDKs.
//
// A signal may be over before someone subscribes, so listeners also read its flag. An exception from a handler of any
// of these events reaches whoever caused it to be raised.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/routines/routine.h"
#include "kit/consent/ad_consent_state.h"

namespace mall::kit {

struct ConsentManager {
    static AdConsentState AdConsent();
    // Unknown never replaces an answer.
    static void SetAdConsent(AdConsentState state, std::string_view reason);
    // Derives the state from what the SDKs report.
    static void ResolveAdConsent();
    static void ReResolveAdConsent() { ResolveAdConsent(); }
    // For a game that runs a consent flow of its own, when that has ended.
    static void RefreshAdConsent();
    // For a game whose consent flow had to go on without an answer: the state becomes `state` now, and every later
    // resolution of the run keeps it, whatever the SDKs report, until the hold is released.
    static void HoldAdConsent(AdConsentState state, std::string_view reason);
    // Only lets later resolutions follow the SDKs again: the state stays as held until the caller resolves it.
    static void ReleaseAdConsentHold();
    // The state changed.
    static Event<>& OnAdConsentResolved();

    static bool ConsentFlowCompleted();
    static void MarkConsentFlowCompleted();
    static Event<>& OnConsentFlowCompleted();

    static bool AttResolved();
    static void MarkAttResolved();
    static Event<>& OnAttResolved();

    static bool AdSdkConsentResolved();
    static void MarkAdSdkConsentResolved();
    static Event<>& OnAdSdkConsentResolved();

    // Also forgets a hold.
    static void ResetLaunchSignalsForPlayMode();

    // Ready-made flows. They have no time-out: they last until the consent SDK has answered.
    static Routine HandleGDPR();
    static Routine HandleRegulations(bool includeNotifications);

    // A flag that stands alone; nothing above reads it.
    static bool HasGDPRConsent();
    static void SetGDPRConsent(bool consented);
    static bool ShouldShowGDPR() { return !HasGDPRConsent(); }

    // Android has no tracking prompt: the step is always decided, and permitted.
    static bool IsAttDetermined() { return true; }
    static bool HasATTPermission() { return true; }
    static bool ShouldRequestATT() { return false; }
    static std::string AttStatusValue() { return "na"; }
    static void RequestATTPermission(const std::function<void(bool)>& onComplete);
    static Routine RequestATTCoroutine() { return {}; }
    static void WriteAttStatusProperty() {}
    static void NotifyAdsServiceATTUpdate();
};

}  // namespace mall::kit

/*
 * Keeps the player's ad consent and three launch signals in one per-run state, and runs the
 * consent SDK's flow that feeds them. HandleGDPR starts a ConsentFlow, polls it once a frame, then
 * derives the ad consent from the SDK and marks the flow as completed. Every change of the ad
 * consent goes through SetAdConsent, which stores it and raises the event. The SDK's callbacks
 * touch only their own flow object, so the shared state is changed from the routine and from
 * direct callers, not from a callback's thread.
 */
#include "kit/consent/consent_manager.h"

#include <atomic>
#include <memory>
#include <optional>
#include <utility>

#include "engine/per_run.h"
#include "engine/routines/waits.h"
#include "engine/storage/prefs.h"
#include "kit/ads/ads_service.h"
#include "kit/notifications/notification_service.h"
#include "kit/runtime/kit_log.h"
#include "kit/runtime/zav_service_provider.h"
#include "sdk/consent.h"

namespace mall::kit {
namespace {

constexpr auto kAdConsentKey = "zavkit_ad_consent";
constexpr auto kGdprConsentKey = "gdpr_consent_given";
constexpr int kMediationProviderId = 1301;

struct LaunchSignal {
    void Mark() {
        // The flag is set before the event is raised, so a handler that reads it sees true, and a
        // handler that calls Mark again does not raise the event twice.
        if (!std::exchange(raised, true)) event.RaiseUnguarded();
    }

    void Reset() {
        raised = false;
        event.Clear();
    }

    bool raised = false;
    Event<> event;
};

// While present, it takes the place of the SDK's answers in ResolveAdConsent. The reason is a
// copy, since it is used long after the caller's text may be gone.
struct Hold {
    AdConsentState state;
    std::string reason;
};

struct State {
    std::optional<AdConsentState> adConsent;  // loaded at the first read
    std::optional<Hold> hold;
    Event<> adConsentResolved;
    LaunchSignal consentFlow;
    LaunchSignal att;
    LaunchSignal adSdkConsent;
};
PerRun<State> state;

// One pass through the consent SDK's update, load and show. Its answers may come on any thread, so all they change
// here is `done`.
class ConsentFlow : public std::enable_shared_from_this<ConsentFlow> {
public:
    void Start() { sdk_.Update(/*underAgeOfConsent=*/false, Then(&ConsentFlow::OnUpdated, "info update")); }
    bool IsDone() const { return done_; }

private:
    void OnUpdated() {
        // No form to show ends the flow at once; the ad consent is then worked out from the SDK's
        // status.
        if (!sdk_.IsFormAvailable()) return Finish("Consent form not available (outside EU region)");
        sdk_.LoadForm(Then(&ConsentFlow::OnFormLoaded, "form load"));
    }

    void OnFormLoaded() {
        // A form can be available without being needed, for instance when an answer was given
        // earlier, so it is shown only while the status is Required.
        if (sdk_.Status() != sdk::ConsentStatus::Required) return Finish("Consent not required");
        KitLog::Info("Showing consent form");
        sdk_.ShowForm([] {}, Then(&ConsentFlow::OnFormDismissed, "form show"));
    }

    void OnFormDismissed() { Finish("GDPR consent form completed"); }

    void Finish(std::string_view outcome) {
        KitLog::Info(outcome);
        done_ = true;
    }

    // An error at any step ends the flow.
    sdk::IConsent::Done Then(void (ConsentFlow::*next)(), std::string_view step) {
        // The callback owns a share of the flow, so the flow outlives whoever started it until the
        // SDK has answered. `step` is only a view and must refer to text that lasts as long, such
        // as the literals used here.
        return [flow = shared_from_this(), next, step](const std::optional<sdk::ConsentError>& error) {
            if (!error) return std::invoke(next, flow);
            KitLog::Warning("Consent {0} error: {1}", step, error->message);
            flow->done_ = true;
        };
    }

    sdk::IConsent& sdk_ = sdk::Get<sdk::IConsent>();
    std::atomic<bool> done_ = false;
};

AdConsentState GrantedIf(bool granted) { return granted ? AdConsentState::Granted : AdConsentState::Denied; }

// Not a coroutine itself: the lookup and the log lines run at the call, and the caller awaits the
// routine it gets back. Without a service that routine is empty and the queue moves on.
Routine RequestNotificationPermission() {
    if (INotificationService* notifications = ZavServiceProvider::Find<INotificationService>()) {
        KitLog::Info("Requesting notification permission...");
        return notifications->RequestAuthorization();
    }
    KitLog::Warning(
        "includeNotifications=true but no INotificationService registered (the mobile notifications package is "
        "missing) — skipping");
    return {};
}

}  // namespace

AdConsentState ConsentManager::AdConsent() {
    if (!state->adConsent) {
        const auto stored = static_cast<AdConsentState>(Prefs::GetInt(kAdConsentKey, -1));
        // A number that is no member of the enum, such as 7, reads as Unknown. The stored value is
        // left alone until the next SetAdConsent.
        state->adConsent = IsEnumDefined(stored) ? stored : AdConsentState::Unknown;
    }
    return *state->adConsent;
}

void ConsentManager::SetAdConsent(AdConsentState consent, std::string_view reason) {
    // Read first, because it loads the stored answer on first use: the comparisons below are then
    // against the last launch's answer, not against an empty state.
    const AdConsentState previous = AdConsent();
    if (consent == AdConsentState::Unknown && previous != AdConsentState::Unknown) {
        return KitLog::Info("Ad consent unresolved this launch ({0}) — keeping stored {1}", reason, previous);
    }
    state->adConsent = consent;
    Prefs::SetInt(kAdConsentKey, static_cast<int>(consent));
    Prefs::Flush();
    KitLog::Info("Ad consent resolved: {0} ({1})", consent, reason);
    // Comes last, so handlers find the new state already stored. An answer that repeats the last
    // one, Granted after Granted, raises nothing, so a listener must read AdConsent as well.
    // `reason` may view the hold's text, which a handler can release, so do not use it after this
    // line.
    if (consent != previous) state->adConsentResolved.RaiseUnguarded();
}

void ConsentManager::ResolveAdConsent() {
    const sdk::IConsent& consent = sdk::Get<sdk::IConsent>();
    // The first source with an answer wins: the hold, then the mediation provider's own entry,
    // then the general status. A player whose status is Obtained but who refused that provider is
    // therefore Denied.
    if (state->hold) {
        SetAdConsent(state->hold->state, state->hold->reason);
    } else if (const std::optional<bool> answer = consent.AdditionalConsent(kMediationProviderId)) {
        SetAdConsent(GrantedIf(*answer), Format("Google Additional Consent provider {0}", kMediationProviderId));
    } else if (consent.Status() == sdk::ConsentStatus::Obtained) {
        const bool allowed = consent.CanRequestAds();
        SetAdConsent(GrantedIf(allowed), Format("UMP: consent obtained, CanRequestAds={0}", allowed));
    } else if (consent.Status() == sdk::ConsentStatus::NotRequired) {
        SetAdConsent(AdConsentState::Granted, "UMP: consent not required (outside EEA)");
    } else {
        // Leaves an earlier answer in place, since SetAdConsent does not let Unknown replace one.
        SetAdConsent(AdConsentState::Unknown, Format("UMP: flow incomplete (status {0})", consent.Status()));
    }
}

void ConsentManager::RefreshAdConsent() {
    // Resolved before the signal is marked, so whoever waits for the end of the flow reads the
    // fresh consent.
    ResolveAdConsent();
    MarkConsentFlowCompleted();
}

void ConsentManager::HoldAdConsent(AdConsentState consent, std::string_view reason) {
    // The hold is set before the state, so a handler of the change that resolves again gets the
    // held answer and not the SDK's.
    state->hold = Hold{consent, std::string(reason)};
    SetAdConsent(consent, reason);
}

void ConsentManager::ReleaseAdConsentHold() { state->hold.reset(); }

Event<>& ConsentManager::OnAdConsentResolved() { return state->adConsentResolved; }

bool ConsentManager::ConsentFlowCompleted() { return state->consentFlow.raised; }
void ConsentManager::MarkConsentFlowCompleted() { state->consentFlow.Mark(); }
Event<>& ConsentManager::OnConsentFlowCompleted() { return state->consentFlow.event; }

bool ConsentManager::AttResolved() { return state->att.raised; }
void ConsentManager::MarkAttResolved() { state->att.Mark(); }
Event<>& ConsentManager::OnAttResolved() { return state->att.event; }

bool ConsentManager::AdSdkConsentResolved() { return state->adSdkConsent.raised; }
void ConsentManager::MarkAdSdkConsentResolved() { state->adSdkConsent.Mark(); }
Event<>& ConsentManager::OnAdSdkConsentResolved() { return state->adSdkConsent.event; }

void ConsentManager::ResetLaunchSignalsForPlayMode() {
    state->consentFlow.Reset();
    state->att.Reset();
    state->adSdkConsent.Reset();
    // Only the copy in memory is dropped. The next AdConsent call loads the stored answer again.
    state->adConsent.reset();
    state->hold.reset();
}

Routine ConsentManager::HandleGDPR() {
    // Must be a shared_ptr, because Then calls shared_from_this.
    const auto flow = std::make_shared<ConsentFlow>();
    flow->Start();
    while (!flow->IsDone()) co_await NextFrame();
    // Runs here and not in the SDK's callback, since handlers of the events it raises should not
    // run on whatever thread the SDK used.
    RefreshAdConsent();
    co_await NextFrame();
}

Routine ConsentManager::HandleRegulations(bool includeNotifications) {
    KitLog::Info("Starting regulation queue...");
    // The steps run strictly one after another, so a prompt does not appear over the one before
    // it.
    if (includeNotifications) co_await RequestNotificationPermission();
    KitLog::Info("Starting GDPR consent flow...");
    co_await HandleGDPR();
    co_await RequestATTCoroutine();
    KitLog::Info("Regulation queue complete.");
}

bool ConsentManager::HasGDPRConsent() { return Prefs::GetInt(kGdprConsentKey) == 1; }

void ConsentManager::SetGDPRConsent(bool consented) {
    Prefs::SetInt(kGdprConsentKey, consented ? 1 : 0);
    Prefs::Flush();
    KitLog::Info("GDPR consent set: {0}", consented);
}

void ConsentManager::RequestATTPermission(const std::function<void(bool)>& onComplete) {
    // Calls back before it returns, so the caller must be ready for the answer at that point. An
    // empty function is accepted.
    if (onComplete) onComplete(true);
}

void ConsentManager::NotifyAdsServiceATTUpdate() {
    if (IAdsService* ads = ZavServiceProvider::Find<IAdsService>()) {
        // The ads service gets the new tracking state before it is told to start. The signal below
        // is marked with or without an ads service, so its listeners are not left waiting.
        ads->UpdateATTConsent();
        ads->StartAfterATT();
    }
    MarkAttResolved();
}

}  // namespace mall::kit

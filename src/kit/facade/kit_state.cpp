/*
 * Passes each notice on to the modules that exist and skips those that are null, on the one
 * KitState that the facade and the start-up share.
 */
#include "kit/facade/kit_state.h"

#include "engine/per_run.h"
#include "kit/attribution/attribution_tracker.h"

namespace mall::kit {
namespace {

PerRun<KitState> current;

}  // namespace

KitState& KitState::Current() { return *current; }

void KitState::EvaluateExperiments() const {
    if (experiments) experiments->Evaluate();
}

void KitState::NotifySegmentOfConsent() const {
    if (segment) segment->NotifyConsentChanged();
}

void KitState::NotifySegmentOfFetch() const {
    if (segment) segment->NotifyConfigFetched();
}

// Here and below the experiments come last, since their audiences depend on what the trackers conclude.
void KitState::OnConfigFetched() const {
    if (AttributionTracker* tracker = AttributionTracker::Shared()) {
        tracker->Reevaluate();
        tracker->NotifyConfigFetched();
    }
    if (ecpm) ecpm->NotifyConfigFetched();
    EvaluateExperiments();
}

void KitState::OnAppResumed() const {
    if (ecpm) ecpm->OnResume();
    if (AttributionTracker* tracker = AttributionTracker::Shared()) tracker->Reevaluate();
    EvaluateExperiments();
}

void KitState::OnBackendChecked(bool ready) {
    // Stored before the evaluation, because StableId in the start-up reads it: once it is true, a
    // user without a pseudo id gets the fallback id instead of none.
    firebaseUnavailable = !ready;
    EvaluateExperiments();
}

}  // namespace mall::kit

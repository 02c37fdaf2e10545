/*
 * Keeps the app-instance id in the preferences and hands it to attribution as a global callback
 * parameter. ApplyCached passes on the stored id without a request. FetchAndApply waits for the
 * backend check, asks analytics for the id, and goes through Apply only if it differs from the
 * stored one.
 */
#include "kit/remote_config/firebase_pseudo_id_provider.h"

#include "engine/per_run.h"
#include "engine/storage/prefs.h"
#include "kit/attribution/attribution_service.h"
#include "kit/remote_config/firebase_initializer.h"
#include "kit/runtime/kit_log.h"
#include "sdk/analytics.h"

namespace mall::kit {
namespace {

PerRun<Event<const std::string&>> idApplied;

void RequestId(Ref<IAttributionService> attribution) {
    sdk::Get<sdk::IEventAnalytics>().GetAppInstanceId(
        [attribution](const std::string& id, const sdk::Failure& failure) {
            if (failure || id.empty()) {
                // An unchanged id is neither handed to attribution here nor announced; giving
                // attribution the stored id is left to ApplyCached.
                KitLog::Warning("FirebasePseudoId fetch failed: {0}", failure);
            } else if (id == FirebasePseudoIdProvider::Cached()) {
                KitLog::Info("FirebasePseudoId unchanged ({0}) — cache hit", id);
            } else {
                // The reference is resolved only now that the id has arrived, and Apply checks the
                // result for null again.
                FirebasePseudoIdProvider::Apply(attribution.Get(), id);
            }
        });
}

}  // namespace

std::string FirebasePseudoIdProvider::Cached() { return Prefs::GetString(kPrefKey); }
Event<const std::string&>& FirebasePseudoIdProvider::OnIdApplied() { return *idApplied; }

void FirebasePseudoIdProvider::Apply(IAttributionService* attribution, const std::string& id) {
    if (!attribution || id.empty()) return;
    // Stored before the event is raised, so a listener that reads Cached gets the new id.
    Prefs::SetString(kPrefKey, id);
    Prefs::Flush();
    attribution->AddGlobalCallbackParameter(kCallbackKey, id);
    KitLog::Info("FirebasePseudoId applied: {0}", id);
    idApplied->Raise(id);
}

void FirebasePseudoIdProvider::ApplyCached(IAttributionService* attribution) {
    const std::string id = Cached();
    if (!attribution || id.empty()) return;
    attribution->AddGlobalCallbackParameter(kCallbackKey, id);
    KitLog::Info("FirebasePseudoId eager-injected from cache: {0}", id);
}

void FirebasePseudoIdProvider::FetchAndApply(IAttributionService* attribution) {
    if (!attribution) return;
    FirebaseInitializer::WhenReady([target = Ref(attribution)](bool ready) {
        if (!ready) return KitLog::Warning("FirebasePseudoId fetch skipped — Firebase not ready");
        RequestId(target);
    });
}

}  // namespace mall::kit

/*
 * Runs the loading scene as one routine: notification permission, then consent, then the privacy
 * settings, and last the stored map. HandleRegulations awaits its steps in turn, so the map starts
 * loading after they have finished. LoadLevel then shows the canvas and starts a second routine,
 * which moves the bar until the scene is in. The two consent callbacks just log and set public
 * flags, and the sequence here doesn't wait for those.
 */
#include "core/loading_manager.h"

#include <algorithm>

#include "core/notification_manager.h"
#include "core/save_manager.h"
#include "core/static_routines.h"
#include "economy/map_registry.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "engine/widgets/image.h"
#include "kit/consent/consent_manager.h"
#include "services/privacy/gdpr_script.h"
#include "services/privacy/us_privacy_opt_out.h"
#include "services/vezo_razuvu_durezi.h"

namespace mall {

namespace {

constexpr float kConsentUpdateSeconds = 5;

}  // namespace

void LoadingManager::OnValidate() {
    Require(gdprHandling, "has no consent step");
    Require(loadingBarObjectTransform && LoadingProgressImage, "has no loading bar");
}

void LoadingManager::OnCreate() {
    // An Instance that is already set stays.
    if (!Instance) Instance = this;
    SaveManager::SaveInstallDate();
}

void LoadingManager::OnCMPComplete(const std::string& errorMessage, int errorCode) {
    Log::Info(errorMessage);
    Log::Info("{}", errorCode);
    // Set whatever the code says: it records that the step ended, not that it succeeded.
    cmpCompleted = true;
}

void LoadingManager::AuthorizationTrackingReceived(int status) {
    Log::Info("AuthorizationTrackingStatus: {}", status);
    attCompleted = true;
}

Routine LoadingManager::HandleRegulations() {
    co_await NotificationManager::Instance->NotificationPermissions();
    // Waits once at most, not until ready; the flag below is read either way.
    if (!VezoRazuvuDurezi::IsReady()) co_await StaticRoutines::wait_02;

    if (VezoRazuvuDurezi::GetBool("show_gdpr")) {
        co_await gdprHandling->HandleGDPR();
    } else {
        co_await gdprHandling->UpdateConsentInfo(kConsentUpdateSeconds);
    }
    // Both consent branches meet here, so these two steps follow whichever one ran.
    UsPrivacyOptOut::Apply();
    kit::ConsentManager::RefreshAdConsent();
    handledRegulations = true;

    co_await StaticRoutines::wait_02;
    NotificationManager::Instance->SetDailyNotifications();
    // The stored number counts maps, while LoadLevel wants a scene index, hence the conversion.
    LoadLevel(MapRegistry::BuildIndex(StoredMapIndex()));
}

int LoadingManager::StoredMapIndex() {
    const int stored = Prefs::GetInt(SaveManager::kCachedMapIndexPref);
    const int mapCount = SaveManager::MapCount();
    // The inner max keeps the upper bound at 0 or more, as std::clamp needs when there are no
    // maps. With five maps, a stored 7 gives 4 and a stored -1 gives 0. The stored value itself
    // isn't rewritten.
    const int clamped = std::clamp(stored, 0, std::max(mapCount - 1, 0));
    if (clamped != stored) {
        Log::Warning("[LoadingManager] CachedMapIndex {0} out of range (MapCount {1}); loading map {2}", stored,
                     mapCount, clamped);
    }
    return clamped;
}

void LoadingManager::LoadLevel(int sceneIndex) {
    if (LoadingCanvas) LoadingCanvas->SetActive(true);
    StartRoutine(LoadLevelASync(sceneIndex));
}

// It ends with the loading scene, which the map replaces.
Routine LoadingManager::LoadLevelASync(int sceneIndex) {
    co_await StaticRoutines::wait_02;
    const auto load = Scene::LoadAsync(sceneIndex);
    // Read once, before the loop moves the bar; read anew in each frame, the start would creep
    // along with it.
    const Vec2 start = loadingBarObjectTransform->AnchoredPosition();
    while (true) {
        loadingBarObjectTransform->SetAnchoredPosition({Lerp(start.x, kBarEndX, load->progress), start.y});
        LoadingProgressImage->fillAmount = load->progress;
        // Tested after drawing, so the bar shows the final progress before the routine ends.
        if (load->isDone) co_return;
        co_await NextFrame();
    }
}

void SceneLoadingFill::SetFill(float fillAmount) const {
    // Marker and fill take the same amount, so at 0.25 the marker is a quarter of the way between
    // its two end nodes.
    refTransform->SetPosition(Lerp(startTransform->Position(), endTransform->Position(), fillAmount));
    fillImage->fillAmount = fillAmount;
}

}  // namespace mall

/*
 * Starts the testers' tools when the remote value asks for them, and carries out the cheats of the
 * panel. ReadSwitch keeps the answer in debugConsole for the run, then starts DebugOverlay and
 * shows the mediation button. The two toggles hold their own state, show it with a tick and copy
 * it to their manager if there is one.
 */
#include "core/debug/debug_console.h"

#include "core/debug/debug_overlay.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/log.h"
#include "engine/text/format.h"
#include "kit/zav_kit.h"
#include "player/boosters/booster.h"
#include "player/boosters/booster_manager.h"
#include "services/vezo_razuvu_durezi.h"
#include "ui/camera/camera_manager.h"

namespace mall {

namespace {

constexpr int kRemoteChecks = 7;
constexpr float kCheatBoosterSeconds = 180;

}  // namespace

Routine DebugConsole::ReadSwitch() {
    // Only an answer of yes ends it here; after a no, the next Start asks again.
    if (*debugConsole) co_return;
    for (int check = 0; !VezoRazuvuDurezi::IsReady();) {
        // The waits double, 1, 2, 4 seconds and so on, so the seven checks fall at 0, 1, 3, 7, 15,
        // 31 and 63 seconds.
        co_await WaitSeconds(1 << check);
        if (++check == kRemoteChecks) co_return;
    }

    *debugConsole = VezoRazuvuDurezi::GetBool("debugConsole");
    Log::Warning("debugConsole: " + ToText(*debugConsole));
    if (!*debugConsole) co_return;
    DebugOverlay::Init();
    MediationDebuggerButton::TryActivateObject();
}

void MediationDebuggerButton::OnCreate() {
    // Set before the node is hidden, since TryActivateObject finds the inactive node through it.
    Instance = this;
    node().SetActive(false);
}

void MediationDebuggerButton::TryActivateObject() {
    if (Instance) Instance->node().SetActive(true);
}

void MediationDebuggerButton::ShowMediationDebugger() {
    if (kit::IAdsService* ads = kit::ZavKit::Ads()) ads->ShowMediationDebugger();
}

void PanelCheats::PanelActivation() {
    // Flipped before the move, so a closed panel goes to onPos.
    panelOpened = !panelOpened;
    panelTransform->SetLocalPosition((panelOpened ? onPos : offPos)->LocalPosition());
}

void PanelCheats::Give100K() { CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Money, 100'000); }

void PanelCheats::Give10Gem() { CurrencyManager::instance->ChangeCurrencyValue(CurrencyType::Gem, 10); }

void PanelCheats::EnableFastPayment() {
    fastPaymentEnabled = !fastPaymentEnabled;
    fastPaymentTick->SetActive(fastPaymentEnabled);
    if (OwnershipManager::instance) OwnershipManager::instance->fastPaymentEnabled = fastPaymentEnabled;
}

void PanelCheats::BlockCameraMovement() {
    camereMovementBlocked = !camereMovementBlocked;
    cameraMovementTick->SetActive(camereMovementBlocked);
    if (CameraManager::instance) CameraManager::instance->cameraMovementDisabled = camereMovementBlocked;
}

void PanelCheats::GiveBooster() {
    const Ref<BoosterManager> boosters = BoosterManager::instance;
    if (boosters && boosters->CurrentBooster) boosters->CurrentBooster->buyBooster(kCheatBoosterSeconds, true, true);
}

void OnEnableDebugger::OnEnable() { Log::Info("on enable debugger {}", node().Path()); }

void OnEnableOnDisableDebugger::OnEnable() { Log::Info("OnEnableDebugger: {}", node().Path()); }

void OnEnableOnDisableDebugger::OnDisable() { Log::Info("OnDisableDebugger: {}", node().Path()); }

}  // namespace mall

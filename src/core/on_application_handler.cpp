/*
 * Passes the application's notices to chains of listeners. Pause and quit flush the preferences
 * after their chains, so that what listeners have just set is written too; gaining focus runs
 * chains without a flush, and losing it flushes without a chain. The flushes share one cooldown.
 */
#include "core/on_application_handler.h"

#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/wall_clock.h"
#include "engine/time.h"

namespace mall {

namespace {

constexpr double kSaveCooldown = 0.2;
// A younger scene is still restoring itself, and would save only half of what it had.
constexpr double kSceneSettleSeconds = 2;

// Far enough back for the first flush to pass even at time 0: 0 - (-999) is 999, well over 0.2.
PerRun<double> lastSaveTime{-999.0};

}  // namespace

void OnApplicationHandler::SaveNow(std::string_view reason) {
    if (Time::Real() - *lastSaveTime < kSaveCooldown) return;
    *lastSaveTime = Time::Real();
    // The time is taken before this, so a failed flush starts the cooldown too.
    if (Prefs::Flush()) Log::Info("Preferences flushed [{}] at {}", reason, WallClock::UtcNow().ToText("O"));
}

void OnApplicationHandler::EmulateOnApplicationPause(bool playerPrefSave) {
    Run(PauseChains());
    if (playerPrefSave) SaveNow("EmulateOnApplicationPause");
}

void OnApplicationHandler::OnApplicationPause(bool paused) {
    // Coming back from a pause runs no chain and flushes nothing.
    if (!paused || Time::SinceSceneLoad() < kSceneSettleSeconds) return;
    Run(PauseChains());
    SaveNow("OnApplicationPause");
}

void OnApplicationHandler::OnApplicationFocus(bool focused) {
    if (focused) {
        Run(FocusChains());
    } else {
        SaveNow("OnApplicationFocus lost");
    }
}

// Should the cooldown skip this flush, the store still writes what is pending as the run ends.
void OnApplicationHandler::OnApplicationQuit() {
    Run(QuitChains());
    SaveNow("OnApplicationQuit");
}

OnApplicationHandler::Chains OnApplicationHandler::PauseChains() {
    return {&OnApplicationPauseBeginEvent, &OnApplicationPauseEvent, &OnApplicationPauseEndEvent};
}

OnApplicationHandler::Chains OnApplicationHandler::QuitChains() {
    return {&OnApplicationQuitBeginEvent, &OnApplicationQuitEvent, &OnApplicationQuitEndEvent};
}

OnApplicationHandler::Chains OnApplicationHandler::FocusChains() {
    return {&OnApplicationFocusBeginEvent, &OnApplicationFocusEvent, &OnApplicationFocusEndEvent};
}

void OnApplicationHandler::Run(Chains chains) {
    for (const Event<>* chain : chains) chain->RaiseUnguarded();
}

}  // namespace mall

/*
 * Shows and hides the testers' tools through the one instance, raising OnStarted just before
 * inactive tools are shown.
 */
#include "core/debug/debug_overlay.h"

#include "engine/widgets/input.h"

namespace mall {

void DebugOverlay::Init() {
    Input::LetKeysReachGame(true);
    if (!instance || instance->tools->IsActiveSelf()) return;
    instance->OnStarted.Raise();
    instance->tools->SetActive(true);
}

void DebugOverlay::HidePanel() {
    if (instance) instance->panel->SetActive(false);
}

}  // namespace mall

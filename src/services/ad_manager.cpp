/*
 * Keeps one manager alive across scene loads and, once per install, sends a game start event.
 * ResetJoystick serves callers apart from that.
 */
#include "services/ad_manager.h"

#include "engine/scene/scene.h"
#include "engine/storage/prefs.h"
#include "player/joystick.h"
#include "player/player_movement.h"
#include "services/event_manager.h"

namespace mall {
namespace {

constexpr const char* kGameStartSentKey = "gameStartTokenSent";
constexpr const char* kGameStartToken = "tkw7zb";

}  // namespace

void AdManager::Start() {
    // A later copy leaves before it starts the routine, so the event is not sent twice.
    if (instance) return Destroy(node());
    instance = this;
    Scene::KeepAcrossLoads(node());
    StartRoutine(SendGameStartOnce());
}

Routine AdManager::SendGameStartOnce() {
    if (Prefs::GetInt(kGameStartSentKey) == 1) co_return;
    co_await WaitUntil([] { return EventManager::instance; }, {}, {.every = 5});
    EventManager::instance->SendAdjustEvent(kGameStartToken);
    // Marked after sending, so a run that ends during the wait tries again at the next launch. The
    // flush keeps the mark if the game is killed soon after.
    Prefs::SetInt(kGameStartSentKey, 1);
    Prefs::Flush();
}

void AdManager::ResetJoystick() {
    const Ref<PlayerMovement> player = PlayerMovement::instance;
    if (player && player->joystick) player->joystick->Reset();
}

}  // namespace mall

#include "content/game.h"

#include "content/scenes/loading.h"
#include "content/scenes/maps.h"
#include "core/debug/game_options.h"
#include "engine/engine.h"
#include "offers/offline/offline_reward_clock.h"
#include "services/metica_switch.h"

namespace mall {

void InstallGame(Engine& engine) {
    engine.BeforeFirstScene(MeticaSwitch::Bootstrap);
    engine.BeforeFirstScene(OfflineRewardClockHook::Bootstrap);
    engine.AfterEachSceneLoad(GameOptions::OnStartup);

    engine.AddScene("Loading", BuildLoadingScene);
    InstallMaps(engine);
}

}  // namespace mall

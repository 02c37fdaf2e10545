#include "content/game.h"

#include <algorithm>
#include <iterator>

#include "content/prefabs/readable_tag.h"
#include "content/scenes/loading.h"
#include "content/scenes/maps.h"
#include "core/database/database_controller.h"
#include "core/debug/game_options.h"
#include "core/save_manager.h"
#include "engine/clock/clock_guard.h"
#include "engine/engine.h"
#include "offers/chain_deal/chain_deal_slots.h"
#include "offers/daily_login/daily_login_config.h"
#include "offers/level_pass/fund_manager.h"
#include "offers/offline/offline_reward_clock.h"
#include "services/metica_switch.h"

namespace mall {

namespace {

// The tables that the offers read their own way, checked with the rest at launch: a bad one would otherwise stop a
// map when it loads, and every launch after it, or pay the player wrongly.
std::vector<std::string> CheckOfferTables(const DatabaseController& tables) {
    std::vector<std::string> mistakes =
        FundManager::CheckTables([&tables](const std::string& id) { return tables.Find(id); }, SaveManager::MapCount());
    std::ranges::move(ChainDealConfig{}.CheckShippedSlots(), std::back_inserter(mistakes));
    std::ranges::move(CheckDailyLoginTable(tables.Find("DailyLogin")), std::back_inserter(mistakes));
    return mistakes;
}

}  // namespace

void InstallGame(Engine& engine) {
    DatabaseController::AddCheck(CheckOfferTables);
    // Each launch notes the clock first, so that the clock guard knows it before any feature reads a time it waits for.
    engine.BeforeFirstScene(ClockGuard::NoteTheClock);
    engine.BeforeFirstScene(MeticaSwitch::Bootstrap);
    engine.BeforeFirstScene(OfflineRewardClockHook::Bootstrap);
    engine.AfterEachSceneLoad(GameOptions::OnStartup);
    // A pad's name tag finds its place on the screen, so it goes after the camera has moved for the frame.
    engine.SetExecutionOrder<prefabs::ReadableTag>(1);

    engine.AddScene("Loading", BuildLoadingScene);
    InstallMaps(engine);
}

}  // namespace mall

// The real game, launched on a prepared save, with the ways of working its islands map by pointer.
#pragma once

#include "content/game.h"
#include "core/save_manager.h"
#include "economy/islands/island.h"
#include "economy/islands/island_group_manager.h"
#include "economy/islands/island_panel.h"
#include "economy/map_registry.h"
#include "economy/money/currency_manager.h"
#include "engine/graphics/camera.h"
#include "engine/storage/prefs.h"
#include "engine/widgets/screen_reader.h"
#include "playtest/autoplay/auto_player.h"
#include "playtest/autoplay/walker.h"
#include "playtest/prepared_save.h"
#include "support/kit/kit_test.h"

namespace mall {

class IslandsTest : public KitTest {
protected:
    IslandsTest() { InstallGame(*engine); }

    // With everything on the maps up to this one owned.
    void SaveAsOn(int map, int gems = 0) {
        SaveAsHavingReached(map);
        SaveAsOwningAll();
        SaveManager::SaveCurrency(CurrencyType::Gem, gems);
    }

    void Launch(int map) {
        engine->Launch();
        AwaitMap(map);
    }

    void QuitAndReturn(int map) {
        Relaunch();
        InstallGame(*engine);
        Launch(map);
    }

    // Until the player could walk, whatever popups greet them.
    void AwaitMap(int map) {
        ASSERT_TRUE(RunUntil([=] { return Scene::ActiveIndex() == MapRegistry::BuildIndex(map); }));
        AutoPlayer greeted;
        // One popup may follow another after a short gap, so 120 frames in a row must be free, and
        // a blocked frame starts the count again. The automatic player steps on blocked frames
        // alone, so it answers popups without walking the player about.
        for (int calmFrames = 0, frames = 0; calmFrames < 120; ++frames) {
            ASSERT_LT(frames, 3000) << ScreenReader::Describe();
            calmFrames = Walker::CanSteer() ? calmFrames + 1 : 0;
            if (calmFrames == 0) greeted.Step();
            Step();
        }
    }

    void OpenMap() {
        Tap("Map");
        ASSERT_TRUE(RunUntil([] { return !IslandGroupManager::instance->isAniming(); }));
        Run(0.3);
    }

    static Vec2 PixelOf(int map) {
        return Camera::Main()->WorldToScreenPoint(IslandGroupManager::instance->islandGroup->islands[map]->Position());
    }

    void TapIsland(int map) {
        const Vec2 middle{270, 480};
        // Brings the island towards the middle. From 500 pixels off, the drag covers 400, which
        // leaves about 100 if the view follows the pointer.
        Drag(middle, middle + (middle - PixelOf(map)) * 0.8f);
        Run(0.3);
        Input::Release();
        Run(0.1);
        // The position is worked out again, as the drag has moved the camera.
        TapAt(PixelOf(map));
        Run(0.6);
    }

    bool PlayUntil(const std::function<bool()>& condition, double seconds) {
        const bool came = RunUntil(
            [&] {
                player.Step();
                return condition();
            },
            seconds);
        // Lets go of the controls even when the time ran out, so that no steering carries over
        // into what the test does next.
        player.Rest();
        return came;
    }

    // Asks the running game and not the save, so a scene with its manager must be loaded.
    static int Balance(CurrencyType currency) { return CurrencyManager::instance->GetWholeValue(currency); }
    static int MoneyOf(int map) { return IslandPanel::GetMoneyValueForIsland(map); }
    static bool IsPanelUp() { return IslandGroupManager::instance->islandPanel->node().IsActiveSelf(); }

    // What a test sets on this player, as LedgerTest does, leaves the separate one in AwaitMap as
    // it was.
    AutoPlayer player;
};

}  // namespace mall

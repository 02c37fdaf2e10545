// The testers' console and cheats in the shipped game, worked on the screen.
#include <fstream>
#include <sstream>

#include "content/game.h"
#include "core/debug/debug_overlay.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/storage/prefs.h"
#include "engine/widgets/input.h"
#include "engine/widgets/screen_reader.h"
#include "engine/widgets/scroll_view.h"
#include "player/player_movement.h"
#include "playtest/prepared_save.h"
#include "sdk/device.h"
#include "sdk/local/ad_card.h"
#include "support/engine/loopback_server.h"
#include "support/engine/shot.h"
#include "support/kit/kit_test.h"
#include "ui/camera/camera_manager.h"

namespace mall {
namespace {

// Drives the console and the cheats by tapping their controls by name, then reads the effect from
// the managers and the stored prefs.
class Console : public KitTest {
protected:
    // The order matters: the remote flag is served before the game is installed, and the save is
    // prepared before the engine launches, so that the game finds both when it starts. It returns
    // once the player exists and the Console button shows.
    void Launch(const std::function<void()>& prepareSave) {
        ServeRemote("debugConsole", true);
        InstallGame(*engine);
        prepareSave();
        engine->Launch();
        ASSERT_TRUE(RunUntil([this] { return PlayerMovement::instance && Shows("Console"); }));
        Run(1);
    }

    // Scrolls the open page down from its top until the option shows.
    void TapOption(std::string_view name) {
        const Ref<ScrollView> page = DebugOverlay::instance->panel->GetInChildren<ScrollView>();
        // Tries eleven positions, from 1.0 at the top to 0.0 at the bottom, with a step after each
        // so that the list of controls is up to date. If the option never turns up, the loop ends
        // at the bottom and the tap is still tried.
        for (int tenths = 10; tenths >= 0 && !IsWithinReach(name); --tenths) {
            page->SetNormalizedPosition({0, static_cast<float>(tenths) / 10});
            Step();
        }
        Tap(name);
    }

    static int Held(CurrencyType currency) { return CurrencyManager::instance->GetWholeValue(currency); }

    // Keyed by name, so two saves compare equal whatever order their keys are listed in.
    static std::map<std::string, PrefValue> WholeSave() {
        std::map<std::string, PrefValue> save;
        for (const std::string& key : Prefs::Keys()) save[key] = *Prefs::Get(key);
        std::erase_if(save, [](const auto& entry) { return entry.second == PrefValue(""); });  // reads as if absent
        return save;
    }

private:
    static bool IsWithinReach(std::string_view name) {
        return std::ranges::count(ScreenReader::Controls(), name, &VisibleControl::name) > 0;
    }
};

TEST_F(Console, EveryCheatWorks) {
    Launch(SaveAsOwningAll);
    Tap("Cheats");
    for (const char* cheat : {"+100K money", "+10 gems", "Booster", "Fast payment", "Still camera"}) Tap(cheat);
    Run(1);
    Shot("cheats");
    // An exact sum, so it also relies on the prepared save holding no money; the same goes for the
    // gems below.
    EXPECT_EQ(Held(CurrencyType::Money), 100'000);
    EXPECT_EQ(Held(CurrencyType::Gem), 10);
    EXPECT_TRUE(PlayerMovement::instance->IsBooster());
    EXPECT_TRUE(OwnershipManager::instance->fastPaymentEnabled);
    EXPECT_TRUE(CameraManager::instance->cameraMovementDisabled);

    // A second tap on the same button folds the list of cheats away.
    Tap("Cheats");
    EXPECT_FALSE(Shows("Still camera"));
}

TEST_F(Console, TheOptionsReachTheWalletTheClockAndTheAds) {
    Launch(SaveAsOwningAll);
    Tap("Console");
    for (const char* option : {"Add10Gems", "Add1KMoney", "SetTime2x"}) TapOption(option);
    EXPECT_EQ(Held(CurrencyType::Gem), 10);
    EXPECT_EQ(Held(CurrencyType::Money), 1000);
    EXPECT_EQ(Time::Scale(), 2);

    // The tap puts the field in focus. Each Backspace gets a step of its own, to be handled before
    // the next key, and what is left after typing must read as exactly 2.5.
    TapOption("Test eCPM First IT");
    Input::PressKey(Key::Backspace);
    Step();
    Input::PressKey(Key::Backspace);
    Step();
    Input::Type("2.5");
    Step();
    TapOption("MeticaTestUserRestart");
    Step();
    Shot("console_end");
    EXPECT_EQ(Prefs::GetFloat("debug_test_ecpm_first_it"), 2.5f);
    EXPECT_TRUE(Logged("ecpm_first_it -> 2.50"));
    EXPECT_TRUE(Shows("testId=metica-force-test"));

    // The advert has two seconds to come up, and the console must have closed itself by then.
    TapOption("Show Interstitial");
    EXPECT_TRUE(RunUntil([] { return static_cast<bool>(sdk::AdCard::Current()); }, 2));
    EXPECT_FALSE(DebugOverlay::instance->panel->IsActiveSelf());
}

// The game that imports it is in its first lesson, which on the way out takes back the door and the money.
TEST_F(Console, AMallSharedFromOneGameIsDownloadedWholeIntoANewOne) {
    Launch(SaveAsOwningAll);
    Tap("Console");
    TapOption("Add1KMoney");
    TapOption("SharePrefs");
    // Taken after the export, as the state that the importing game must end up with.
    const auto shared = WholeSave();
    ASSERT_THAT(SentNames("share", "file"), testing::ElementsAre("PlayerPrefsExported.txt"));
    LoopbackServer drive;
    const std::ifstream file(settings.dataDir / "PlayerPrefsExported.txt");
    drive.Answer("/save", {.body = (std::ostringstream() << file.rdbuf()).str()});

    Relaunch();
    // Wiping the prefs first means that nothing left by the sharing game can make the final
    // comparison pass.
    Launch(Prefs::DeleteAll);
    sdk::Get<sdk::IClipboard>().SetText(drive.Url("/save"));
    Tap("Console");
    TapOption("LoadPref");
    Tap("Paste");
    Shot("download");
    Tap("Fetch");
    // The download has to be over before the wait for the quit begins, so that the 1.1 seconds are
    // not spent on the transfer.
    ASSERT_TRUE(StepUntilHttpIsIdle([this] { Step(); }));
    ASSERT_TRUE(RunUntil(App::IsQuitRequested, 1.1));

    // No Launch follows, so the save is compared as the import left it, before a newly started
    // game can write to it.
    Relaunch();
    EXPECT_EQ(WholeSave(), shared);
}

}  // namespace
}  // namespace mall

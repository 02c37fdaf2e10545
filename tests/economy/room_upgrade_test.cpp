/*
 * Drives the room upgrade panel by taps, with a small fake room as the thing being upgraded. The
 * fake writes down each call that reaches it, so a test judges the panel by the look on show and
 * by the list of applied looks. The last test judges it by the save instead: it pauses the app
 * while the panel is open, relaunches, and looks for the ownership key.
 */
#include "content/panels/kit/panel.h"
#include "content/panels/room_panel.h"
#include "content/prefabs/economy.h"
#include "core/on_application_handler.h"
#include "economy/money/currency_manager.h"
#include "engine/storage/prefs.h"
#include "sdk/local/ad_card.h"
#include "support/engine/shot.h"
#include "support/game/game_test.h"

namespace mall {
namespace {

class Room final : public Component, public IPanelSelectableUpgradableOwnership {
public:
    RoomLevelsData levels{{{},
                           {{{{1, 10, "Plain", panels::icons::kChair},
                              {2, 20, "Bright", panels::icons::kFlowers},
                              {5, 50, "Royal", panels::icons::kCrown}}}}}};
    // Starts at -1, which is no look's index, so a check for a look cannot pass before the panel
    // has made a call.
    int shown = -1;
    std::vector<std::string> applied;  // the look, and the button it came from

    int roomLevel() const override { return 1; }
    void OnUnlocked() override {}
    void OnBought() override {}
    const RoomLevelsData& currentRoomLevels() const override { return levels; }
    void DisplayRoomVisual(int index, bool, bool) override { shown = index; }
    void MaterialSelection(int index, bool) override { shown = index; }
    void OnApplied(int index, Ref<Node> button) override {
        // Look and button are numbered apart: "2 Apply3" is the look at index 2, applied from the
        // fourth button.
        applied.push_back(fmt::format("{} {}", index, button->name));
    }
};

class RoomUpgradeTest : public GameTest {
protected:
    RoomUpgradeTest() { BuildScene(); }

    // Kept out of the constructor because a relaunch needs it again; it points both refs at the
    // new scene's objects.
    void BuildScene() {
        Build([this](Node& root) {
            prefabs::AddCurrencies(root);
            panel = panels::AddRoomUpgradePanel(panels::AddCanvas(root, "Canvas").node());
        });
        room = Spawn<Room>();
        Step(2);
    }

    void Open() {
        panel->SetButtons(room);
        panel->OnOpened();
        Step();
    }

    Ref<RoomUpgradePanel> panel;
    Ref<Room> room;
};

TEST_F(RoomUpgradeTest, ALookIsAppliedFreeForGemsOrForAnAd) {
    StartKit();
    CurrencyManager::instance->SetCurrencyValue(CurrencyType::Gem, 3);
    Open();
    Shot("room_upgrade");
    EXPECT_TRUE(Shows("Room Level 2") && Shows("%20") && Shows("+5"));
    Tap("Look1");
    EXPECT_EQ(room->shown, 1);
    Tap("Apply0");

    // The second time, the gems are gone.
    for (int press = 0; press < 2; ++press) {
        Open();
        Tap("Apply3");
        // Both presses close the panel, but "2 Apply3" is expected once in the final list: the
        // press without gems applies nothing.
        EXPECT_FALSE(panel->Visual->IsActiveSelf());
    }
    EXPECT_EQ(CurrencyManager::instance->GetWholeValue(CurrencyType::Gem), 0);

    Open();
    Tap("Apply2");
    Run(sdk::AdCard::kRewardAfterSeconds + 0.3);
    Tap("CloseAd");
    Run(0.5);
    EXPECT_THAT(room->applied, testing::ElementsAre("0 Apply0", "2 Apply3", "2 Apply2"));
}

TEST_F(RoomUpgradeTest, OnlyARoomLeftInMidChoiceIsForSaleAgain) {
    for (const bool chooses : {true, false}) {
        Prefs::SetInt("room", 1);
        panel->cachedOwnershipKey = "room";
        Open();
        OnApplicationHandler::Instance()->EmulateOnApplicationPause(true);
        // The choice comes after the pause, so the key must outlast a pause in mid choice once a
        // look has been applied.
        if (chooses) Tap("Apply0");
        Relaunch();
        BuildScene();
        EXPECT_EQ(Prefs::HasKey("room"), chooses);
    }
}

}  // namespace
}  // namespace mall

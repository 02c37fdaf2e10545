/*
 * Opens the abilities and skins panels by tapping, and checks prices, purchases, looks and what
 * survives a relaunch. Tables and starting levels are set before Begin, which builds the map that
 * uses them, while currency is given after it, once the managers exist. Press waits after its tap
 * so that panels can open, close or celebrate. Relaunch followed by a second Begin shows whether a
 * result was really stored.
 */
#include "content/prefabs/people/wardrobe.h"

#include "content/panels/kit/buttons.h"
#include "core/save_manager.h"
#include "economy/levels/progress_manager.h"
#include "engine/animation/animator.h"
#include "engine/storage/prefs.h"
#include "engine/widgets/controls.h"
#include "player/abilities/abilities_manager.h"
#include "player/abilities/abilities_panel.h"
#include "player/skins/skin_controller.h"
#include "player/skins/skin_panel.h"
#include "player_test.h"
#include "services/vezo_razuvu_durezi.h"
#include "support/engine/shot.h"
#include "world/storage/player_storage.h"

namespace mall {
namespace {

class WardrobeTest : public PlayerTest {
public:
    // Can be called again after Relaunch; wardrobe and player then refer to the new map.
    void Begin() {
        Build([this](Node& root) {
            const prefabs::Interface ui = AddSmallMap(root);
            wardrobe = prefabs::AddWardrobe(root, player, ui);
        });
        Run(2.2);
    }

    void Press(std::string_view button, double thenWait = 0.7) {
        Tap(button);
        Run(thenWait);
    }

    void OpenSkins() {
        // Marks the tutorial as done, since during it the panel does not let the player go
        // elsewhere.
        Prefs::SetInt("AbilityTutorialDone", 1);
        Press("Abilities");
        Press("Skins");
    }

    // Looks at the outfit's own switch, so the answer does not depend on whether its parents are
    // shown.
    bool Wears(const std::string& id) const {
        return wardrobe.skins->skinVisualDictionary.bySkinID.at(id)->IsActiveSelf();
    }

    prefabs::Wardrobe wardrobe;
};

TEST_F(WardrobeTest, TheFirstAbilityIsFreeIsCelebratedAndLasts) {
    Begin();
    EXPECT_EQ(player.hands->maxCapacity, 3);
    Press("Abilities", 1.8);
    EXPECT_TRUE(Shows("FREE") && Shows("LEVEL 1"));
    // During the tutorial the panel cannot be closed, and Tap throws when it cannot reach a
    // button.
    EXPECT_ANY_THROW(Tap("Close"));
    Shot("abilities_first");

    Press("Upgrade", 1.4);
    EXPECT_EQ(player.hands->maxCapacity, 4);
    EXPECT_TRUE(Shows("Strong Arms"));
    Shot("abilities_info");
    Press("Continue", 1);
    Shot("abilities_celebration");
    // Waits out the celebration before the tree can be read and closed again.
    Run(2.6);
    EXPECT_TRUE(Shows("LEVEL 2"));
    Press("Close", 1);
    EXPECT_FALSE(player.movement->wasMoveBlocked);

    Relaunch();
    Begin();
    EXPECT_EQ(player.hands->maxCapacity, 4);
    // The stored level is the index of the last row bought, so one purchase makes it 0, not 1.
    EXPECT_EQ(wardrobe.abilities->AbilityCurrentLevel, 0);
}

TEST_F(WardrobeTest, MissingTokensAreOfferedForGemsAndADoubleTapBuysOneRow) {
    // The second row costs nothing, so a second purchase could not fail for lack of tokens and a
    // double tap that bought twice would be seen.
    UseTable("Abilities", "id,type,fakeValue%,realValue,cost\n2,Income,5,1.5,7\n3,Income,5,3,0");
    Prefs::SetInt("AbilityTutorialDone", 1);
    Begin();
    Give(CurrencyType::Token, 2);
    Give(CurrencyType::Gem, 3);
    Press("Abilities");
    Press("Upgrade");
    Shot("abilities_exchange");
    Press("Close");
    Press("Upgrade");
    Press("Exchange");
    // Of the 7 tokens 5 are missing. They cost 2 gems, as 5 / 3 is rounded up, but exactly 5 are
    // added and not the 6 that 2 gems could buy.
    EXPECT_EQ(Balance(CurrencyType::Token), 7);
    EXPECT_EQ(Balance(CurrencyType::Gem), 1);

    // The point is remembered and tapped blindly, because after the first tap something else may
    // cover the button and a tap by name might not get through.
    const Vec2 upgrade = wardrobe.abilities->abilitiesPanel->upgradeButtonComponent->Position();
    TapAt(upgrade);
    TapAt(upgrade);
    Run(2);
    EXPECT_EQ(wardrobe.abilities->AbilityCurrentLevel, 0);
    EXPECT_EQ(Prefs::GetFloat("AbilityIncome"), 1.5f);
    EXPECT_EQ(Balance(CurrencyType::Token), 0);
}

// Capacity rows replace each other's value; the remote base carry counts once it has been fetched.
TEST_F(WardrobeTest, TheCarryIsTheRemoteBasePlusTheLastCapacityRow) {
    UseTable("Abilities", "id,type,fakeValue%,realValue,cost\n2,Capacity,1,2.7,0\n3,Capacity,1,4,0");
    Prefs::SetInt("AbilityTutorialDone", 1);
    Script("online", false);
    ServeRemote("player_carry", 5);
    StartKit();
    // Called before Begin, so that the first successful fetch is the one the session keeps.
    VezoRazuvuDurezi::FreezeSessionOnFirstFetch();
    Begin();
    // The service is still offline here, so the built-in base of 3 applies and not the 5 it would
    // serve.
    EXPECT_EQ(player.hands->maxCapacity, 3);

    Press("Abilities");
    Press("Upgrade", 1.4);
    // 3 + 2.7 is 5.7, and the fraction is dropped. The preference keeps the full 2.7, so nothing
    // is lost when the base changes.
    EXPECT_EQ(player.hands->maxCapacity, 5);
    EXPECT_EQ(Prefs::GetFloat("AbilityCapacity"), 2.7f);
    Press("Continue", 3.6);

    Script("online", true);
    VezoRazuvuDurezi::Refetch(nullptr);
    Settle();
    // The fetched base of 5 replaces the 3 at once, without a new purchase: 5 + 2.7 is 7.7, cut to
    // 7.
    EXPECT_EQ(player.hands->maxCapacity, 7);
    EXPECT_EQ(CountLogged("[Abilities] player_carry 3 -> 5 (first RC fetch)"), 1);

    ServeRemote("player_carry", 9);
    VezoRazuvuDurezi::Refetch(nullptr);
    Settle();
    EXPECT_EQ(CountLogged("[Abilities] player_carry"), 1) << "the session keeps its first fetch";

    Press("Upgrade", 1.4);
    // 5 + 4: the new row takes the place of the 2.7 instead of adding to it, and the base of 9
    // served later is ignored.
    EXPECT_EQ(player.hands->maxCapacity, 9);
}

TEST_F(WardrobeTest, TheTreeOpensAtTheNextRowAndAFinishedOneSellsNothing) {
    Prefs::SetInt("AbilityTutorialDone", 1);
    // Leaves a single row to buy. Buying it makes the index 98, which the panel shows as level
    // 100, since the first row already leads to level 2.
    Prefs::SetInt("AbilityCurrentLevel", 97);
    Begin();
    Give(CurrencyType::Token, 1000);
    EXPECT_TRUE(wardrobe.skins->skinPanel->notificationDot->IsActiveSelf());
    Press("Abilities");
    Shot("abilities_late");
    Press("Upgrade", 1.4);
    Press("Continue", 3.6);
    // Taken after the last row was paid for, so that any further change could come only from the
    // press below.
    const float left = Balance(CurrencyType::Token);
    Press("Upgrade");
    EXPECT_EQ(Balance(CurrencyType::Token), left);
    EXPECT_TRUE(Shows("LEVEL 100"));
}

// Tokens can land while the tree is open, from a quest or a prize: the price, the offer of the missing tokens and the
// button all follow them at once.
TEST_F(WardrobeTest, TheTokenLineFollowsTokensWhileTheTreeIsOpen) {
    UseTable("Abilities", "id,type,fakeValue%,realValue,cost\n2,Income,5,1.5,2\n3,Income,5,3,0");
    Prefs::SetInt("AbilityTutorialDone", 1);
    Begin();
    Press("Abilities");
    AbilitiesPanel& tree = *wardrobe.abilities->abilitiesPanel;
    const auto& upgrade = *tree.upgradeButtonComponent->node().Get<panels::FatButton>();
    EXPECT_EQ(tree.currencyText->text, "<size=150%><color=#FF5151>0</color></size>/2");
    EXPECT_EQ(upgrade.slab.face->color, panels::tones::kShort.face);

    Give(CurrencyType::Token, 1);
    // A single frame must be enough for the texts and the button to follow the balance.
    Step();
    EXPECT_EQ(tree.currencyText->text, "<size=150%><color=#FF5151>1</color></size>/2");
    EXPECT_EQ(tree.neededCountTM->text, "1") << "the offer asks only for what is still missing";
    Give(CurrencyType::Token, 2);
    Step();
    EXPECT_EQ(tree.currencyText->text, "<size=150%><color=green>2</color></size>/2");
    EXPECT_EQ(upgrade.slab.face->color, panels::tones::kBuy.face);
    // The line must also turn back to red when tokens go away, not just to green when they arrive.
    Give(CurrencyType::Token, 0);
    Step();
    EXPECT_EQ(tree.currencyText->text, "<size=150%><color=#FF5151>0</color></size>/2");

    Press("Close");
    Give(CurrencyType::Token, 5);
    // The text still shows the 0 from before closing although the balance is 5; opening the tree
    // again brings it up to date.
    EXPECT_EQ(tree.currencyText->text, "<size=150%><color=#FF5151>0</color></size>/2")
        << "a closed tree listens no more";
    Press("Abilities");
    EXPECT_EQ(tree.currencyText->text, "<size=150%><color=green>5</color></size>/2");
}

// Short of tokens, the upgrade still leads to the offer; with nothing left to buy, it looks as dead as it is.
TEST_F(WardrobeTest, TheUpgradeLooksShortOnlyWhileThereIsARowToBuy) {
    struct Case {
        // Written as the stored level, which is the index of the last row bought, so kRowCount - 1
        // means that nothing is left.
        int bought;
        float tokens;
        panels::Tone look;
    };
    // The same token amounts are tried with and without a row left: they change the look in the
    // first pair and must not in the second.
    const Case kCases[] = {
        {97, 0, panels::tones::kShort},
        {97, 1000, panels::tones::kBuy},
        {AbilitiesManager::kRowCount - 1, 0, panels::tones::kDisabled},
        {AbilitiesManager::kRowCount - 1, 1000, panels::tones::kDisabled},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.bought << " rows bought, " << c.tokens << " tokens");
        Prefs::SetInt("AbilityTutorialDone", 1);
        Prefs::SetInt("AbilityCurrentLevel", c.bought);
        Begin();
        Give(CurrencyType::Token, c.tokens);
        Press("Abilities");
        const auto& upgrade =
            *wardrobe.abilities->abilitiesPanel->upgradeButtonComponent->node().Get<panels::FatButton>();
        EXPECT_EQ(upgrade.slab.face->color, c.look.face);
        EXPECT_EQ(upgrade.label->outlineColor, c.look.outline);
        // The next pass builds its own map, and the preferences and the balance are set afresh
        // there, so nothing carries over from this one.
        Relaunch();
    }
}

TEST_F(WardrobeTest, ScrollingTheTreePreviewsWhatLiesAhead) {
    Prefs::SetInt("AbilityTutorialDone", 1);
    Prefs::SetInt("AbilityCurrentLevel", 10);
    Begin();
    Press("Abilities");
    Drag({270, 600}, {270, 500}, 30);
    Run(0.3);
    Shot("abilities_scrolled");
    EXPECT_TRUE(Shows("Lv"));
}

// Where a rectangle lies on the screen canvas, whose world units are pixels.
Rect OnScreen(Node& node) {
    const Rect own = RectTransform::Of(node).LocalRect();
    const Vec2 a(node.TransformPoint({own.min, 0})), b(node.TransformPoint({own.max, 0}));
    // Sorts the two corners, so a mirrored node still gives a proper rectangle. Two corners are
    // enough only while nothing is rotated.
    return {glm::min(a, b), glm::max(a, b)};
}

// Returns the shared area, or nothing when there is none. Rectangles that merely touch do not
// count: 0 to 10 and 10 to 20 give a width of zero.
std::optional<Rect> Common(const Rect& a, const Rect& b) {
    const Rect both{glm::max(a.min, b.min), glm::min(a.max, b.max)};
    if (both.min.x >= both.max.x || both.min.y >= both.max.y) return std::nullopt;
    return both;
}

// The tag that names the special row ahead lies over no text of the page, wherever the tree is scrolled, on a tall
// screen or a wide one, and whatever the level it shows.
TEST_F(WardrobeTest, TheTagOfTheSpecialRowAheadHidesNoText) {
    // Counts the views in which the tag was up, since a tag that never appeared would let every
    // check below pass unseen.
    int shown = 0;
    for (const auto& [width, height, bought] : {std::tuple{540, 960, 10}, {1280, 720, 10}, {540, 960, 90}}) {
        // Changed both in the fixture's settings and in the running app's before Begin, so the map
        // is laid out for this size.
        settings.screenWidth = App::Settings().screenWidth = width;
        settings.screenHeight = App::Settings().screenHeight = height;
        Prefs::SetInt("AbilityTutorialDone", 1);
        Prefs::SetInt("AbilityCurrentLevel", bought);
        Begin();
        Press("Abilities", 1.5);
        const AbilitiesPanel& tree = *wardrobe.abilities->abilitiesPanel;
        const Rect window = OnScreen(tree.scroll->node());
        for (int drag = 0; drag < 8; ++drag) {
            if (drag > 0) {
                // Down and back up, a row and a half at a time.
                const float way = (drag <= 4 ? -1.0f : 1.0f) * 0.3f * window.Size().y;
                // Four drags go one way and three come back, each by 0.3 of the window's height,
                // so the return passes positions already seen, now from the other side.
                Drag(window.Center(), window.Center() + Vec2(0, way), 20);
                Input::Release();
                // Lets the scroll come to rest, so that the rectangles below are measured on a
                // still page.
                Run(1);
            }
            if (!tree.nextSpecialAbility->IsActiveInHierarchy()) continue;
            ++shown;
            const Rect tag = OnScreen(*tree.nextSpecialAbility);
            for (const Ref<Text> text : tree.node().GetAllInChildren<Text>()) {
                // The tag's own text naturally lies within it and must not count as hidden.
                if (text->text.empty() || text->node().IsInside(*tree.nextSpecialAbility)) continue;
                // What lies in the tree is seen only through its window.
                std::optional<Rect> seen = OnScreen(text->node());
                // Text scrolled out of the window yields nothing here, and the check below then
                // passes without looking at the tag.
                if (text->node().IsInside(tree.scroll->node())) seen = Common(*seen, window);
                EXPECT_FALSE(seen && Common(*seen, tag))
                    << width << "x" << height << ", " << bought << " rows bought, after " << drag << " drags: \""
                    << text->text << "\" lies under the tag \"" << tree.nextSpecialAbilityLevelText->text << "\"";
            }
        }
        Shot(fmt::format("abilities_tag_{}x{}_{}", width, height, bought));
        Relaunch();
    }
    EXPECT_GT(shown, 3) << "the tag was hardly ever up to be judged";
}

TEST_F(WardrobeTest, TheNameIsStoredAndNeverEmpty) {
    Begin();
    OpenSkins();
    // The empty name comes second, after "Ada" was stored, so it shows that the default is written
    // and the earlier name is not kept.
    for (const auto& [typed, stored] : {std::pair{"Ada", "Ada"}, {"", "Player000"}}) {
        Tap("PlayerName");
        wardrobe.skins->skinPanel->skinNameInputField->text = typed;
        Input::PressKey(Key::Enter);
        Input::ReleaseKey(Key::Enter);
        Step(3);
        EXPECT_EQ(Prefs::GetString("PlayerName"), stored);
    }
}

TEST(AbilityExchangeTest, AGemBuysThreeTokens) {
    // A started group of three costs a whole gem: 3 missing tokens need 1, but 4 already need 2.
    for (const auto [missing, gems] : {std::pair{1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {12, 4}}) {
        EXPECT_EQ(AbilitiesPanel::GemsFor(missing), gems);
    }
}

TEST_F(WardrobeTest, ASkinBoughtWithGemsIsWornAtOnceAndAfterARelaunch) {
    Begin();
    EXPECT_EQ(SaveManager::LoadSelectedSkin(), "default_male");
    Give(CurrencyType::Gem, 25);
    OpenSkins();
    Press("Pirate");
    Press("BuySkin");
    // The tap on BuySkin must not put the pirate on, although 25 gems are in hand.
    EXPECT_TRUE(Wears("default_male"));

    Press("Cowgirl");
    Shot("skins");
    Press("BuySkin");
    // 20 of the 25 gems have gone after both attempts.
    EXPECT_EQ(Balance(CurrencyType::Gem), 5);
    EXPECT_TRUE(Wears("cowgirl") && !Wears("default_male"));
    EXPECT_EQ(player.movement->playerAnimator->GetFloat("genderWalk"), 0);
    Press("Close");
    EXPECT_FALSE(player.movement->wasMoveBlocked);

    Relaunch();
    Begin();
    EXPECT_TRUE(Wears("cowgirl"));
}

TEST_F(WardrobeTest, LevelsAndPrizesUnlockEachSkinOnce) {
    Begin();
    std::vector<std::string> unlocked;
    wardrobe.skins->OnSkinUnlocked.Add(listener, [&](const SkinConfig& skin) { unlocked.push_back(skin.skinID); });
    OpenSkins();
    Press("Hero");
    EXPECT_TRUE(Shows("daily login"));
    Shot("skins_locked");

    // The repeated id must not be reported again, and an id with no skin behind it must be ignored
    // without an error.
    for (const char* id : {"hero", "hero", "nobody"}) wardrobe.skins->UnlockSkin(id);
    Press("Wear");
    EXPECT_TRUE(Wears("hero"));

    // The level is put at 4 directly, so that a single point of progress is enough to bring the
    // next unlock.
    SaveManager::SaveProgressLevel(ProgressType::Level, 4);
    ProgressManager::instance->AddProgress(ProgressType::Level, 1);
    // The chef comes from the progress alone, with no call to UnlockSkin in this test, and follows
    // the one entry for the hero.
    EXPECT_EQ(unlocked, (std::vector<std::string>{"hero", "chef"}));
}

}  // namespace
}  // namespace mall

/*
 * Builds a small map of its own to check how places are bought, with money counted out on a pad or
 * with gems or an ad, and how their looks are chosen and upgraded. Saved values and the fixture's
 * switches go in first, then Open supplies the price table, builds the map and waits until the
 * ownerships are checked against the save. Tests walk the player onto pads and tap panels, then
 * compare purse, experience and visible objects. A return relaunches the game and builds the map
 * anew from the save, so whatever was not saved is gone by then.
 */
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/interface.h"
#include "content/prefabs/offers/deals.h"
#include "content/prefabs/ownerships.h"
#include "content/prefabs/pad_looks.h"
#include "content/prefabs/people/player.h"
#include "core/localization.h"
#include "core/save_manager.h"
#include "economy/levels/progress_manager.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_payment.h"
#include "economy/ownership/ownership_price_config.h"
#include "economy/ownership/premium_options.h"
#include "economy/ownership/shop_option_panel.h"
#include "economy/ownership/visual_helpers.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/storage/prefs.h"
#include "engine/widgets/input.h"
#include "offers/daily_quests.h"
#include "player/player_movement.h"
#include "sdk/local/ad_card.h"
#include "support/engine/shot.h"
#include "support/game/game_test.h"
#include "ui/camera/camera_manager.h"
#include "ui/hud/ui_manager.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

using enum CurrencyType;
using namespace prefabs;

// The map node is raised by this much and the floor block hangs one unit below it, so places on
// the map are given from the top of the floor, while the player's places are in world units and
// include it.
constexpr float kGround = 1.1f;
constexpr Vec3 kStart{0, kGround, -4};
constexpr int kShopPrice = 100, kCookPrice = 1200, kUpgradePrice = 300, kKioskPrice = 50;
constexpr int kGemPrice = 3;

// The box is lifted by half its height, so a block's position is the middle of its base and blocks
// of any height stand on the floor.
void Block(MeshBuilder& mesh, Vec3 size, Color color) { mesh.Box({0, size.y / 2, 0}, size, color); }

Node& AddBlock(Node& parent, std::string name, Vec3 at, Vec3 size, unsigned color) {
    return AddModel(parent, std::move(name), at, Model(Block, size, Color::Hex(color))).node();
}

// A shop with a cook and an upgrade, and a kiosk whose first level has the options. Both have a late upgrade.
class OwnershipTest : public GameTest {
public:
    // Reads shopExp, shopExtraExp and gatesTheShop, so a test has to set them before calling this.
    // The table is put in place before the map is built, as the ownerships take their prices from
    // it.
    void Open() {
        UseTable("Ownerships_Map1",
                 fmt::format("id,cost,exp\nshop1_1,{},{}\ncook1_1,{},2\nshop1_2,{},5\nkiosk1_1,{},7\n", kShopPrice,
                             shopExp, kCookPrice, kUpgradePrice, kKioskPrice));
        Build([this](Node& root) { BuildMap(root); });
        ASSERT_TRUE(RunUntil([] { return OwnershipManager::instance->IsAllOwnershipsIsChecked(); }));
        Run(1);
    }

    // An owned entry pairs an id with the number of its look, counted from one. Everything is
    // saved before Open so that it is loaded the way an earlier session would have left it.
    void OpenWith(int money, int gems, std::initializer_list<std::pair<const char*, int>> owned = {}) {
        SaveManager::SaveCurrency(Money, money);
        SaveManager::SaveCurrency(Gem, gems);
        for (const auto& [id, option] : owned) SaveManager::SaveOwnership(id, option);
        Open();
    }

    // Open builds new nodes and fills the fixture's refs again, so refs that a test copied from
    // the earlier map must not be used after this.
    void QuitAndReturn() {
        Relaunch();
        Open();
    }

    // Steers with the pointer, and lets go on arrival.
    void WalkTo(Vec3 place) {
        // A press would not move the player while movement is blocked, for instance during a
        // camera show.
        ASSERT_TRUE(RunUntil([] { return !PlayerMovement::instance->wasMoveBlocked; }));
        constexpr Vec2 kThumb{270, 200};
        const auto way = [place] {
            const Vec3 gap = place - PlayerMovement::instance->Position();
            return Vec2(gap.x, gap.z);
        };
        Input::Press(kThumb);
        Step();
        // An EXPECT, so that the pointer is released even if the player never arrives. The
        // direction is worked out anew at each poll, since it turns as the player passes obstacles
        // or nears the goal, and half a unit counts as arrival.
        EXPECT_TRUE(RunUntil([&] {
            Input::Move(kThumb + glm::normalize(way()) * 90.0f);
            return glm::length(way()) < 0.5f;
        }));
        Input::Release();
        Step(4);
    }

    // Three seconds on the pad are enough for the prices paid here. If the purse runs dry, the
    // purchase stays open with what was paid so far.
    void PayFor(Ref<OwnershipBase> ownership) {
        WalkTo(ownership->Position());
        Run(3);
    }

    void OpenLatePanel(Ref<OwnershipLateUpgrade> late) {
        WalkTo(late->Position());
        ASSERT_TRUE(RunUntil(ShopLateUpgradePanel::Active, 3));
        Run(0.6);
    }

    // Without an argument the ad is closed just after its reward is due; a shorter time closes it
    // before the reward.
    void WatchAd(double seconds = sdk::AdCard::kRewardAfterSeconds + 0.2) {
        Run(seconds);
        Tap("CloseAd");
        Run(0.5);
    }

    static int Balance(CurrencyType type) {
        return static_cast<int>(CurrencyManager::instance->GetCurrencyValue(type));
    }
    static int Experience() { return SaveManager::LoadProgressExp(ProgressType::Level); }
    // The flags keep the order of the options, so ElementsAre(false, false, true) means that the
    // third look alone is shown.
    static std::vector<bool> LooksShown(Ref<OwnershipWithOptions> station) {
        std::vector<bool> shown;
        for (const ShopOption& option : station->options) shown.push_back(option.connectedObject->IsActiveSelf());
        return shown;
    }

    Ref<OwnershipBase> shop, cook;
    Ref<OwnershipWithOptions> upgrade, kiosk;
    Ref<OwnershipLateUpgrade> lateKiosk, lateShop;
    Ref<Node> counter;
    // Not reset by a return, so a test can see that loading a purchase from the save does not
    // count as buying it again.
    int timesBought = 0;
    bool gatesTheShop = false;
    std::string shopExp = "4";
    int shopExtraExp = 0;

private:
    // The order matters: the interface takes the player's camera target, and the cook, the upgrade
    // and the late upgrades each take an ownership that must exist by then.
    void BuildMap(Node& root) {
        Node& map = root.AddChild("Map", kUp * kGround);
        AddBlock(map, "Floor", -kUp, {60, 1, 70}, 0xF3E3C8).Add<BoxCollider>(Vec3{60, 1, 70}, kUp * 0.5f);
        AddCurrencies(root);
        AddWorld(root).floors.cameraY = {kGround + kShowCameraHeight};
        const Interface ui = AddInterface(root, {.player = AddPlayer(root, kStart).cameraTarget});
        // Two targets: 100 points reach the first level, which the gate waits for, and 200 the
        // last.
        AddEconomy(root, {.levels = {.targetExpList = {100, 200}}});
        root.AddChild("Quests").Add<DailyQuests>();
        AddOwnershipManagers(root, ui);
        AddShopPanel(root, ui);

        counter = AddBlock(map, "Counter", {-3, 0, 5}, {4, 1, 2}, 0xE8A070);
        shop = AddUnlock(map, {.type = OwnershipType::Hamburger, .id = "shop", .pad = {0, 0, 0}}, {counter});
        shop->extraExp = shopExtraExp;
        cook = AddHelperOwnership(
            map, {.type = OwnershipType::HamburgerHelper, .id = "cook", .pad = {3.4f, 0, 0}, .after = {shop}},
            AddBlock(map, "Cook", {-3, 0, 7}, {1, 2, 1}, 0xFFFFFF));
        // The looks stand exactly where the counter does, so the counter handed over at the end
        // has to vanish when one of them is bought.
        upgrade = AddUpgrade(map, *shop, {-3.4f, 0, 0}, Looks(map, counter->LocalPosition()), {counter});
        kiosk = AddOptionsOwnership(map, {.type = OwnershipType::Coat, .id = "kiosk", .pad = {3.4f, 0, -8}}, {},
                                    Looks(map, {3, 0, 5}));
        for (const auto station : {upgrade, kiosk}) station->optionFocusTransform = station->options[0].connectedObject;
        if (gatesTheShop) PutBehindGate(*shop, 1);
        lateKiosk = AddLateUpgrade(map, *kiosk, {-3.4f, 0, -4});
        lateShop = AddLateUpgrade(map, *upgrade, {-3.4f, 0, -8});

        for (const auto ownership : map.GetAllInChildren<OwnershipBase>()) {
            // The cook alone keeps its camera show; for the rest it would block movement and hold
            // up the walks between pads.
            ownership->dontShowWithCamera = ownership != cook;
            ownership->OnOwnershipBought.Add(listener, [this] { ++timesBought; });
        }
    }

    static std::vector<ShopOption> Looks(Node& map, Vec3 at) {
        return ThreeOptions(OwnershipType::Hamburger, AddBlock(map, "Classic", at, {4, 1.2f, 2}, 0xE85050),
                            AddBlock(map, "Modern", at, {4, 1.6f, 2}, 0x50A0E8),
                            AddBlock(map, "Deluxe", at, {4, 2, 2}, 0xFFC830));
    }
};

using testing::ElementsAre;

TEST_F(OwnershipTest, APurchaseIsChargedAndGrantedOnceAndRevealsWhatWaitedForIt) {
    // Once with the exact price and once with some to spare, so that neither an empty purse nor
    // leftover money changes the outcome.
    for (const int spare : {0, 25}) {
        Relaunch();
        Prefs::DeleteAll();
        timesBought = 0;
        OpenWith(kShopPrice + spare, 0);
        EXPECT_FALSE(cook->IsPaymentPointActive());

        PayFor(shop);
        // The player goes on standing on the pad, which must not charge or grant anything more.
        Run(5);
        EXPECT_EQ(Balance(Money), spare);
        EXPECT_EQ(timesBought, 1);
        EXPECT_EQ(Experience(), 4);
        EXPECT_TRUE(counter->IsActiveSelf());
        EXPECT_FALSE(shop->IsPaymentPointActive());
        EXPECT_THAT(OwnershipManager::instance->GetAllHelperOwnerships(), ElementsAre(cook));
        // A purse emptied by a completed purchase must not bring up the offer to complete it.
        EXPECT_FALSE(Shows("Complete Buy"));
    }
    WalkTo(kStart);
    Shot("ownership_next_pads");

    QuitAndReturn();
    EXPECT_TRUE(counter->IsActiveSelf());
    EXPECT_EQ(timesBought, 1);
    EXPECT_EQ(Experience(), 4);
}

// The map's extra experience comes on top of the table's, but not on an ownership that the table gives none.
TEST_F(OwnershipTest, AnOwnershipOfNoExperienceGivesNoneEvenWhereTheMapAddsSome) {
    const struct {
        const char* exp;
        int gained;
    } cases[] = {{"0", 0}, {"1", 4}};
    // The map adds three: a table value of 1 gives 1 + 3 = 4, while 0 stays 0 and does not become
    // 3.
    for (const auto& [exp, gained] : cases) {
        SCOPED_TRACE(exp);
        Relaunch();
        Prefs::DeleteAll();
        timesBought = 0;
        shopExp = exp;
        shopExtraExp = 3;
        OpenWith(kShopPrice, 0);
        PayFor(shop);
        Run(5);
        EXPECT_EQ(timesBought, 1);
        EXPECT_EQ(Balance(Money), 0);
        EXPECT_EQ(Experience(), gained);
    }
}

TEST_F(OwnershipTest, SteppingOffAndQuittingMidwayLosesNothing) {
    constexpr int kWallet = 2000;
    OpenWith(kWallet, 0, {{"shop1_1", 1}});
    // Whatever the moment, the purse and the payment saved for the cook must add up to the 2000 at
    // the start. The purse must also have shrunk, or nothing was paid and the sum would prove
    // little.
    const auto expectAllAccountedFor = [&] {
        EXPECT_FALSE(cook->Owned);
        EXPECT_LT(Balance(Money), kWallet);
        EXPECT_EQ(Balance(Money) + SaveManager::LoadOwnershipPayment("cook1_1"), kWallet);
    };

    // The second visit shows that a payment goes on from its saved part instead of starting
    // afresh.
    for (int visit = 0; visit < 2; ++visit) {
        WalkTo(cook->Position());
        Run(0.8);
        WalkTo(cook->Position() + Vec3(0, 0, -3));
        expectAllAccountedFor();
    }
    WalkTo(cook->Position());
    Run(0.9);
    Shot("ownership_pads");
    // Quits while money is still being counted out, without stepping off first.
    QuitAndReturn();
    expectAllAccountedFor();

    PayFor(cook);
    EXPECT_EQ(Balance(Money), kWallet - kCookPrice);
    EXPECT_EQ(timesBought, 1);
}

TEST_F(OwnershipTest, GemsCompleteAPurchaseOnceAndStopAPaymentThatHasResumed) {
    // 35 is less than the price of 100: it is all paid in, and the empty purse then brings up the
    // gem offer.
    OpenWith(35, 10);
    PayFor(shop);
    EXPECT_EQ(SaveManager::LoadOwnershipPayment("shop1_1"), 35);
    EXPECT_TRUE(Shows("Complete Buy"));
    Shot("ownership_gem_option");

    // New money sets the payment going again while the offer is still on screen, so two ways of
    // paying are open at once.
    CurrencyManager::instance->AddMoney(500);
    Run(0.3);
    ASSERT_TRUE(shop->paymentPoint->IsPaymentOnProgress());
    Tap("CompleteWithGems");
    // Read right after the tap. From here on the resumed payment must take nothing more, and the
    // repeated gem purchase must take no second three gems.
    const int moneyLeft = Balance(Money);
    OwnershipManager::instance->ownershipGemOption->BuyWithGem(true);
    Run(3);

    EXPECT_EQ(Balance(Money), moneyLeft);
    EXPECT_EQ(Balance(Gem), 10 - kGemPrice);
    EXPECT_EQ(timesBought, 1);
}

TEST_F(OwnershipTest, OnlyAnAdWatchedToItsEndCompletesAPurchase) {
    StartKit();
    OpenWith(35, 0);
    PayFor(shop);
    Tap("CompleteWithAd");
    // Closed before the reward is due, so the shop must stay unowned.
    WatchAd(1.5);
    EXPECT_FALSE(shop->Owned);

    Run(3);
    Tap("CompleteWithAd");
    WatchAd();
    EXPECT_EQ(shop->StoredValue(), 1);
}

TEST_F(OwnershipTest, AnOptionIsPreviewedFreelyAndPaidForOnce) {
    StartKit();
    OpenWith(kUpgradePrice, 10, {{"shop1_1", 1}});
    PayFor(upgrade);
    Run(1);
    EXPECT_TRUE(Shows("LEVEL 2"));
    Tap("Option2");
    Run(0.5);
    Shot("ownership_options");
    EXPECT_THAT(LooksShown(upgrade), ElementsAre(false, true, false));
    // A preview changes what is seen but not what is saved, so quitting now would leave the
    // upgrade unbought.
    EXPECT_EQ(upgrade->StoredValue(), 0);

    // The screen turns wide while the panel is open, so the taps below also check that its buttons
    // follow the new size.
    App::Settings().screenWidth = 1280;
    App::Settings().screenHeight = 720;
    Step(2);
    Shot("ownership_options_wide");
    Tap("ChooseWithGems");
    // A second choice straight after the first must neither take more gems nor count as another
    // purchase.
    ShopOptionPanel::Instance->ChooseOption(0, 1);
    EXPECT_TRUE(RunUntil([] { return !CameraManager::instance->IsCameraBusy(); }));
    EXPECT_EQ(Balance(Gem), 10 - kGemPrice);
    EXPECT_EQ(timesBought, 1);

    QuitAndReturn();
    EXPECT_THAT(LooksShown(upgrade), ElementsAre(false, false, true));
    EXPECT_FALSE(counter->IsActiveSelf());
    // The upgrade already has its highest look, so its late upgrade has nothing left to offer and
    // counts as done.
    EXPECT_TRUE(lateShop->IsCompleted());
}

TEST_F(OwnershipTest, TooFewGemsLeadToTheShopAndBackAndQuittingThereKeepsThePurchase) {
    OpenWith(kKioskPrice, 1);
    PayFor(kiosk);
    Tap("ChooseWithGems");
    Run(1);
    // One gem does not cover the three asked, so the choice gives way to the gem shop; closing
    // that brings it back, or the next tap would find no button.
    EXPECT_FALSE(ShopOptionPanel::Active());
    Tap("Close");
    Run(1);
    Tap("ChooseWithGems");
    Run(1);
    ASSERT_FALSE(ShopOptionPanel::Active());

    QuitAndReturn();
    // The money was paid before the look was chosen, so the return grants the first look and
    // leaves the single gem alone.
    EXPECT_THAT(LooksShown(kiosk), ElementsAre(true, false, false));
    EXPECT_EQ(Balance(Gem), 1);
}

// The stars of the first purchase land while the second's look is still being chosen.
TEST_F(OwnershipTest, ExperienceThatLandsDuringAChoiceLeavesTheChosenStationToItsOwnStars) {
    OpenWith(0, 0);
    OwnershipManager::instance->SetOwnershipUnlocked(shop);
    Run(0.3);
    OwnershipManager::instance->SetOwnershipUnlocked(kiosk);
    Run(4);
    ASSERT_TRUE(ShopOptionPanel::Active());
    // The kiosk's 7 points wait for its look; the 4 are the shop's, landed while the panel was
    // open.
    EXPECT_EQ(Experience(), 4);

    Tap("Option1/Choose");
    Run(5);
    // The chosen look adds its own stars to the 7 from the table.
    EXPECT_EQ(Experience(), 4 + 7 + kiosk->options[0].StarMultiplier);
}

TEST_F(OwnershipTest, ALateUpgradeGivesOnlyTheDifferenceAndLetsTheNextOneShow) {
    OpenWith(kKioskPrice, 10, {{"shop1_1", 1}, {"shop1_2", 1}});
    PayFor(kiosk);
    Tap("Option1/Choose");
    Run(5);
    const int experience = Experience();
    const int areasCounted = Prefs::GetInt("QuestProgress4");
    // One late upgrade is offered at a time: while the kiosk's is open, the shop's stays hidden.
    EXPECT_FALSE(lateShop->paymentFill->IsActiveAndEnabled());

    OpenLatePanel(lateKiosk);
    Shot("ownership_late_panel");
    Tap("Close");
    Run(3);
    Shot("ownership_late_pad");
    EXPECT_FALSE(ShopLateUpgradePanel::Active());

    // The panel was closed while the player stood on the pad, so the player steps away and comes
    // back to open it again.
    WalkTo(kStart);
    OpenLatePanel(lateKiosk);
    Tap("UpgradeWithGems");
    Run(6);
    EXPECT_THAT(LooksShown(kiosk), ElementsAre(false, false, true));
    EXPECT_EQ(Balance(Gem), 10 - kGemPrice);
    // Just the two stars by which the third look exceeds the first; the kiosk's 7 points are not
    // given again.
    EXPECT_EQ(Experience(), experience + 2);
    // The place was counted for the quest when it was bought, and an upgrade is not another area.
    EXPECT_EQ(Prefs::GetInt("QuestProgress4"), areasCounted);

    OpenLatePanel(lateShop);
    Tap("UpgradeWithGems");
    // Quits at once after the tap, so the new look must already be saved by then.
    QuitAndReturn();
    EXPECT_THAT(LooksShown(upgrade), ElementsAre(false, false, true));
}

TEST_F(OwnershipTest, AtTheLastLevelALateUpgradePromisesNoStars) {
    // The saved level and 200 points match the second and last target, so the purchase below has
    // no experience left to give.
    SaveManager::SaveProgressLevel(ProgressType::Level, 1);
    SaveManager::SaveProgressExp(ProgressType::Level, 200);
    OpenWith(kKioskPrice, 10);
    PayFor(kiosk);
    Tap("Option1/Choose");
    Run(5);
    ASSERT_TRUE(ProgressManager::instance->IsAllProgressReached(ProgressType::Level));

    OpenLatePanel(lateKiosk);
    Shot("ownership_late_panel_last_level");
    EXPECT_FALSE(ShopLateUpgradePanel::Instance->expParent->IsActiveSelf());
    Tap("UpgradeWithGems");
    Run(6);
    // Without stars to win the upgrade still goes through: it changes the look, costs its three
    // gems and leaves the experience at 200.
    EXPECT_THAT(LooksShown(kiosk), ElementsAre(false, false, true));
    EXPECT_EQ(Balance(Gem), 10 - kGemPrice);
    EXPECT_EQ(Experience(), 200);
}

TEST_F(OwnershipTest, AGatedPadShowsWithItsLevelAndNeverOnceOwned) {
    gatesTheShop = true;
    OpenWith(kShopPrice, 0);
    EXPECT_FALSE(shop->IsPaymentPointActive());
    // 100 points are exactly the first target, which the gate waits for.
    ProgressManager::instance->AddProgress(ProgressType::Level, 100);
    Run(1);
    EXPECT_TRUE(shop->IsPaymentPointActive());

    OwnershipManager::instance->SetOwnershipUnlocked(shop);
    QuitAndReturn();
    // The level stays open after the return, so it has to be the ownership that keeps the pad
    // away.
    EXPECT_FALSE(shop->paymentPoint->IsActiveAndEnabled());
}

TEST_F(OwnershipTest, BuyingTheTriggerArmsTheFirstInterstitial) {
    StartKit();
    OpenWith(kShopPrice, 0);
    OwnershipManager& manager = *OwnershipManager::instance;
    manager.interTriggerOwnershipDelayed = shop;
    // The trigger is set after the map was built, so the manager has to be told to look at it
    // again.
    manager.SetInterOwnership();
    EXPECT_TRUE(manager.FirstInterTriggerPending());
    EXPECT_EQ(Prefs::GetInt("firstInterShown"), 0);

    PayFor(shop);
    EXPECT_FALSE(manager.FirstInterTriggerPending());
    EXPECT_EQ(Prefs::GetInt("firstInterShown"), 1);
}

TEST_F(OwnershipTest, OddSavedValuesFallBackSafely) {
    SaveManager::SaveOwnershipPayment("shop1_1", -40);
    OpenWith(500, 0, {{"kiosk1_1", 99}});
    EXPECT_THAT(LooksShown(kiosk), ElementsAre(false, false, true));
    // A negative payment counts as none, so the full 100 is due and not 140. The kiosk's look 99
    // falls back to the last one there is.
    EXPECT_EQ(shop->paymentPoint->needMoneyProp(), kShopPrice);
    PayFor(shop);
    EXPECT_EQ(Balance(Money), 500 - kShopPrice);

    // A saved payment far above the price is dropped as well: the cook must cost its full 1200
    // instead of being free or needing less than nothing.
    SaveManager::SaveOwnershipPayment("cook1_1", 2'000'000'000);
    QuitAndReturn();
    EXPECT_EQ(cook->paymentPoint->needMoneyProp(), kCookPrice);
}

TEST_F(OwnershipTest, TheMoneyBagFollowsTheHighestPriceOnShow) {
    Open();
    // The amounts are whole hundreds, never under 100 here, and the step from 1200 to 1300 lies
    // between prices of 1225 and 1226. At 20 the kiosk's 50 is the highest price on show.
    for (const auto& [cost, bag] : {std::pair{20, 100}, {149, 200}, {1225, 1200}, {1226, 1300}}) {
        shop->paymentPoint->cost = static_cast<float>(cost);
        EXPECT_EQ(OwnershipManager::instance->GetMoneyBagValue(false), bag);
    }
    shop->DisablePaymentPoint();
    // With the shop's pad gone, one call still gives the highest amount reached so far, while the
    // other falls back to what the kiosk's price of 50 gives.
    EXPECT_EQ(OwnershipManager::instance->GetMoneyBagValue(true), 1300);
    EXPECT_EQ(OwnershipManager::instance->GetMoneyBagValue(false), 100);
}

TEST_F(OwnershipTest, RemotePricesReplaceTheTableUnlessMalformed) {
    ServeRemote("ownership_prices_map1", R"({"shop1_1": 7})");
    // A list instead of an object, a fraction, a negative price and a missing brace. They go to
    // the maps numbered 2 to 5, as the number is raised before it is used.
    const char* malformed[] = {"[1]", R"({"a": 1, "b": 1.5})", R"({"a": 1, "b": -5})", R"({"a": 1)"};
    for (int map = 1; const char* text : malformed) ServeRemote(fmt::format("ownership_prices_map{}", ++map), text);
    StartKit();
    const auto prices = Spawn<OwnershipPriceConfig>();
    // Remote prices have not arrived until a frame has run, so a lookup must cope with having
    // none.
    EXPECT_FALSE(prices->TryGetPrice(0, "shop1_1"));
    Step();

    Open();
    EXPECT_EQ(shop->GetOwnershipCost(), 7);
    // A remote table that leaves out an id does not remove it: the kiosk keeps the price from the
    // local table.
    EXPECT_EQ(kiosk->GetOwnershipCost(), kKioskPrice);
    EXPECT_EQ(CountLogged("Failed to parse"), 4);
    // Maps count from 0 here and from 1 in the remote names. One bad entry throws out its whole
    // table, so even the valid price of "a" beside it must not be found.
    for (int map = 1; map < 7; ++map) EXPECT_FALSE(prices->TryGetPrice(map, "a"));
}

TEST_F(OwnershipTest, ADoorOpensWithItsPurchaseAndALowerLevelHidesUnderAHigherOne) {
    OpenWith(kShopPrice, 0);
    Ref<OwnershipOpenedDoor> door;
    Build([&](Node& root) {
        door = root.AddChild("Door", {20, 0, 0}).Add<OwnershipOpenedDoor>();
        door->ownershipToAffected = shop;
        door->colliderToDisable = door->node().Add<BoxCollider>();
        door->boneObject = door->node().AddChild("Open");
        door->boneObject->SetActive(false);
        // The counter counts as the upper level here; as the shop's purchase shows it, the opened
        // door has to disappear beneath it.
        door->boneObject->Add<UpperLevelObjectsChecker>().upperLevelObjects = {counter};
    });
    WalkTo(shop->Position());
    // Waits for the very moment of the purchase instead of a fixed time, because the open door is
    // visible only until the checker hides it.
    ASSERT_TRUE(RunUntil([&] { return shop->Owned; }));
    EXPECT_FALSE(door->colliderToDisable->IsEnabled());
    EXPECT_TRUE(door->boneObject->IsActiveSelf());
    Run(0.3);
    EXPECT_FALSE(door->boneObject->IsActiveSelf());
    EXPECT_THAT(OwnershipOpenFinder::Find("Counter", "Map"), ElementsAre(shop));
}

TEST_F(OwnershipTest, EveryTypeHasAnIconAndALabel) {
    // Relies on the types being numbered from 0 without gaps. A type numbered past Necklace3Area
    // falls outside the loop and would go unchecked.
    for (int value = 0; value <= static_cast<int>(OwnershipType::Necklace3Area); ++value) {
        const auto look = PadLooks().find(static_cast<OwnershipType>(value));
        ASSERT_NE(look, PadLooks().end()) << value;
        const DefaultData& data = *look->second.defaultData;
        // The label has to start with a capital and go on with letters, spaces, hyphens or
        // ampersands, so an empty text or a raw key with digits or underscores fails.
        EXPECT_THAT(LocalizationManager::GetLocalizedString(data.key), testing::MatchesRegex("[A-Z][-A-Za-z &]+"));
    }
}

}  // namespace
}  // namespace mall

/*
 * Plays the whole interface as a player would: taps, sums on their way to the counters, popups,
 * toasts, the review prompt and the opening comic. All the tests but the one for the saved sum
 * build their map through Open, several of them with a callback that adds panels of their own,
 * then move time with Run or Step before they look. Much of what is checked therefore depends on
 * when: the same value is read before and after a flight, a fade or a delay, so changing a
 * duration in the interface can call for new waits here. Relaunch stands between two sessions
 * where a test asks what was saved.
 */
#include "content/panels/kit/buttons.h"
#include "content/prefabs/offers/deals.h"
#include "engine/graphics/camera.h"
#include "engine/storage/prefs.h"
#include "interface_test.h"
#include "offers/in_app_purchase_panel.h"
#include "support/engine/shot.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/effects/switches.h"
#include "ui/hud/currency_ui.h"
#include "ui/hud/readouts.h"
#include "ui/hud/reward_flyer.h"
#include "ui/hud/ui_element_mover.h"
#include "ui/notice_toast.h"
#include "ui/store_review_manager.h"
#include "world/floors/floor_detector.h"

namespace mall {
namespace {

using enum CurrencyType;
using HudTest = InterfaceTest;
using testing::ElementsAre;

// Writes the settings and nothing else, so a test that resizes an open interface lets frames pass
// before it looks. The comic test resizes before Open, so that the interface is built at that size
// from the start.
void Resize(int width, int height) {
    App::Settings().screenWidth = width;
    App::Settings().screenHeight = height;
}

// The bursts overlap on purpose: money starts at 0 s and tokens at 0.5 s, so each must keep its
// own sum and its own landing time.
TEST_F(HudTest, OverlappingBurstsEachCreditOnceAsTheyLandAndPrepaidOnesAtOnce) {
    Open();
    const Ref<Node> air = ui.hub->uiElementMover->uiElementMoverParent;
    ui.hub->GiveFlyMoney(1234);
    ui.hub->GiveFlyMoney(0);
    EXPECT_EQ(air->ChildCount(), 15);
    Run(0.5);
    ui.hub->GiveFlyToken(3);
    // With the last argument true the gems are held at once, while the money and tokens still in
    // the air read 0. Nothing may be left waiting to be written by then either.
    ui.hub->GiveFlyGem(50, {}, true);
    EXPECT_FALSE(Prefs::HasPendingWrites());
    EXPECT_THAT((std::array{Held(Money), Held(Gem), Held(Token)}), ElementsAre(0, 50, 0));
    Run(0.25);
    Shot("bursts");

    // Now 1.1 s after the money was given and 0.6 s after the tokens: the first sum has landed
    // whole and the second not at all.
    Run(0.35);
    EXPECT_THAT((std::array{Held(Money), Held(Gem), Held(Token)}), ElementsAre(1234, 50, 0));
    Run(1);
    EXPECT_THAT((std::array{Held(Money), Held(Gem), Held(Token)}), ElementsAre(1234, 50, 3));
    EXPECT_EQ(air->ChildCount(), 0);
    EXPECT_TRUE(Shows("1.2K"));
}

// The map's one level asks for 1000, so 450 stars must read "450/1000" and leave the level
// unfinished.
TEST_F(HudTest, StarsFillTheLevelBarAndTheHeaderCatchesUpAfterBeingHidden) {
    Open();
    const Ref<UIProgress> bar = Scene::Find<UIProgress>();
    ui.hub->ProgressAdding(450);
    Run(1.4);
    // The bar fills in two stages. At 1.4 s the action image is already past 0.4 while the main
    // fill has not moved; a second later the main fill has caught up. Its end value is above the
    // plain share of 450 / 1000 = 0.45, so don't expect fillAmount to equal the ratio.
    EXPECT_GT(bar->progressFillActionImage->fillAmount, 0.4f);
    EXPECT_EQ(bar->progressFillImage->fillAmount, 0);
    Run(1);
    EXPECT_FLOAT_EQ(bar->progressFillImage->fillAmount, 0.5325f);
    EXPECT_TRUE(Shows("450/1000") && Shows("Sunny Plaza"));

    // Both values change while the header is off, and the experience is written straight into the
    // data with no call to the bar. The header has to read them afresh when it returns; 1000 of
    // 1000 on the last level reads "MAX!".
    ui.popups->HideHeader();
    UIManager::CreditNow(Money, 77);
    ProgressManager::instance->GetProgressDataWithType(ProgressType::Level).progressCurrentExperience = 1000;
    ui.popups->SetHeader(true);
    Run(1);
    EXPECT_TRUE(Shows("77") && Shows("MAX!"));
}

// Viewport coordinates run from 0 to 1 whatever the window size, so one pair of limits serves tall
// and wide windows alike: the feet at 0.5 across, the figure between 0.06 and 0.12 of the height.
TEST_F(HudTest, ThePlayerStaysCentredAndAboutATenthOfTheScreenHighInAnyWindow) {
    Open([this](Node&) {
        prefabs::AddHudButton(*ui.leftColumn, "Quests", panels::icons::kQuests, PopupType::DailyQuest);
        prefabs::AddHudButton(*ui.leftColumn, "Daily", panels::icons::kGift, PopupType::DailyLoginRewards);
        prefabs::AddHudButton(*ui.rightColumn, "Shop", panels::icons::kShop, PopupType::InAppPurchase);
    });
    ui.hub->GiveFlyMoney(128400);
    ui.hub->GiveFlyGem(250);
    ui.hub->ProgressAdding(450);
    // Away from the origin, so that a camera which failed to follow the player would miss the
    // centre.
    player->SetPosition({5, 0, 3});
    for (const auto& [width, height] : {std::pair{540, 960}, {1280, 720}, {420, 960}}) {
        Resize(width, height);
        Run(2.5);
        // The width alone names the picture, so each window in the list needs a width of its own.
        Shot(fmt::format("hud_{}", width));
        const Vec3 feet = Camera::Main()->WorldToViewportPoint(player->Position());
        const Vec3 top =
            Camera::Main()->WorldToViewportPoint(player->Position() + Vec3(0, models::kPersonHeight, 0.3f));
        EXPECT_NEAR(feet.x, 0.5f, 0.01f);
        EXPECT_NEAR(top.y - feet.y, 0.09f, 0.03f);
    }
}

TEST_F(HudTest, ASpendButtonReportsOncePerTapAndSendsThePoorToTheShop) {
    Ref<CurrencySpendButton> buy;
    Open([&](Node&) {
        buy = prefabs::AddSpendButton(*ui.overlay, "Buy", Gem, 100);
        prefabs::AddShopPanel(Scene::Root(), ui);
    });
    // What the button wears, as of the next frame.
    const auto face = [&] {
        // The colour is read after a frame has passed, so a check through face() also moves the
        // game on by one step.
        Step();
        return buy->node().Get<panels::FatButton>()->slab.face->color;
    };
    std::vector<bool> reports;
    buy->OnButtonClicked.Add(listener, [&](bool canPay) { reports.push_back(canPay); });
    EXPECT_EQ(buy->currencyValue->color, UIColorData().negativeRedTextColor);
    EXPECT_EQ(face(), panels::tones::kShort.face) << "a price out of reach shows on the whole button";
    // 99 + 1 = 100 walks up to the price exactly: a balance equal to the price is enough, one less
    // is not.
    UIManager::CreditNow(Gem, 99);
    EXPECT_EQ(face(), panels::tones::kShort.face) << "one gem short";

    UIManager::CreditNow(Gem, 1);
    EXPECT_EQ(buy->currencyValue->color, kWhite);
    EXPECT_EQ(face(), panels::tones::kGem.face) << "as soon as the gems are there";
    // Two taps in a row give one report. The list checked at the end holds a single true for both,
    // and the false comes from the third tap, made after a wait of 0.6 s.
    Tap("Buy");
    Tap("Buy");
    EXPECT_TRUE(IsPlaying(SoundTypes::Button_Click));
    EXPECT_TRUE(ui.popups->popupOrderList.empty());

    // The price rises from 100 to 101 while the button is inactive, so its look has to be brought
    // up to date when it comes back. No more than 100 gems were ever credited, which leaves the
    // new price out of reach.
    ui.overlay->SetActive(false);
    Run(0.6);
    buy->SetButton(101);
    ui.overlay->SetActive(true);
    EXPECT_EQ(face(), panels::tones::kShort.face) << "a dearer price set while hidden";
    Shot("spend_button");
    // A tap that cannot pay still reports, with false, and also orders the shop, set to scroll to
    // the cash offers.
    Tap("Buy");
    EXPECT_THAT(reports, ElementsAre(true, false));
    EXPECT_TRUE(ui.hub->inAppPurchasePanel->scrollToCashOffers());
    EXPECT_TRUE(ui.popups->IsOrderedPopupPriorityHigher(Priority::Urgent));
}

TEST_F(HudTest, TheCoverLiftsAndTheSettingsSwitchesAreRemembered) {
    bool restored = false;
    // The interface asks this function whether the map is ready, and it reads the local by
    // reference. Flipping the flag later is what lets the cover go; until then the tap on Settings
    // throws, as the button is out of reach.
    Open([](Node&) {}, {.isMapRestored = [&] { return restored; }});
    Shot("cover");
    EXPECT_ANY_THROW(Tap("Settings"));
    restored = true;
    Step(4);

    Tap("Settings");
    Run(1.2);
    Tap("Music");
    Shot("settings");
    Resize(1280, 720);
    Step(2);
    Shot("settings_wide");
    EXPECT_TRUE(Shows("OFF") && Shows("v1.0.0"));

    // Settings are read again after the relaunch. Only the music was switched, so sound must still
    // be on, which shows that the two are stored apart.
    Relaunch();
    EXPECT_FALSE(GameSettings::instance->IsMusicActive());
    EXPECT_TRUE(GameSettings::instance->IsSoundActive());
}

TEST_F(HudTest, ARewardsCallbackRunsExactlyOnceHoweverTheScreenCloses) {
    Ref<MapUIManager> flyer;
    Open([&](Node& root) {
        Node& screen = panels::AddCanvas(root, "Islands").node();
        flyer = screen.Add<MapUIManager>();
        // One node serves as canvas and as both holders, so its child count is the label plus
        // whatever is flying.
        flyer->MainCanvas = flyer->MoneyHolder = flyer->GemHolder = screen;
        flyer->mainCanvasRect = RectTransform::Of(screen);
        flyer->currencyElements = {{panels::AddLabel(screen, "Gems", "", panels::Sized(99, 30)), Gem}};
    });
    const int listeners = CurrencyManager::instance->OnCurrencyUpdated.Count();
    int paid = 0;
    // The callback closes the very screen that is calling it. Closing also has to settle rewards
    // still in the air, and this one must not be paid a second time by that route.
    flyer->EarnGem(10, {}, [&] {
        ++paid;
        flyer->node().SetActive(false);
    });
    EXPECT_EQ(flyer->node().ChildCount(), 1 + 5);
    Run(3);
    EXPECT_EQ(paid, 1);

    // The label reads 12 and not 22: EarnGem flies its pieces and runs the callback, but adds
    // nothing to the balance itself. The listener count shows that switching the screen off and on
    // leaves no extra subscription.
    UIManager::CreditNow(Gem, 12);
    flyer->node().SetActive(true);
    EXPECT_EQ(flyer->currencyElements[0].text->text, "12");
    EXPECT_EQ(CurrencyManager::instance->OnCurrencyUpdated.Count(), listeners);

    // Three calls raise paid from 1 to 3 only, as an amount of zero brings no callback. Disabling
    // the component in mid-flight clears the pieces, leaving just the label, yet both real rewards
    // are still paid.
    for (const int value : {3, 0, 3}) flyer->EarnMoney(value, {}, [&] { ++paid; });
    Run(0.3);
    flyer->SetEnabled(false);
    EXPECT_EQ(flyer->node().ChildCount(), 1);
    Run(3);
    EXPECT_EQ(paid, 3);
}

TEST_F(HudTest, AnEscalatorStandsAsideForWhatTheCameraLooksAtBehindIt) {
    Ref<Node> model;
    Open([&](Node& root) {
        auto& floors = root.AddChild("Floors").Add<FloorDetector>();
        floors.floorHeights = {3};
        floors.cameraY = {12, 16};
        floors.playerTransform = player;
        auto& escalator = root.AddChild("Escalator").Add<EscalatorVisualize>();
        escalator.playerTransform = player;
        escalator.limitZ = 4;
        escalator.visualizeObject = model = escalator.node().AddChild("Model");
    });
    const Ref<Node> sign = Scene::Root().AddChild("Sign", {0, 0, 8});
    // The limit is z 4 and the upper floor begins at height 3. On the ground the model shows at z
    // 2 and hides at z 6; from height 4 it shows at z 6 too, since the player is then upstairs.
    for (const auto& [feet, shown] : {std::pair{Vec3(0, 0, 2), true}, {{0, 0, 6}, false}, {{0, 4, 6}, true}}) {
        player->SetPosition(feet);
        Step(2);
        EXPECT_EQ(model->IsActiveSelf(), shown) << feet.y << ' ' << feet.z;
    }

    // The player now stands where the model would show, so it is the camera's target that decides:
    // the sign at z 8 on the ground hides it, and the same sign raised to height 4 brings it back.
    player->SetPosition({0, 4, 0});
    CameraManager::instance->SetShowTarget({.target = sign, .waitTime = 3});
    Step(2);
    EXPECT_FALSE(model->IsActiveSelf());
    sign->SetPosition({0, 4, 8});
    Step();
    EXPECT_TRUE(model->IsActiveSelf());
}

TEST_F(HudTest, HoldingAFairSumIsRecordedForGood) {
    const Ref<MoneyUIUpdater> counter = Spawn<MoneyUIUpdater>();
    // The rows build on each other: 250 is the first sum that counts, and the last row drops to 0
    // to check that the record is not taken back.
    for (const auto& [held, recorded] : {std::pair{249, 0}, {250, 1}, {0, 1}}) {
        counter->UpdateCurrency(held);
        EXPECT_EQ(Prefs::GetInt("moneyTutorial"), recorded);
    }
}

TEST_F(HudTest, ACountdownEndsOnZero) {
    Ref<CountdownTimerUI> timer;
    Open([&](Node&) {
        const auto bar = panels::AddProgressBar(*ui.overlay, "Timer", panels::Sized(200, 30));
        timer = bar.root.Add<CountdownTimerUI>();
        timer->fill = bar.fill;
        timer->text = bar.label;
    });
    timer->StartTimer(75);
    // Ticks are made by hand, each taking one second off: 75 becomes 74, shown as 01:14.
    timer->Tick();
    EXPECT_EQ(timer->text->text, "01:14");
    while (!timer->IsExpired()) timer->Tick();
    EXPECT_EQ(timer->text->text, "00:00");
    EXPECT_EQ(timer->fill->fillAmount, 0);
}

TEST_F(HudTest, AToastComesAndGoesWhileTimeIsStoppedAndFallsBackToItsOwnWords) {
    Open();
    // With the scale at 0 no game time passes, so the toast has to come and go on unscaled time.
    Time::SetScale(0);
    EXPECT_FALSE(NoticeToast::CheckRewardedReady());
    Run(1.5);
    Shot("toast");
    EXPECT_TRUE(Shows("No video available right now"));

    // The key has no text of its own, so the second argument is shown. The toast is up at 1.5 s
    // and gone by 2.2 s.
    NoticeToast::Show("no_such_key", "Plain words");
    Run(1.5);
    EXPECT_TRUE(Shows("Plain words"));
    Run(0.7);
    EXPECT_FALSE(Shows("Plain words"));
}

TEST_F(HudTest, TheReviewPromptIsLaunchedASecondAfterItIsAskedFor) {
    Open();
    StoreReviewManager::RequestStoreReview();
    // At 0.9 s not even the request has been sent; by 1.9 s it has been answered and the prompt
    // launched.
    Run(0.9);
    EXPECT_TRUE(Sent("review", "request").empty());
    Run(1);
    EXPECT_EQ(Sent("review", "launch").size(), 1U);
}

TEST_F(HudTest, AReviewThatCannotBeHadIsLoggedAndNotLaunched) {
    // The failure is scripted before the request, which must then end in a log line without ever
    // reaching the launch.
    Script("review.request.failure", "PlayStoreNotFound");
    Open();
    StoreReviewManager::RequestStoreReview();
    Run(2);
    EXPECT_THAT(Complaints(), testing::Contains("PlayStoreNotFound"));
    EXPECT_TRUE(Sent("review", "launch").empty());
}

TEST_F(HudTest, TheComicPlaysPageByPageAndOnlyOnce) {
    Open([](Node&) {}, {.intro = true});
    for (const std::string_view lastWords : {"All aboard!", "Open the doors!"}) {
        ASSERT_TRUE(RunUntil([&] { return Shows("Tap to continue"); }));
        EXPECT_TRUE(Shows(lastWords));
        // The first letter names the picture, A and O here, so pages whose last words begin alike
        // would share a name.
        Shot(fmt::format("comic_{}", lastWords.front()));
        Tap("Continue");
    }
    Run(0.7);
    EXPECT_FALSE(ui.intro->IsActiveSelf());

    // Whether the comic was seen outlives the session: asked for again after a relaunch, it stays
    // off.
    Relaunch();
    Open([](Node&) {}, {.intro = true});
    EXPECT_FALSE(ui.intro->IsActiveSelf());
}

TEST_F(HudTest, SkippingEndsTheComicOnItsLastPicture) {
    Resize(1280, 720);
    Open([](Node&) {}, {.intro = true});
    Run(4);
    Shot("comic_wide");
    Tap("Skip");
    // Skipping jumps to the last page and takes the earlier captions away, then the comic closes
    // with no further tap.
    EXPECT_TRUE(Shows("Open the doors!"));
    EXPECT_FALSE(Shows("Monday") || Shows("better days"));
    Run(0.7);
    EXPECT_FALSE(ui.intro->IsActiveSelf());
}

}  // namespace
}  // namespace mall

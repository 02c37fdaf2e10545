/*
 * Builds the panel for one island: an entry page with the star, the earnings and the upgrades, and
 * a second page that offers prestige. AddIslandPanel first makes the MapUIManager and the
 * IslandPanel, then lets the helpers fill in their fields, so the helpers count on the panel's
 * links being set. Most texts start empty and are there for the components to write. Where a spot
 * has two states, such as an offer and its locked form, both are built in the same place and
 * handed over as separate objects.
 */
#include "content/panels/island_panel.h"

#include "content/panels/kit/panel.h"
#include "economy/islands/island_earning.h"
#include "economy/islands/island_panel.h"
#include "economy/islands/map_scene_for_game_scene.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/hud/reward_flyer.h"

namespace mall::panels {
namespace {

// Two halves with a gap of 12 between them fill the body's width exactly.
constexpr float kHalfWidth = (kBodyWidth - 12) / 2;
constexpr Vec2 kCardSize{kHalfWidth, 150};

Panel AddPage(Node& root, std::string name, const PanelLook& look) {
    const Panel page = AddPanel(root, std::move(name), look);
    // AddIslandPanel puts one backdrop behind both pages, so the page's own is made clear;
    // otherwise the darkness would add up.
    page.backdrop.color = kClear;
    page.root.SetActive(false);
    return page;
}

Text& AddHeading(Node& parent, std::string name, std::string text, const Placement& at, TextStyle style = {20}) {
    Text& heading = AddCaption(parent, std::move(name), std::move(text), at, style);
    heading.bold = true;
    return heading;
}

void ShowIslandsMoney(Image& icon) { icon.node().Add<MapMoneySpriteDecorator>().imageRef = icon; }

void AddCounters(IslandPanel& panel) {
    Node& row = AddRow(panel.node(), "Currencies", 16, Placement::At(anchor::kTop, {0, -22}, {440, 42}));
    const Amount money = AddPill(row, "Money", icons::kMoney, "", Sized(150, 42));
    const Amount gems = AddPill(row, "Gems", icons::kGem, "", Sized(120, 42));
    ShowIslandsMoney(money.icon);
    panel.currencyHeader = row;
    panel.moneyText = money.label;
    panel.diamondText = gems.label;
    panel.tokenText = AddPill(row, "Tokens", icons::kCoin, "", Sized(120, 42)).label;
    // Needs panel.mapUIManager to be set, which is why AddIslandPanel does so before it calls
    // this. Only money and gems have a holder here, as the manager is given flying icons for those
    // two alone.
    panel.mapUIManager->MoneyHolder = money.icon.node();
    panel.mapUIManager->GemHolder = gems.icon.node();
}

void UpgradeCard(Node& node) {
    RectTransform::Of(node).Place(Placement::Centered(kCardSize));
    Node& tile = AddTile(node, "Tile", Placement::Fill());
    auto& card = node.Add<IslandUpgradeElement>();
    card.fading = node.Add<CanvasGroup>();
    card.rectXOffset = -40;
    card.upgradeText = AddHeading(tile, "Title", "", Placement::At(anchor::kTop, {0, -8}, {kHalfWidth - 20, 28}), {19});
    card.offlineIncomeValueText =
        AddAmount(tile, "Gain", icons::kMoney, "", Placement::At(anchor::kTop, {0, -38}, {170, 36})).label;

    // Both buttons made with this get the same place and the same click handler. The second covers
    // the first while both are active, so the card keeps a reference to each. Both labels go into
    // currencyTexts, so that the price can be written on either.
    const auto addPrice = [&](std::string name, const Tone& tone) -> FatButton& {
        const Placement at = Placement::At(anchor::kBottom, {0, 14}, {150, 54});
        FatButton& button =
            AddButton(tile, std::move(name), {.text = "0", .icon = icons::kGem, .tone = tone, .at = at});
        button.onClick.Add(card, &IslandUpgradeElement::DiamondButtonClicked);
        card.currencyTexts.push_back(button.label);
        return button;
    };
    card.diamondButton = addPrice("UpgradeForGems", tones::kGem);
    // While the gems are short it wears the short look under a pink price, as every other price does; a press then
    // leaves for the shop.
    FatButton& getGems = addPrice("GetGems", tones::kGem);
    auto& shortPrice = getGems.node().Add<CurrencySpendButton>();
    shortPrice.currencyValue = getGems.label;
    shortPrice.currencyType = card.currencyType;
    // FatButton::LateUpdate asks this every frame through ShownTone, so the look follows the
    // player's gems without any event. The reference is captured by value because the function
    // outlives this call.
    getGems.affords = [spend = Ref(&shortPrice)] { return spend->isSpendActive; };
    card.shortPrice = shortPrice;
    card.diamondButtonInactive = getGems;
}

void AddTakings(Node& tile, IslandEarning& earning) {
    AddIcon(tile, "Bag", icons::kMoneyBag, Placement::At(anchor::kTopLeft, {14, -12}, {72, 72}));
    AddHeading(tile, "Heading", "EARNINGS", Placement::At(anchor::kTopLeft, {96, -12}, {150, 26}),
               {19, anchor::kLeft, colors::kSoftInk});
    earning.earningPerHourText = AddHeading(tile, "Rate", "", Placement::At(anchor::kTopRight, {-18, -12}, {150, 26}),
                                            {22, anchor::kRight, tones::kBuy.edge});

    Node& well =
        AddPlate(tile, "Well", colors::kTrack, kFullyRound, Placement::At(anchor::kTopRight, {-16, -42}, {312, 40}))
            .node();
    // The amount ends and the cap begins at the same point: in a well of 312 a right inset of 150
    // and a left inset of 162 meet at 162. With the amount aligned right and the cap left, they
    // stay side by side as the numbers grow.
    earning.moneyText = AddLabel(well, "Value", "", Placement::Fill({10, 2, 150, 2}), {26, anchor::kRight});
    earning.maxMoneyText = AddLabel(well, "Cap", "", Placement::Fill({162, 2, 10, 2}), {26, anchor::kLeft});
}

void AddClaimButtons(Node& tile, IslandEarning& earning) {
    const Placement foot = Placement::At(anchor::kBottom, {0, 16}, {kBodyWidth - 28, 62});
    // Two of these and the row's gap of 12 add up to the width of the foot, kBodyWidth - 28.
    const Placement half = Sized(kHalfWidth - 14, 62);
    Node& row = AddRow(tile, "Claims", 12, foot);
    AddButton(row, "CollectForAd", {.text = "Collect", .icon = icons::kAd, .tone = tones::kAd, .at = half})
        .onClick.Add(earning, &IslandEarning::OnClaimWithRewardedClick);
    // The printed price and neededValue below come from the same constant, so what the button says
    // and what it checks cannot drift apart.
    const std::string price = std::to_string(IslandEarning::RequiredCurrency);
    FatButton& forGems =
        AddButton(row, "CollectForGems", {.text = price, .icon = icons::kGem, .tone = tones::kGem, .at = half});
    forGems.onClick.Add(earning, &IslandEarning::OnClaimWithCurrency);
    // Its price turns pink and the button takes the short look while the gems are short, as every other price does. It
    // is given no button to listen to: a press the player cannot pay for is the earnings' own, which leave the islands
    // for the shop.
    auto& spend = forGems.node().Add<CurrencySpendButton>();
    spend.currencyValue = forGems.label;
    spend.currencyType = earning.currencyType;
    spend.neededValue = IslandEarning::RequiredCurrency;
    forGems.affords = [spend = Ref(&spend)] { return spend->isSpendActive; };

    // The row of buttons and the caption share the foot of the tile. They go into separate lists
    // so that one can be shown in place of the other.
    earning.buttonClaimObjects = {row};
    earning.buttonLockObjects = {AddCaption(tile, "Here", "You are here: pick the money up in your mall.", foot,
                                            {.size = 20, .ink = colors::kSoftInk})
                                     .node()};
}

void AddEarnings(Node& body, IslandPanel& panel) {
    // The height is the takings tile of 172, a gap of 14 and one row of cards. The tile hangs from
    // the top and the shelf stands on the bottom, so the gap is whatever lies between them.
    Node& section = AddBox(body, "Earnings", Sized(kBodyWidth, 172 + 14 + kCardSize.y));
    auto& earning = section.Add<IslandEarning>();
    earning.islandPanel = panel;

    Node& tile = AddTile(section, "Takings", Placement::At(anchor::kTop, {}, {kBodyWidth, 172}));
    AddTakings(tile, earning);
    AddClaimButtons(tile, earning);

    // A slot shows its trophy once there is nothing left to buy.
    Node& shelf = AddBox(section, "Upgrades", Placement::At(anchor::kBottom, {}, {kBodyWidth, kCardSize.y}));
    // The middle of the right half, measured from the middle of the shelf. In a body of 512, a
    // half is 250 and this gives 131, so that half starts 6 right of the middle and the left one
    // ends 6 left of it.
    const Vec2 rightSlot{(kBodyWidth - kHalfWidth) / 2, 0};
    for (const Vec2& slot : {-rightSlot, rightSlot}) {
        // The hollow is 4 smaller than a card each way, so a card in the slot hides it completely,
        // trophy and all.
        Node& hollow = AddPlate(shelf, "Slot", colors::kWell, 22, Placement::Centered(kCardSize - 4.0f, slot)).node();
        AddIcon(hollow, "Trophy", icons::kTrophy, Sized(64, 64), kWhite.WithAlpha(0.4f));
    }
    earning.IslandElementParent = shelf;
    // These are the same two places as the hollows', left one first. Should they differ, cards
    // would no longer cover their slots.
    earning.upgradeElementPoses = {-rightSlot, rightSlot};
    // The template is a child of the shelf like the hollows, but added after them. It is switched
    // off once built, as it serves as a model and not as a card of its own.
    earning.cardTemplate = shelf.AddChild("Upgrade", UpgradeCard);
    earning.cardTemplate->SetActive(false);
}

void AddPrestigeRow(Node& body, IslandPanel& panel) {
    Node& row = AddBox(body, "Progress", Sized(kBodyWidth, 72));
    Node& star = AddIcon(row, "Star", icons::kStar, Placement::At(anchor::kLeft, {}, {76, 76})).node();
    panel.islandLevelText = AddLabel(star, "Level", "", Placement::Centered({44, 36}, {0, -3}),
                                     {.size = 30, .ink = tones::kReward.outline});

    // The star's 76 and a gap of 12 are taken off the body's width. The offer and its locked form
    // both use this place, and the panel gets each as its own object to switch between.
    const Placement rest = Placement::At(anchor::kRight, {}, {kBodyWidth - 88, 68});
    FatButton& offer =
        AddButton(row, "Prestige", {.text = "Prestige", .icon = icons::kCrown, .tone = tones::kPlain, .at = rest});
    offer.onClick.Add(panel, &IslandPanel::PrestigeUpgradeButtonClicked);
    panel.prestigeObject = offer.node();

    Node& locked = AddPlate(row, "NotYet", colors::kWell, 20, rest).node();
    AddIcon(locked, "Crown", icons::kCrown, Placement::At(anchor::kLeft, {12, 2}, {44, 44}));
    // The title and the level line have mirrored insets of 34 and 8, so in a plate 68 high each
    // gets a strip of 26 and they do not overlap.
    AddHeading(locked, "Title", "PRESTIGE", Placement::Fill({66, 34, 10, 8}), {20, anchor::kLeft});
    panel.cannotPrestigeLevelTxt =
        AddCaption(locked, "Level", "", Placement::Fill({66, 8, 10, 34}), {18, anchor::kLeft, colors::kSoftInk});
    panel.cannotPrestigeObject = locked;
}

// Returns its close button.
Node& AddEntryPage(IslandPanel& panel) {
    const Panel page = AddPage(panel.node(), "Entry", {.tone = tones::kAd});
    panel.enterIslandPanel = page.root;
    panel.islandNameText = page.title;
    // Closing switches off the whole panel, backdrop and counters included, and not just this
    // page.
    page.close->onClick.Add(panel, [&panel] { panel.node().SetActive(false); });

    AddPrestigeRow(page.body, panel);
    AddEarnings(page.body, panel);
    AddButton(page.body, "Enter", {.text = "Enter", .tone = tones::kPlain, .at = Sized(260, 76)})
        .onClick.Add(panel, [&panel] { panel.LoadGame(false); });
    return page.close->node();
}

void AddPrestigePage(IslandPanel& panel) {
    // This page has no close button; the player answers with one of the two choices at its foot,
    // which the panel handles.
    const Panel page =
        AddPage(panel.node(), "PrestigeOffer", {.title = "PRESTIGE", .tone = tones::kReward, .closable = false});
    panel.prestigeUpgradePanel = page.root;

    AddShowcase(page.body, "Crown", icons::kCrown, Sized(kBodyWidth, 160));
    panel.islandName3Text = AddHeading(page.body, "Island", "", Sized(kBodyWidth, 40), {32});
    const ProgressBar bar = AddProgressBar(page.body, "Crowns", Sized(300, 26), tones::kReward);
    // The marks are anchored at shares of the bar: 100, 200 and 300 along a width of 300, so the
    // last sits on the very end. The f suffix keeps the division out of whole numbers, where 1 / 3
    // would be 0.
    for (const float share : {1 / 3.0f, 2 / 3.0f, 1.0f}) {
        AddIcon(bar.root, "Mark", icons::kCrown, Placement::Around({share, 0.5f}, {0, 3}, {38, 38}));
    }
    panel.barFill = bar.fill;
    AddCaption(page.body, "Terms",
               "Build this mall again from the start, at higher prices, and get:", Sized(kBodyWidth, 60));

    Node& prizes = AddRow(page.body, "Prizes");
    const Amount money = AddAmount(prizes, "Money", icons::kMoney, "", Sized(200, 60));
    ShowIslandsMoney(money.icon);
    panel.moneyPrizeTxt = money.label;
    panel.tokenPrizeTxt = AddAmount(prizes, "Gems", icons::kGem, "", Sized(150, 60)).label;

    Node& choices = AddRow(page.body, "Choices");
    AddButton(choices, "NotNow", {.text = "Later", .tone = tones::kPlain, .at = Sized(kHalfWidth, 72)})
        .onClick.Add(panel, &IslandPanel::LaterButtonClicked);
    AddButton(choices, "ConfirmPrestige", {.text = "Let's go!", .at = Sized(kHalfWidth, 72)})
        .onClick.Add(panel, &IslandPanel::LetsGoButtonClicked);
}

}  // namespace

IslandPanelParts AddIslandPanel(Node& canvas, Node& prizeSpot) {
    auto& flyer = canvas.Add<MapUIManager>();
    flyer.MainCanvas = canvas;
    flyer.mainCanvasRect = RectTransform::Of(canvas);
    // These are the same pool keys under which AddIconMover in hud.cpp adds its flying money and
    // gem icons.
    flyer.moneyIcon = PoolObjectType::MoneyUI;
    flyer.gemIcon = PoolObjectType::GemUI;

    auto& panel = AddBox(canvas, "IslandPanel").Add<IslandPanel>();
    panel.node().SetActive(false);
    panel.mapUIManager = flyer;
    // Money and gems both fly from this one spot.
    panel.moneySpriteTransform = panel.diamondSpriteTransform = prizeSpot;
    // Added before the counters and the pages, so that it is painted behind them.
    AddBackdrop(panel.node()).color.a = 0.55f;
    AddCounters(panel);
    Node& closeButton = AddEntryPage(panel);
    AddPrestigePage(panel);
    return {panel, closeButton};
}

}  // namespace mall::panels

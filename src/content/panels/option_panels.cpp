/*
 * Builds the places where a shop's look is chosen: a bar of option cards, a panel for the late
 * upgrade and a bubble in the world. Each puts its component on a root and hands it the widgets,
 * with texts and pictures empty and gem prices at 0 until they are set. Option cards are not built
 * here at once: the bar's component receives OptionCard as a template, along with the row they go
 * in.
 */
#include "content/panels/option_panels.h"

#include "content/panels/kit/signs.h"
#include "economy/ownership/premium_options.h"
#include "economy/ownership/shop_option_panel.h"
#include "ui/buttons/currency_spend_button.h"

namespace mall::panels {
namespace {

using prefabs::AddSpendButton;

constexpr float kCardWidth = 162, kCardRadius = 22;
// The special card is 326 - 268 = 58 higher, which is one more button row: 52 and a gap of 6.
constexpr float kNormalCardHeight = 268, kSpecialCardHeight = 326;
constexpr Vec2 kCardButton{138, 52};

// Turns y round so that it counts downwards, and to the centre of the piece: y = 23 with a height
// of 32 covers 7 to 39 below the top edge.
Placement FromTop(Vec2 offset, Vec2 size) { return Placement::Around(anchor::kTop, {offset.x, -offset.y}, size); }

// Rows count from the foot of the card.
Placement ButtonRow(int row) {
    // Row 0 stands 17 above the foot and row 1 stands 17 + 58 = 75 above it.
    return Placement::At(anchor::kBottom, {0, 17 + static_cast<float>(row) * (kCardButton.y + 6)}, kCardButton);
}

FatButton& AddAdButton(Node& parent, std::string name, const Placement& at) {
    return AddButton(parent, std::move(name), {.text = "Free", .icon = icons::kAd, .tone = tones::kAd, .at = at});
}

// ---- The option cards

Node& AddCardPaper(Node& card, std::string name, const Tone& tone) {
    Node& paper = AddBox(card, std::move(name));
    const Slab slab = PaintSlab(paper, tone, kCardRadius, 6);
    // The 40 left free at the top show the tone behind the name, which takes up 7 to 39 there.
    AddPlate(slab.face->node(), "Paper", colors::kPaper, kCardRadius - 7, Placement::Fill({5, 5, 5, 40}));
    return paper;
}

// Larger than the card by 6 on each side and added before the papers, so only a rim of it shows.
// The radius grows by the same 6 to keep that rim even round the corners.
Node& AddHighlight(Node& card, std::string name, Color color) {
    return AddPlate(card, std::move(name), color, kCardRadius + 6, Placement::Fill(Insets::All(-6))).node();
}

// Customers pay the same whichever look is chosen, so an option's money multiplier is kept from the player.
Text& AddUnseenMultiplier(Node& parent) {
    // Created although it is never shown, so that the component has a label to write to.
    Text& label = AddLabel(parent, "Money", "", Sized(0, 0));
    label.node().SetActive(false);
    return label;
}

// Makes a bare node into a card. Texts and pictures hang from the top and buttons stand on the
// foot, so changing the height moves neither group out of place. The stars end at 188, and the
// highest button starts at 199 on both cards: 268 - 69 and 326 - 127.
void OptionCard(Node& card) {
    RectTransform::Of(card).Place(Sized(kCardWidth, kNormalCardHeight));
    ShopOptionItem& item = card.Add<ShopOptionItem>();
    item.normalHeight = kNormalCardHeight;
    item.specialHeight = kSpecialCardHeight;
    item.btnPreview = MakePressable(card);

    AddShadow(card, 14);
    // Highlights come before the papers, and the papers before the rest, because later children
    // cover earlier ones.
    item.selectedBgNormal = AddHighlight(card, "Selected", tones::kBuy.face);
    item.selectedBgSpecial = AddHighlight(card, "SelectedSpecial", tones::kGem.face);
    Node& normal = AddCardPaper(card, "Normal", tones::kFrame);
    Node& special = AddCardPaper(card, "Special", tones::kReward);
    // A child of the special paper, so it comes and goes with it; its centre is that of the swatch
    // and the icon.
    AddIcon(special, "Rays", shapes::Sunburst, FromTop({0, 100}, Vec2(140)), tones::kReward.face.WithAlpha(0.7f));
    item.normalSpecials = {{normal, special}};

    item.stationName = AddLabel(card, "Name", "", FromTop({0, 23}, {140, 32}), {.size = 26});
    item.imgLookSwatch = AddIcon(card, "Swatch", {}, FromTop({0, 100}, Vec2(124)));
    item.imgOption = AddIcon(card, "Icon", {}, FromTop({0, 100}, Vec2(80)));
    item.stationTag = AddIcon(card, "Tag", {}, FromTop({50, 126}, Vec2(40)));
    item.stationIcon = AddIcon(card, "Emblem", {}, FromTop({-46, 66}, Vec2(42)));
    item.stationIcon->node().SetLocalEulerAngles({0, 0, 25});
    item.txtStarMultiplier = AddAmount(card, "Stars", icons::kStar, "", FromTop({0, 173}, {70, 30})).label;
    item.txtMoneyMultiplier = AddUnseenMultiplier(card);

    item.btnChoose = AddButton(card, "Choose", {.text = "Choose", .at = ButtonRow(0)});
    // Shares row 0 with Choose, so only one of the two should be active. The gem button has row 1,
    // for which only the special card has room.
    item.btnChooseRW = AddAdButton(card, "ChooseWithAd", ButtonRow(0));
    item.btnChooseWithGem = AddSpendButton(card, "ChooseWithGems", CurrencyType::Gem, 0, ButtonRow(1));
}

// ---- The late upgrade

void AddBeforeAndAfter(Node& body, ShopLateUpgradePanel& panel) {
    Node& row = AddRow(body, "Looks", 10);
    Node& before = AddTile(row, "Current", Sized(124, 140));
    panel.imgCurrentUpgrade = AddIcon(before, "Icon", {}, FromTop({0, 54}, Vec2(76)));
    AddCaption(before, "Name", "Now", FromTop({0, 112}, {110, 28}));
    AddIcon(row, "Arrow", icons::kUpgrade, Sized(46, 46)).node().SetLocalEulerAngles({0, 0, -90});

    Node& after = AddBox(row, "Premium", Sized(200, 200));
    // Made without a picture; the image is kept so that the premium look can be put in.
    panel.imgPremiumUpgrade = AddShowcase(after, "Look", {}, Sized(200, 200));
    AddIcon(after, "Crown", icons::kCrown, FromTop({-48, 40}, Vec2(60))).node().SetLocalEulerAngles({0, 0, 25});
}

void AddGains(Node& body, ShopLateUpgradePanel& panel) {
    AddCaption(body, "Offer", "Give this shop its golden look!", Sized(kBodyWidth, 32));
    Node& row = AddRow(body, "Gains", 16);
    panel.txtMoneyMultiplier = AddUnseenMultiplier(row);
    const Amount stars = AddAmount(row, "Stars", icons::kStar, "", Sized(130, 48));
    // The root holds icon and number together, so the whole gain can be hidden, not just its text.
    panel.expParent = stars.root;
    panel.txtExp = stars.label;
}

// ---- The heading

// Shows the icon of the shop whose look is being chosen.
class ShopEmblem final : public Component {
public:
    Ref<Image> image;

    // Looks the shop up anew each frame, so a change of shop needs no call. With no panel, no shop
    // or no options the last icon stays. The first option's icon stands for the shop, whichever
    // option is being looked at.
    void LateUpdate() override {
        const Ref<ShopOptionPanel> panel = ShopOptionPanel::Instance;
        const Ref<OwnershipWithOptions> shop = panel ? panel->CurrentOwnership() : nullptr;
        if (shop && !shop->options.empty()) image->sprite = shop->options.front().Icon;
    }
};

// The level is the shop's, not the player's: the ribbon wears the cards' blue rather than the gold of the player's
// star, and carries the shop's own icon at its head.
void AddShopHeading(Node& root, ShopOptionPanel& panel) {
    constexpr float kWidth = 300, kEmblemSide = 84, kEmblemInset = 22;
    Node& heading = AddBox(root, "Heading", FromTop({0, 140}, {}));
    panel.txtLevel = AddRibbon(heading, "", tones::kFrame, kWidth);
    panel.txtLevel->rect().Place(Placement::Fill({kEmblemSide - kEmblemInset + 6, 2, 16, 0}));

    // The centre is at 22 + (84 - 300) / 2 = -86, so the emblem starts at -128, which is 22 inside
    // the left end of a centred width of 300.
    const Placement at =
        Placement::Around(anchor::kTop, {kEmblemInset + (kEmblemSide - kWidth) / 2, 2}, Vec2(kEmblemSide));
    Image& rim = AddPlate(heading, "ShopEmblem", tones::kFrame.outline, kFullyRound, at);
    AddPlate(rim.node(), "Face", kWhite, kFullyRound, Placement::Fill(Insets::All(4)));
    // Inset by 12 on each side, the icon is 84 - 24 = 60 wide on the white face.
    rim.node().Add<ShopEmblem>().image = AddIcon(rim.node(), "Icon", {}, Placement::Fill(Insets::All(12)));
}

}  // namespace

void AddShopOptionPanel(const prefabs::Interface& ui) {
    Node& root = AddBox(*ui.popupHost, "ShopOptionPanel");
    // Three cards take 3 * 162 + 2 * 14 = 514 of the 528. The extra 62 in height are for the hint,
    // whose backing covers 7 to 53 from the top, clear of even a special card.
    Node& row = AddRow(root, "Cards", 14, Placement::At(anchor::kBottom, {0, 26}, {528, kSpecialCardHeight + 62}));
    // Cards of both heights stand on one line, and a special one rises above its neighbours.
    row.Get<RowLayout>()->alignment = anchor::kBottom;

    ShopOptionPanel& panel = root.Add<ShopOptionPanel>();
    panel.cardTemplate = OptionCard;
    panel.layoutPanel = row;
    AddShopHeading(root, panel);
    // On a dark pill, since it lies over the shop.
    Node& hint = AddDecoration(row, "Hint");
    AddPlate(hint, "Backing", colors::kGlass, 23, FromTop({0, 30}, {390, 46}));
    AddLabel(hint, "Label", "Tap a card to see its look", FromTop({0, 30}, {370, 34}), {.size = 26});
    // Without dimming, the shop behind stays clear to see while its looks are tried.
    RegisterPopup(ui, PopupType::ShopOptionPanel, root, {.dims = false, .slides = false});
}

void AddLateUpgradePanel(const prefabs::Interface& ui) {
    const Panel frame = AddPanel(*ui.popupHost, "LateUpgrade", {.title = "Go Deluxe!", .tone = tones::kGem});
    ShopLateUpgradePanel& panel = frame.root.Add<ShopLateUpgradePanel>();
    panel.card = frame.card;
    panel.btnClose = frame.close;
    AddBeforeAndAfter(frame.body, panel);
    AddGains(frame.body, panel);

    Node& buttons = AddRow(frame.body, "Buttons", 16);
    panel.btnChooseWithGem = AddSpendButton(buttons, "UpgradeWithGems", CurrencyType::Gem, 0, Sized(196, 72));
    panel.btnChooseRW = AddAdButton(buttons, "UpgradeWithAd", Sized(196, 72));
    RegisterPopup(ui, PopupType::LateUpgrade, frame.root, {.slides = false});
}

OwnershipGemOption& AddGemOption(Node& parent) {
    constexpr Vec2 kSize{284, 126}, kButton{122, 58};
    constexpr float kAbovePad = 190;
    const Sign sign = AddSign(parent, "GemOption", {}, kSize);
    // Nothing is visible until the root is scaled up. The root is used for this because the node
    // below it holds the scale from units to metres.
    sign.root.SetLocalScale(0);
    // The centre is 190 * 0.02 = 3.8 metres above the parent's origin at a root scale of one.
    Node& bubble = AddBox(sign.face, "Bubble", Placement::Centered(kSize, {0, kAbovePad}));
    // A square turned on its corner and centred on the lower edge. The card is added after it and
    // covers the upper half, so only a point sticks out.
    Image& tip = AddPlate(bubble, "Tip", tones::kPlain.outline, 5, Placement::Around(anchor::kBottom, {}, Vec2(28)));
    tip.node().SetLocalEulerAngles({0, 0, 45});
    PaintSlab(AddBox(bubble, "Card"), tones::kPlain, 24, 6);

    OwnershipGemOption& option = sign.root.Add<OwnershipGemOption>();
    option.infoTM = AddCaption(bubble, "Title", "", FromTop({0, 26}, {256, 32}), {.size = 26});
    option.infoTM->bold = true;
    Node& buttons = AddRow(bubble, "Buttons", 10, Placement::At(anchor::kBottom, {0, 18}, {kSize.x, kButton.y}));
    option.DoubleButtonParent = buttons;
    option.gemSpendButton =
        AddSpendButton(buttons, "CompleteWithGems", CurrencyType::Gem, 0, Placement::Centered(kButton));
    // The very text on the gem button, not a second one, so the price is written in one place.
    option.gemPriceText = option.gemSpendButton->currencyValue;

    FatButton& ad = AddAdButton(buttons, "CompleteWithAd", Placement::Centered(kButton));
    Node& waiting =
        AddIcon(ad.Face(), "Waiting", icons::kHourglass, Placement::At(anchor::kLeft, {4, 0}, Vec2(28))).node();
    waiting.SetActive(false);
    // Filled by position: button, face, ad icon, hourglass. The last two are separate nodes, so
    // one can be swapped for the other.
    option.doubleRewardedButton = {ad, ad.slab.face, ad.icon->node(), waiting};
    return option;
}

}  // namespace mall::panels

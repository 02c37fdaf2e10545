/*
 * Builds the widgets and components of three offers: a shop that trades gems for cash, a chain of
 * gift cards, and the claim for offline earnings. Each builder makes a popup, puts the component
 * that runs the offer on a scene node of its own, and stores the drawn widgets in the fields of
 * these components. Texts that change in play, such as amounts and timers, are created empty for
 * them to fill. The interface's popup host, hub and right column must exist beforehand, since they
 * are dereferenced during building.
 */
#include "content/prefabs/offers/deals.h"

#include "economy/ownership/ownership_base.h"
#include "engine/text/format.h"
#include "engine/widgets/canvas.h"
#include "offers/cash_offers.h"
#include "offers/chain_deal/chain_deal_panel.h"
#include "offers/in_app_purchase_panel.h"
#include "offers/offline/offline_reward_controller.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/hud/ui_manager.h"

namespace mall::prefabs {

namespace {

using namespace panels;

// ---- The shop

struct CashOffer {
    const char* title;
    const char* emoji;
    float moneyBags;
    // Both are in whole gems. The price must be above zero, because the percentage on the badge
    // divides by it, and the discounted price must be the lower one, or the badge would read "-0%"
    // or show two minus signs.
    int price, discountedPrice;
};

// Each is a better buy than the one before it. All are in sight at once, so scrolling to them hides none.
constexpr CashOffer kCashOffers[] = {
    {"Pocket money", "💵", 1, 4, 2}, {"Full purse", "👛", 2, 7, 4},    {"Money bag", "💰", 5, 15, 10},
    {"Briefcase", "💼", 10, 28, 18}, {"Whole bank", "🏦", 30, 70, 49},
};

GemExchange& AddCashOffer(Node& list, const CashOffer& offer) {
    const ListRow row = AddListRow(list, offer.title, Picture::Emoji(offer.emoji), offer.title, {kBodyWidth - 28, 94});
    auto& exchange = row.root.Add<GemExchange>();
    exchange.price = offer.price;
    exchange.discountedPrice = offer.discountedPrice;
    exchange.multiplier = offer.moneyBags;
    exchange.exhangeAmountTM =
        AddLabel(row.detail, "Amount", "", Placement::Fill(), {30, anchor::kLeft, tones::kBuy.outline});
    exchange.exhangeAmountTM->color = tones::kBuy.face.Lighter(0.35f);
    exchange.gemSpendButton = AddSpendButton(row.action, "Buy", CurrencyType::Gem, offer.price, Sized(116, 58));

    // Multiplying by 100 first matters in whole numbers, as (4 - 2) / 4 would already be 0. From 4
    // to 2 gives 200 / 4 = 50, and from 7 to 4 gives 300 / 7 = 42, cut down from 42.86.
    const int percentOff = 100 * (offer.price - offer.discountedPrice) / offer.price;  // never rounded up
    exchange.discountObject = AddBadge(row.action, "Discount", Format("-{0}%", percentOff)).root;
    exchange.discountObject->SetLocalPosition(exchange.discountObject->LocalPosition() + Vec3(0, 12, 0));
    exchange.discountObject->SetActive(false);
    return exchange;
}

// ---- The chain deal

constexpr Vec2 kCardSize{176, 168};
// The cards snake down the panel, and move back along the snake as they are claimed.
constexpr Vec2 kCardPlaces[] = {{-112, 190}, {112, 190}, {112, 0}, {-112, 0}, {-112, -190}, {112, -190}};

// `place` counts from 0 and indexes kCardPlaces, so it must stay below 6, while node names count
// from 1: place 0 becomes "Slot1". The parts for a locked, an active and a claimed card are all
// created together, and the slot gets a reference to each.
ChainDealSlot& AddChainCard(Node& board, int place) {
    Node& card = AddTile(board, Format("Slot{0}", place + 1), Placement::Centered(kCardSize, kCardPlaces[place]));
    auto& slot = card.Add<ChainDealSlot>();
    slot.button = MakePressable(card);
    slot.canvasGroup = card.Add<CanvasGroup>();
    slot.rewardIcon = AddIcon(card, "Icon", icons::kGift, Placement::Centered({74, 74}, {0, 40}));
    slot.rewardAmountText = AddLabel(card, "Amount", "", Placement::Centered({150, 34}, {0, -8}), {30});

    const Placement foot = Placement::Centered({kCardSize.x - 20, 46}, {0, -51});
    // Two slabs share the rectangle `foot`. The highlight comes second and so covers the disabled
    // one, and its own CanvasGroup lets it fade without the rest of the card.
    PaintSlab(AddBox(card, "Foot", foot), tones::kDisabled, 14, 5);
    Node& highlight = AddBox(card, "Highlight", foot);
    PaintSlab(highlight, tones::kBuy, 14, 5);
    slot.activeHighlight = highlight.Add<CanvasGroup>();
    slot.lockIcon = AddIcon(card, "Lock", icons::kLock, Placement::Centered({30, 30}, {-44, -48})).node();
    slot.bottomLabelText = AddLabel(card, "Label", "", Placement::Centered({96, 32}), {25});
    // The lock is 30 wide at x = -44, so it spans -59 to -29. Moved to 16, the 96-wide label spans
    // -32 to 64 and sits beside it; at 0 it spans -48 to 48, which is centred but needs the lock
    // out of the way.
    slot.bottomLabelLockedAnchor = {16, -48};
    slot.bottomLabelActiveAnchor = {0, -48};

    slot.claimedOverlay = AddPlate(card, "Claimed", kWhite.WithAlpha(0.6f), 18).node();
    slot.claimedCheckmark = AddCheckMark(card, "Check", Placement::Centered({84, 84}));

    slot.moneyIconSpriteList = {icons::kMoney};
    slot.gemIconSprite = icons::kGem;
    slot.tokenIconSprite = icons::kCoin;
    slot.boosterIconSprite = icons::kRocket;
    slot.boosterIconsByType = {Picture::Emoji("🛒"), icons::kSkateboard, Picture::Emoji("🎠")};
    return slot;
}

// Neighbouring places must share a row or a column, because a link is an upright box around both
// centres; a diagonal step would fill a whole rectangle. From {-112, 190} to {112, 190} the size
// is {224, 0} + 26 = {250, 26}, centred on {0, 190}. The extra 13 at each end makes links meet at
// the corners. Call this before adding the cards, so that they cover the links.
void AddChainLinks(Node& board) {
    constexpr float kLinkWidth = 26;
    for (std::size_t place = 1; place < std::size(kCardPlaces); ++place) {
        const Vec2 from = kCardPlaces[place - 1], to = kCardPlaces[place];
        AddPlate(board, "Link", tones::kReward.face, kFullyRound,
                 Placement::Centered(glm::abs(to - from) + kLinkWidth, (from + to) / 2.0f));
    }
}

void AddLastChanceQuestion(ChainDealPanel& deal) {
    const Panel question = AddPanel(deal.node(), "Confirmation", {.title = "Let it go?", .tone = tones::kAlert});
    AddCaption(question.body, "Warning", "This deal ends when you leave, and any gift you have not taken is lost.",
               Sized(kBodyWidth, 90));
    Node& answers = AddRow(question.body, "Answers");
    deal.confirmNoButton = AddButton(answers, "Stay", {.text = "Stay", .tone = tones::kPlain, .at = Sized(190, 72)});
    deal.confirmYesButton = AddButton(answers, "Leave", {.text = "Leave", .tone = tones::kAlert, .at = Sized(190, 72)});
    deal.confirmCloseButton = question.close;
    deal.confirmationPopup = question.root;
}

void AddChainDealButton(Node& column) {
    FatButton& button = AddHudButton(column, "Deal", icons::kGift, PopupType::ChainDealPanel);
    auto& hud = button.node().Add<ChainDealHUDButton>();
    hud.canvasGroup = button.node().Add<CanvasGroup>();
    hud.claimableBadge = AddBadge(button.node(), "Badge").root;
    hud.timerText = button.label;
}

void AddChainDeal(Node& scene, const Interface& ui, Ref<OwnershipBase> unlock) {
    scene.AddChild("ChainDeal").Add<ChainDealManager>().requiredOwnership = unlock;

    const Panel panel = AddPanel(*ui.popupHost, "ChainDealPanel", {.title = "Gift chain", .tone = tones::kReward});
    RegisterPopup(ui, PopupType::ChainDealPanel, panel.root, {.slides = false});
    auto& deal = panel.root.Add<ChainDealPanel>();
    deal.contentRoot = panel.card;
    deal.closeButton = panel.close;

    const Amount timer = AddPill(panel.body, "Timer", icons::kClock, "", Sized(220, 42));
    deal.timerContainer = timer.root;
    deal.timerText = timer.label;

    // The height follows from the card places: the outer rows are centred at 190 above and below
    // the middle, and half a card is 84, so the cards take 2 * 274 = 548 of the 552.
    Node& board = AddBox(panel.body, "Board", Sized(kBodyWidth, 552));
    AddChainLinks(board);
    for (int place = 0; place < std::ssize(kCardPlaces); ++place) deal.slotViews.push_back(AddChainCard(board, place));
    AddLastChanceQuestion(deal);
    AddChainDealButton(*ui.rightColumn);
}

// ---- Offline earnings

struct ClaimRow {
    Text& amount;
    Node& row;
};

ClaimRow AddClaimRow(Node& body, std::string name) {
    Node& row = AddTile(body, std::move(name), Sized(kBodyWidth, 84));
    return {AddAmount(row, "Amount", icons::kMoney, "", Placement::At(anchor::kLeft, {14, 2}, {200, 48})).label, row};
}

// The controller sits on its own scene node and not on the popup, so it does not depend on the
// popup being active. `view` must stay a reference: a copy would leave the controller's own panel
// fields unset.
void AddOfflineEarnings(Node& scene, const Interface& ui) {
    // Claiming is the way out.
    const Panel panel =
        AddPopup(ui, PopupType::OfflineReward, {.title = "Welcome back!", .tone = tones::kReward, .closable = false},
                 {.slides = false});
    auto& controller = scene.AddChild("OfflineReward").Add<OfflineRewardController>();
    OfflineRewardPanel& view = controller.panel;

    AddShowcase(panel.body, "Prize", icons::kMoneyBag, Sized(kBodyWidth, 150));
    controller.headerText = AddCaption(panel.body, "Header", "", Sized(kBodyWidth, 58));
    Node& gauge = AddRow(panel.body, "Gauge", 8);
    // The bar gives up 60 of the body's width: 52 for the cap label beside it and 8 for the gap in
    // the row.
    const ProgressBar bar = AddProgressBar(gauge, "Bar", Sized(kBodyWidth - 60, 36));
    view.barFillImage = bar.fill;
    view.barTimerText = bar.label;
    view.barEndHourText = AddLabel(gauge, "Cap", "", Sized(52, 32));

    const Placement onTheRight = Placement::At(anchor::kRight, {-12, 2}, {170, 60});
    const ClaimRow plain = AddClaimRow(panel.body, "Plain");
    view.rewardText = plain.amount;
    view.claimButton = AddButton(plain.row, "Collect", {.text = "Collect", .at = onTheRight});

    const ClaimRow ad = AddClaimRow(panel.body, "Ad");
    view.rewardAdText = ad.amount;
    view.adButton = AddButton(ad.row, "Watch", {"Watch", icons::kAd, tones::kAd, onTheRight});

    const ClaimRow gems = AddClaimRow(panel.body, "Gems");
    view.rewardGemText = gems.amount;
    view.gemSpendButton = AddSpendButton(gems.row, "PayGems", CurrencyType::Gem, 0, onTheRight);
}

}  // namespace

// The order of calls on panel.body is the order from top to bottom: hint, list, timer. The sale
// manager takes its offers in table order, and its countdown writes to a caption in this panel
// although the countdown itself lives on the scene node.
void AddShopPanel(Node& scene, const Interface& ui) {
    const Panel panel =
        AddPopup(ui, PopupType::InAppPurchase, {.title = "Shop", .tone = tones::kGem}, {.slides = false});
    AddCaption(panel.body, "Hint", "Trade gems for cash. The bigger your mall, the more they buy!",
               Sized(kBodyWidth, 56));
    const ScrollList list = AddScrollList(panel.body, "List", Sized(kBodyWidth, 540));
    Node& rows = AddColumn(list.content, "CashOffers", 10);

    auto& shop = panel.root.Add<InAppPurchasePanel>();
    shop.scrollRect = list.view;
    shop.cashOffers = RectTransform::Of(rows);
    ui.hub->inAppPurchasePanel = shop;

    Node& sale = scene.AddChild("CashOffers");  // keeps time while the panel is shut
    auto& manager = sale.Add<CashOfferManager>();
    manager.timer = sale.Add<CountdownTimer>();
    manager.timer->timerText = AddCaption(panel.body, "Timer", "", Sized(kBodyWidth, 30));
    for (const CashOffer& offer : kCashOffers) manager.cashOffers.push_back(AddCashOffer(rows, offer));

    AddHudButton(*ui.rightColumn, "Shop", icons::kShop, PopupType::InAppPurchase);
}

// Call this once for a scene, and not together with AddShopPanel, which it already includes. The
// order also sets the right HUD column: the shop's button comes before the chain deal's. Offline
// earnings add no button.
void AddDeals(Node& scene, const Interface& ui, Ref<OwnershipBase> unlock) {
    AddShopPanel(scene, ui);
    AddChainDeal(scene, ui, unlock);
    AddOfflineEarnings(scene, ui);
}

}  // namespace mall::prefabs

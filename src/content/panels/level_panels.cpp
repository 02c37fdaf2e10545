/*
 * Builds the popup for a new level and the promotion panel, and wires their widgets into the
 * component on each panel's root. Numbers that depend on the moment are created as empty texts,
 * which the component holds by reference. The level popup goes through the interface's popups,
 * while the promotion panel sits directly on a canvas and is destroyed when closed.
 */
#include "content/panels/level_panels.h"

#include "economy/levels/level_up_panel.h"
#include "engine/animation/animator.h"
#include "ui/buttons/currency_spend_button.h"

namespace mall::prefabs {

using namespace panels;

namespace {

// Two of these and the default row spacing of 12 fill the body exactly; a row with another spacing
// needs another width.
constexpr float kHalfWidth = (kBodyWidth - 12) / 2;

// A short card in the middle, its icon large beside its name, so that a short name leaves no empty width.
Node& AddFeature(Node& body, const LevelFeature& feature) {
    Node& tile = AddTile(body, "Feature", Sized(300, 100));
    AddIcon(tile, "Icon", feature.icon, Placement::At(anchor::kLeft, {14, 0}, {76, 76}));
    // The icon ends at 14 + 76 = 90, so the name starts 10 units after it.
    AddCaption(tile, "Name", feature.name, Placement::Fill({100, 10, 14, 10}), {.size = 32});
    AddBadge(tile, "New", "NEW");
    return tile;
}

// The empty path means the animator's own node. A loop is one whole turn, so its end meets its
// start without a jump.
AnimatorGraphPtr SpinGraph() {
    return CachedGraph("loading spin", [](AnimatorGraph& graph) {
        graph.AddLayer().Add("Spin", Clip::Loop(1.5f).Spin("", {0, 0, -360}));
    });
}

}  // namespace

LevelUpPanel& AddLevelUpPanel(const Interface& ui, const std::vector<LevelFeature>& features) {
    const Panel panel =
        AddPopup(ui, PopupType::LevelUp, {.title = "LEVEL UP!", .tone = tones::kReward, .closable = false});
    auto& levelUp = panel.root.Add<LevelUpPanel>();

    Node& star = AddShowcase(panel.body, "Star", icons::kStar, Sized(kBodyWidth, 180)).node();
    levelUp.levelText =
        AddLabel(star, "Level", "", Placement::Fill({30, 0, 30, 14}), {.size = 56, .ink = tones::kReward.outline});
    // Cards keep the order of `features`, since their index stands for the level; leaving one out
    // would shift those after it.
    for (const LevelFeature& feature : features) levelUp.stageFeatures.push_back(AddFeature(panel.body, feature));

    Node& prizes = AddRow(panel.body, "Prizes");
    const Amount tokens = AddAmount(prizes, "Tokens", icons::kCoin, "", Sized(140, 60));
    levelUp.rewardTxt = AddAmount(prizes, "Money", icons::kMoney, "", Sized(200, 60)).label;
    levelUp.rewardTokenTxt = tokens.label;
    levelUp.tokenObject = tokens.root;

    Node& doubles = AddRow(panel.body, "Doubles");
    levelUp.gemSpendButton =
        AddSpendButton(doubles, "DoubleForGems", CurrencyType::Gem, LevelUpPanel::kGemPrice, Sized(kHalfWidth, 72));
    levelUp.rewardedButton = AddButton(
        doubles, "DoubleForAd", {.text = "Free", .icon = icons::kAd, .tone = tones::kAd, .at = Sized(kHalfWidth, 72)});
    // Runs once both buttons are in the row, and before Claim, which gets no badge. The badges go
    // onto the buttons, so the list being walked does not change.
    for (const Ref<Node> button : doubles.Children()) AddBadge(*button, "Double", "x2");
    levelUp.normalButton = AddButton(panel.body, "Claim", {.text = "Claim", .at = Sized(240, 68)});
    return levelUp;
}

PromotionPanel& AddPromotionPanel(Node& canvas, std::string title) {
    const Panel panel = AddPanel(canvas, "PromotionPanel", {.title = std::move(title), .tone = tones::kGem});
    auto& promotion = panel.root.Add<PromotionPanel>();
    // The panel must stay closable, as `close` is used here unchecked. The handler keeps its own
    // Ref to the root because `panel` is gone by the time of a click.
    panel.close->onClick.Add(promotion, [root = Ref(panel.root)] { Destroy(root); });

    AddShowcase(panel.body, "Trophy", icons::kTrophy, Sized(kBodyWidth, 170));
    promotion.rewardedGhostText = AddAmount(panel.body, "Energy", icons::kSpeed, "", Sized(kBodyWidth, 60)).label;

    Node& extras = AddRow(panel.body, "Extras");
    promotion.ticketButton =
        AddButton(extras, "Ticket",
                  {.text = "Ticket", .icon = icons::kTicket, .tone = tones::kReward, .at = Sized(kHalfWidth, 72)});
    FatButton& ad = AddButton(extras, "Watch",
                              {.text = "Free", .icon = icons::kAd, .tone = tones::kAd, .at = Sized(kHalfWidth, 72)});
    promotion.rewardedButton = ad;
    promotion.rewardedImage = ad.icon;
    // Sits on the icon's node, so the spin turns the icon while the button and its text stay
    // still.
    promotion.imageAnim = ad.icon->node().Add<Animator>(SpinGraph());
    promotion.imageAnim->alwaysPosed = true;
    promotion.SetRewardedSprites(icons::kAd, icons::kHourglass);
    promotion.normalButton = AddButton(panel.body, "Claim", {.text = "Claim", .at = Sized(240, 68)});
    return promotion;
}

}  // namespace mall::prefabs

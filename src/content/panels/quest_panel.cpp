/*
 * Builds the daily quests popup, the invitation that leads to it and the HUD button that opens it,
 * and wires them to a DailyQuests and its timer. AddQuestPanel takes the quests from the timer,
 * then stacks a banner for the final prize, one bar for each entry of firstDayQuests and a
 * countdown. The helpers store the widgets they make in fields of DailyQuests or DailyQuestBar,
 * and clicks run back into methods of those two. The bars' goal and amount texts and the countdown
 * start empty.
 */
#include "content/panels/reward_panels.h"
#include "content/panels/words.h"
#include "offers/daily_quest_timer.h"
#include "offers/daily_quests.h"
#include "ui/effects/flourishes.h"

namespace mall::prefabs {

using namespace panels;

namespace {

// Both popups here scale their card up on enable, so they do without the slide.
constexpr PopupManner kAtOnce{.slides = false};
constexpr Vec2 kBarSize{kBodyWidth, 84};
// The go and claim buttons share this spot, on the bars and on the banner, so two of them active
// at once would overlap.
const Placement kAction = Placement::At(anchor::kRight, {-10, 2}, {92, 54});

Picture QuestIcon(QuestType type) {
    switch (type) {
        case QuestType::HireAHelper: return icons::kStaff;
        case QuestType::UseBooster: return icons::kSkateboard;
        case QuestType::EarnXMoney: return icons::kMoneyBag;
        case QuestType::CompleteCustomerRequests: return icons::kBurger;
        // A type without an icon of its own gets the shop.
        default: return icons::kShop;
    }
}

// The click is left to the caller, since a bar claims its own prize and the banner claims the
// final one.
FatButton& AddClaimButton(Node& parent, std::string name) {
    FatButton& button = AddButton(parent, std::move(name), {.text = Words("reward_claim"), .at = kAction});
    button.node().Add<BreathScaleMultiplied>().scale = 1.06f;
    return button;
}

// The key gives both the node's name and its caption. The click just closes the panel, whatever
// the quest is.
FatButton& AddGoButton(Node& parent, std::string_view words, DailyQuests& quests) {
    FatButton& button = AddButton(parent, Words(words), {.text = Words(words), .tone = tones::kPlain, .at = kAction});
    button.onClick.Add(quests, &DailyQuests::ClosePanel);
    return button;
}

DailyQuestBar& AddQuestBar(Node& list, DailyQuests& quests, const DailyQuests::Quest& quest) {
    // Has to be read before AddBox adds this bar to the list: with two bars there already, this
    // one is 3 and its button becomes "ClaimQuest3".
    const int number = list.ChildCount() + 1;
    Node& node = AddBox(list, EnumName(quest.type), Placement::Centered(kBarSize));
    auto& bar = node.Add<DailyQuestBar>();
    // Three faces of the same size, one per state. They come first so that the icon, texts and
    // gauges draw over whichever is active.
    bar.notCompletedObject = AddTile(node, "UnderWay", Placement::Fill());
    bar.completedObject = AddTile(node, "Done", Placement::Fill(), Color::Hex(0xE0FFBF));
    bar.claimedObject = AddTile(node, "Claimed", Placement::Fill(), colors::kWell);
    AddCheckMark(*bar.claimedObject, "Check", Placement::At(anchor::kRight, {-32, 2}, {48, 48}));

    AddIcon(node, "Icon", QuestIcon(quest.type), Placement::At(anchor::kLeft, {10, 2}, {56, 56}));
    bar.infoTM = AddCaption(node, "Goal", "", Placement::At(anchor::kLeft, {74, 19}, {184, 28}), {20, anchor::kLeft});
    bar.infoTM->bold = true;
    bar.infoTM->wrap = false;

    const Placement gauge = Placement::At(anchor::kLeft, {74, -13}, {178, 26});
    // A child of the claimed face, so it shows only along with that face, in the very place of the
    // gauges.
    AddPlate(*bar.claimedObject, "Spent", colors::kTileEdge, kFullyRound, gauge);
    const ProgressBar progress = AddProgressBar(node, "Progress", gauge, tones::kReward);
    // Stays at full and lies exactly over the other gauge, so a finished quest can swap one root
    // for the other without touching the fill.
    const ProgressBar full = AddProgressBar(node, "Full", gauge);
    full.fill.fillAmount = 1;
    // As a child of the bar itself, the label also stays visible when either gauge is switched
    // off.
    progress.label.node().SetParent(node);  // over both
    bar.progressFill = progress.fill;
    bar.progressTM = progress.label;
    bar.notCompletedFill = progress.root;
    bar.completedFill = full.root;

    // Any prize type other than Gem is drawn as a coin.
    const bool paysGems = quest.prizeType == DailyQuests::Quest::PrizeType::Gem;
    Node& prize = AddBox(node, "Prize", Placement::At(anchor::kRight, {-110, 6}, {48, 48}));
    bar.iconImage = AddIcon(prize, "Icon", paysGems ? icons::kGem : icons::kCoin, Placement::Fill());
    bar.prizeTM = AddLabel(prize, "Amount", "", Placement::Around(anchor::kBottom, {12, 2}, {44, 30}), {.size = 26});

    bar.goButton = AddGoButton(node, "quests_go", quests);
    bar.claimButton = AddClaimButton(node, Format("ClaimQuest{0}", number));
    bar.claimButton->onClick.Add(bar, &DailyQuestBar::ClaimPrize);
    return bar;
}

void AddFinalPrize(Node& body, DailyQuests& quests) {
    constexpr Color kInk = tones::kGem.outline;
    Node& banner = AddBox(body, "FinalPrize", Sized(kBodyWidth, 108));
    PaintSlab(banner, tones::kGem, 20, 5);

    AddIcon(banner, "Trophy", icons::kTrophy, Placement::At(anchor::kLeft, {20, 4}, {68, 68}));
    // Added after the trophy and larger than it: the plate spans 8 to 98 across and the trophy 20
    // to 88, so the trophy is seen only while the plate is inactive.
    Node& prize =
        AddPlate(banner, "Prize", tones::kGem.edge, 16, Placement::At(anchor::kLeft, {8, 2}, {90, 88})).node();
    Node& gems = AddShowcase(prize, "Gems", icons::kGem, Placement::Centered({84, 84}, {0, 6}), kWhite).node();
    // The amount is written once, here, so questFinalCollectPrize must have its value before the
    // panel is built.
    AddLabel(gems, "Amount", ToText(quests.questFinalCollectPrize),
             Placement::Around(anchor::kBottom, {20, 4}, {60, 38}), {.size = 34, .ink = kInk});
    quests.mainDiamondIcon = prize;  // hides the trophy

    AddLabel(banner, "Goal", Words("quests_final"), Placement::At(anchor::kLeft, {108, 23}, {204, 34}),
             {.size = 27, .ink = kInk});
    const ProgressBar bar = AddProgressBar(banner, "Progress", Placement::At(anchor::kLeft, {108, -14}, {204, 32}));
    bar.fill.bottomTint = tones::kReward.face;
    quests.progressFill = bar.fill;
    quests.progressTM = bar.label;

    quests.goButton = AddGoButton(banner, "quests_play", quests);
    quests.claimButton = AddClaimButton(banner, "ClaimFinal");
    quests.claimButton->onClick.Add(quests, &DailyQuests::ClaimPrize);
}

// Returns the label of the pill, which AddQuestPanel gives to the timer as its timerText.
Text& AddCountdown(Node& body) {
    Node& row = AddRow(body, "Countdown", 10);
    AddCaption(row, "Words", Words("quests_renewal"), Sized(160, 36), {22, anchor::kRight});
    return AddPill(row, "Time", icons::kClock, "", Sized(190, 36)).label;
}

void AddInvitation(const Interface& ui, DailyQuests& quests) {
    const Panel panel = AddPopup(ui, PopupType::DailyQuestTutorial, {.title = Words("quests_title")}, kAtOnce);
    panel.card.Add<ScaleUpOnEnable>();
    Node& list = AddShowcase(panel.body, "List", icons::kQuests, Sized(kBodyWidth, 190)).node();
    AddIcon(list, "Gems", icons::kGem, Placement::Around(anchor::kLeft, {-26, -20}, {72, 72}));
    AddIcon(list, "Tokens", icons::kCoin, Placement::Around(anchor::kRight, {26, -20}, {72, 72}));
    AddBadge(list, "New", "NEW");
    AddCaption(panel.body, "Words", Words("quests_invitation"), Sized(kBodyWidth - 30, 70), {.size = 25});
    FatButton& open =
        AddButton(panel.body, "Continue", {.text = Words("quests_open"), .tone = tones::kPlain, .at = Sized(250, 72)});
    // The same call as the HUD button makes, so both ways in open the panel alike.
    open.onClick.Add(quests, &DailyQuests::OpenDailyPanel);
    AddFinger(open.node(), {0.92f, 0.4f});
}

void AddEntry(const Interface& ui, DailyQuests& quests) {
    FatButton& button = AddSideButton(*ui.leftColumn, "Quests", icons::kQuests, Words("quests_button"));
    button.onClick.Add(quests, &DailyQuests::OpenDailyPanel);
    // The button and its badge are hidden separately: activating the button later does not bring
    // up the badge with it.
    button.node().SetActive(false);
    quests.DailyButtonBg = button.node();
    // This is the whole left column, not the button's own node.
    quests.mainCanvas = ui.leftColumn;
    quests.notification = AddBadge(button.node(), "Ready").root;
    quests.notification->SetActive(false);
}

}  // namespace

void AddQuestPanel(const Interface& ui, DailyQuestTimer& timer) {
    // Dereferenced without a check, so the timer must have its quests before this call.
    DailyQuests& quests = *timer.dailyQuests;
    const Panel panel = AddPanel(*ui.popupHost, EnumName(PopupType::DailyQuest), {.title = Words("quests_title")});
    RegisterPopup(ui, PopupType::DailyQuest, panel.root, kAtOnce);
    RectTransform::Of(panel.card).SetAnchoredPosition({0, -36});
    panel.card.Add<ScaleUpOnEnable>().overShoot = 1.2f;
    panel.close->onClick.Add(quests, &DailyQuests::ClosePanel);
    quests.panel = panel.root;

    // The rays start clear and without their final look. The sprite and colour below are handed to
    // DailyQuests as values and are not applied here.
    quests.backgroundImage = AddRays(panel.root, Sized(1000, 1000), kClear);
    // New nodes go last and would draw over the card. Taking the card's index puts the rays just
    // behind it: with the card at 1 and the rays at 2, the rays become 1 and the card 2.
    quests.backgroundImage->node().SetSiblingIndex(panel.card.SiblingIndex());
    quests.backgroundSprite = shapes::Sunburst;
    quests.backgroundColor = tones::kReward.face.WithAlpha(0.5f);
    quests.openObjects = {quests.backgroundImage->node()};

    AddFinalPrize(panel.body, quests);
    Node& list = AddColumn(panel.body, "Quests", 8);
    // Bars are appended in the order of firstDayQuests, so from an empty questBars, bar i belongs
    // to quest i.
    for (const DailyQuests::Quest& quest : quests.firstDayQuests) {
        quests.questBars.push_back(AddQuestBar(list, quests, quest));
    }
    timer.timerText = AddCountdown(panel.body);
    AddInvitation(ui, quests);
    AddEntry(ui, quests);
}

}  // namespace mall::prefabs

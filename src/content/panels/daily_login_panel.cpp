/*
 * Assembles the daily login window and the side button that opens it, then hands the finished
 * nodes to the window, its controller and the activation timer. The panel is filled from top to
 * bottom with the month bar, the week, the claim row and the hints. The hints hang on the first
 * day's widget, so the week has to be built before them. Two small components ask the controller
 * for its state while the game runs, one late in each frame and one whenever its node is enabled.
 */
#include "content/panels/reward_panels.h"
#include "content/panels/words.h"
#include "offers/daily_login/daily_login_bar.h"
#include "offers/daily_login/daily_login_controller.h"
#include "offers/daily_login/daily_login_window.h"
#include "ui/effects/flourishes.h"

namespace mall::prefabs {

using namespace panels;

namespace {

using Controller = DailyLoginRewardsController;
using State = DailyLoginRewardState;

constexpr float kGap = 10;
// Three days and the two gaps between them fill the body's width exactly. A body 500 wide would
// give (500 - 20) / 3 = 160 for each day.
constexpr Vec2 kDaySize{(kBodyWidth - 2 * kGap) / 3, 132};
constexpr int kLastDayRewards = 3;
constexpr Tone kAhead{Color::Hex(0xCFE3FF), Color::Hex(0x7F9BEB), tones::kFrame.outline};
constexpr Tone kDone{Color::Hex(0xD9F5C4), Color::Hex(0x8CCB70), Color::Hex(0x4C8A3C)};
// The window's slide is measured for a screen twice as fine as the kit's.
constexpr float kSlideScale = 0.5f;

// Shows whether a reward is waiting, on whichever of these it is given.
class ReadinessLook final : public Component {
public:
    // Any of the three may stay empty. The claim row sets them all, while the entry sets only
    // whileReady, for its badge.
    Ref<Button> button;
    Ref<Node> whileReady, whileWaiting;

    // This sits on the parent of the nodes it switches, so hiding one of them does not switch off
    // the component itself.
    void LateUpdate() override {
        const bool isReady = Controller::instance->IsRewardReadyToClaim();
        if (button) button->interactable = isReady;
        if (whileReady) whileReady->SetActive(isReady);
        if (whileWaiting) whileWaiting->SetActive(!isReady);
    }
};

// The entry is switched on in every scene, and declines until there is something behind it.
class HiddenWhileLocked final : public Component {
public:
    // The lock is read only at the moment of enabling. An unlock that comes later shows once
    // something activates the entry again.
    void OnEnable() override { node().SetActive(Controller::instance->IsUnlocked()); }
};

// The check mark is passed in because all rewards of a day share one; the last day's three views
// point to the same node.
DailyLoginRewardView& AddReward(Node& row, Node& checkmark) {
    Node& node = AddBox(row, "Reward", Sized(118, 92));
    auto& view = node.Add<DailyLoginRewardView>();
    view.rewardImage = AddIcon(node, "Icon", icons::kGift, Placement::Centered({66, 66}, {0, 11}));
    // The amount and the ride's label share this place at the foot, so only one of them should
    // show at a time. The label starts hidden.
    const Placement foot = Placement::At(anchor::kBottom, {0, 1}, {112, 32});
    view.rewardText = AddLabel(node, "Amount", "", foot, {.size = 27});
    view.boosterTimer = AddLabel(node, "Ride", Words("login_ride"), foot, {.size = 23}).node();
    view.boosterTimer->SetActive(false);
    view.claimedCheckmark = checkmark;
    return view;
}

// Builds one day as a stack of looks, one for each state, with the number, the rewards and the
// claimed stamp above them. The order of creation is the order of the layers, so the stamp has to
// come after the rewards it covers. The tone given applies only to the locked look; the other two
// are the same on every day.
DailyLoginRewardWidget& AddDay(Node& parent, Vec2 size, int rewards, const Tone& tone) {
    Node& node = AddBox(parent, "Day", Placement::Centered(size));
    auto& day = node.Add<DailyLoginRewardWidget>();
    day.rewardsAlwaysVisible = true;
    day.x3Sale = AddBox(node, "Sale");  // no graphic: nothing is tripled

    const auto addLook = [&](State state, const Tone& lookTone) -> Node& {
        Node& look = AddBox(node, EnumName(state));
        PaintSlab(look, lookTone, 18, 5);
        AddPlate(look, "Band", lookTone.edge, 13,
                 {anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {0, -6}, {-12, 28}});
        day.backgrounds.push_back({look, state});
        return look;
    };
    addLook(State::Locked, tone);
    addLook(State::Claimed, kDone);
    // A day ready to be taken wears the green of what gives, as the claim button does.
    day.rewardParent =
        AddRays(addLook(State::Ready, tones::kBuy), Placement::Centered({150, 150}, {0, -6}), kWhite).node();
    day.dayShowers = {AddLabel(node, "Number", "", Placement::At(anchor::kTop, {3, -6}, {110, 28}), {.size = 20})};

    Node& row = AddRow(node, "Rewards", 14, Placement::Fill({0, 8, 0, 34}));
    Node& stamp = AddBox(node, "Stamp");
    // Deep enough to hide the amounts' outlines below the check mark as well.
    AddPlate(stamp, "OverAmounts", kDone.edge, 13, Placement::At(anchor::kBottom, {0, 6}, {size.x - 12, 36}));
    // This is the second entry for Claimed, after the slab added above. Code that walks the list
    // must switch every node that matches a state, not just the first.
    day.backgrounds.push_back({stamp, State::Claimed});
    Node& checkmark = AddCheckMark(stamp, "Check", Placement::At(anchor::kBottom, {0, 7}, {42, 42}));
    // The mark lives inside the stamp, so it grows into view when the stamp is switched on.
    checkmark.Add<ScaleUpOnEnable>();
    for (int i = 0; i < rewards; ++i) day.rewardViews.push_back(AddReward(row, checkmark));
    return day;
}

void AddMilestone(Node& bar, DailyLoginBarUpdater::Milestone& stone, Picture medal) {
    // The stone's place is its day as a share of the month, halfway up the bar. If the month had
    // 28 days, day 7 would sit at 0.25 of the length. The cast keeps the division from dropping
    // the fraction.
    const Vec2 along{static_cast<float>(stone.day) / DailyLoginBarUpdater::kDaysInMonth, 0.5f};
    Node& rim = AddPlate(bar, "Milestone", colors::kInk, kFullyRound, Placement::Around(along, {}, {42, 42})).node();
    // The rays are added before the circle and the medals, so that those lie on top of them.
    stone.pof = AddRays(rim, Sized(150, 150), tones::kReward.face).node();
    stone.pof->SetActive(false);
    stone.circle = AddPlate(rim, "Circle", kWhite, kFullyRound, Placement::Fill(Insets::All(2.5f)));
    // Both pictures show the same medal in the same spot; the closed one is smaller and slightly
    // faded.
    stone.closedImage = AddIcon(rim, "Closed", medal, Sized(28, 28), kWhite.WithAlpha(0.8f)).node();
    stone.openImage = AddIcon(rim, "Open", medal, Sized(36, 36)).node();
    stone.label = AddLabel(rim, "Day", "", Placement::Around(anchor::kBottom, {0, -6}, {44, 22}), {.size = 19});
}

DailyLoginBarUpdater& AddMonthBar(Node& body) {
    Node& node = AddBox(body, "Month", Sized(kBodyWidth, 66));
    auto& month = node.Add<DailyLoginBarUpdater>();
    month.greenCircleColor = tones::kBuy.face;
    month.defaultCircleColor = colors::kTrack.Lighter(0.2f);

    const ProgressBar bar = AddProgressBar(node, "Bar", Placement::At(anchor::kRight, {-22, 4}, {352, 22}));
    month.barImage = bar.fill;
    // The milestones take these in order and the index is not checked, so there must be at least
    // as many medals as milestones.
    const Picture medals[] = {icons::kStar, icons::kFire, icons::kCrown, icons::kTrophy};
    for (int i = 0; auto& stone : month.milestones) AddMilestone(bar.root, stone, medals[i++]);

    Node& calendar = AddBox(node, "Calendar", Placement::Around(anchor::kLeft, {29, 2}, {58, 62}));
    PaintSlab(calendar, tones::kPlain, 12, 3);
    AddPlate(calendar, "Binding", tones::kAlert.face, 9, Placement::At(anchor::kTop, {0, -2.5f}, {53, 17}));
    month.dayTextCalendar = AddCaption(calendar, "Days", "", Placement::Fill({4, 6, 4, 18}), {.size = 29});
    month.dayTextCalendar->bold = true;
    // One node fills both roles: it is the calendar's parent and the place where the spark ends.
    month.calendarParent = month.novaFinal = calendar;

    month.novaStart = AddBox(node, "SparkStart", Placement::Centered({}, {0, -240}));
    month.nova = AddIcon(node, "Spark", Picture::Emoji("✨"), Sized(64, 64)).node();
    return month;
}

void AddWeek(Node& body, DailyLoginRewardsWindow& window) {
    Node& grid = AddGrid(body, "Days", 3, kGap);
    // The loop stops one short of kDays, since the last day goes below the grid at full width with
    // more rewards. The widgets are pushed in the order of the days, and AddHints relies on the
    // first being day one.
    for (int day = 1; day < DailyLoginRewardsSetConfig::kDays; ++day) {
        window.widgets.push_back(AddDay(grid, kDaySize, 1, kAhead));
    }
    window.widgets.push_back(AddDay(body, {kBodyWidth, kDaySize.y}, kLastDayRewards, tones::kGem));
}

void AddClaimButtons(Node& body, DailyLoginRewardsWindow& window) {
    Node& status = AddBox(body, "Status", Sized(kBodyWidth, 26));
    FatButton& claim = AddButton(body, "Claim", {.text = Words("reward_claim"), .at = Sized(260, 70)});
    // One button plays both parts, so whatever is done to either reference affects the same claim
    // button.
    window.realClaimX3Button = window.tutorialClaimButton = claim;

    // The ad buttons are never answered and the plain claim would be a twin, so these have no graphic.
    window.claimButton = AddBox(status, "Twin", Sized(0, 0)).Add<Button>();
    window.claimWithRvButton = AddBox(status, "TripleForAd", Sized(0, 0)).Add<Button>();
    window.speedUpWithRvButton = AddBox(status, "SpeedUpForAd", Sized(0, 0)).Add<Button>();

    // Enables the claim button only while a reward waits, and swaps the "ready" line for the
    // countdown in the same spot.
    auto& look = status.Add<ReadinessLook>();
    look.button = claim;
    look.whileReady = AddCaption(status, "Ready", Words("login_ready"), Placement::Fill()).node();
    look.whileWaiting = AddCaption(status, "Countdown", "", Placement::Fill()).node();
    look.whileWaiting->Add<DailyLoginRewardsTimerLabel>().prefixText = Words("login_next");
}

// At the first opening a finger points at the first day, which can be tapped itself.
void AddHints(Node& card, DailyLoginRewardsWindow& window, Controller& controller) {
    // Needs the widgets that AddWeek pushes; front() on an empty list is undefined.
    Node& first = AddBox(window.widgets.front()->node(), "FirstGift");
    AddFinger(first, {0.97f, 0.6f});
    // The claim runs as a routine on the controller. The handler keeps only a reference to it, so
    // the controller must be alive when the day is tapped.
    MakePressable(first).onClick.Add(controller,
                                     [&controller] { controller.StartRoutine(controller.ClaimRewardNoClose()); });
    // The window and the controller share this node, so either can show or hide the hint.
    window.tutorialObject = controller.TutorialObject = first;

    Node& second = AddDecoration(card, "Tomorrow", Placement::Around(anchor::kBottom, {0, -24}, {kBodyWidth, 34}));
    AddLabel(second, "Words", Words("login_tomorrow"), Placement::Fill(), {.size = 26});
    controller.secondTutorialObject = second;
    for (Node* hint : {&first, &second}) hint->SetActive(false);
}

Node& AddEntry(const Interface& ui, Controller& controller) {
    FatButton& button = AddSideButton(*ui.rightColumn, "Daily", icons::kCalendar, Words("login_button"));
    button.onClick.Add(controller, &Controller::OpenWindowRequest);
    Node& entry = button.node();
    entry.Add<HiddenWhileLocked>();
    entry.Add<ReadinessLook>().whileReady = AddBadge(entry, "Ready").root;
    // Stays off until something activates it, which is when HiddenWhileLocked checks the lock.
    entry.SetActive(false);
    return entry;
}

}  // namespace

void AddDailyLoginWindow(const Interface& ui, ActivationTimer& timer) {
    // The timer must already hold its controller, which is dereferenced right away.
    Controller& controller = *timer.dailyLoginRewardsController;
    const Panel panel = AddPanel(*ui.popupHost, EnumName(PopupType::DailyLoginRewards),
                                 {.title = Words("login_title"), .tone = tones::kReward});
    // The popup's own slide is turned off, because the window brings one of its own.
    RegisterPopup(ui, PopupType::DailyLoginRewards, panel.root, {.slides = false});
    panel.close->node().Add<DailyLoginRewardsCloseWindowButton>();

    Node& content = AddBox(panel.root, "Content", Placement::Centered({}, {0, 30})).SetLocalScale(kSlideScale);
    AddRays(content, Sized(2000, 2000), tones::kReward.face.WithAlpha(0.4f));
    panel.card.SetParent(AddBox(content, "Slider", Sized(0, 0)), Keep::LocalPose);
    // Undoes the content's scale, 0.5 * 2 = 1, so the card keeps its normal size while distances
    // inside the content are halved. A slide of 100 units there moves the card by 50, and the rays
    // of 2000 appear 1000 wide.
    panel.card.SetLocalScale(1 / kSlideScale);

    auto& window = panel.root.Add<DailyLoginRewardsWindow>();
    window.gameObjectCached = content;
    window.dailyLoginBar = AddMonthBar(panel.body);
    AddWeek(panel.body, window);
    AddClaimButtons(panel.body, window);
    AddHints(panel.card, window, controller);

    timer.dailyLoginRewardsWindow = window;
    timer.DailyLogin = AddEntry(ui, controller);
}

}  // namespace mall::prefabs

/*
 * Builds the level pass popup: tier titles, a scrolling track of rows with one prize per tier, a
 * hint at the foot and a lesson laid over it all. The tier table drives both the titles and the
 * prizes, and InColumn places both, which keeps them in line. Widgets are stored in the holders of
 * prizes and rows, and these in FundPanel. The track has to be built before the lesson, which
 * points at the first row's free prize.
 */
#include "content/panels/reward_panels.h"
#include "content/panels/words.h"
#include "offers/level_pass/fund_manager.h"

namespace mall::prefabs {

using namespace panels;

namespace {

constexpr Vec2 kPrizeSize{104, 88};
constexpr float kGap = 8;
constexpr float kRowWidth = kBodyWidth - 20;
// What three prizes, each with a gap before it, leave of a row: 3 * (104 + 8) = 336 units go to
// them. The 3 is the number of tiers and has to change with the table.
constexpr float kMarkerWidth = kRowWidth - 3 * (kPrizeSize.x + kGap);
constexpr float kTrackHeight = 500;

struct Tier {
    FundPassType type;
    const char* title;
    Tone tone;
    // Which field of a row receives the prize of this tier, so that one loop can fill them all.
    Ref<FundPrizeHolder> FundMainPrizeHolder::* holder;
};
// The order is that of the columns from left to right; AddPrize looks a tier up by its column.
constexpr Tier kTiers[] = {
    {FundPassType::Free,
     "pass_tier_free",
     {Color::Hex(0xFFB27A), Color::Hex(0xD9773B), Color::Hex(0x7A3A16)},
     &FundMainPrizeHolder::freePrizeHolder},
    {FundPassType::Pro,
     "pass_tier_pro",
     {Color::Hex(0xC9E4FF), Color::Hex(0x7FA6DB), Color::Hex(0x34497F)},
     &FundMainPrizeHolder::proPrizeHolder},
    {FundPassType::Elite, "pass_tier_elite", tones::kReward, &FundMainPrizeHolder::elitePrizeHolder}};

// Keeps its node on another.
class Shadowing final : public Component {
public:
    explicit Shadowing(Node& leader) : leader_(leader) {}

    // Copies the world position each frame, so the follower keeps up with the scrolling track
    // without being a child of it. Both nodes are placed by their centres, so equal positions make
    // them coincide.
    void LateUpdate() override { node().SetPosition(leader_->Position()); }

private:
    // Used unchecked, so the leader has to live as long as this component. Here both are under the
    // same panel.
    Ref<Node> leader_;
};

// The offset is to the centre of the cell. Column 1 starts at marker + 8 + 112 and is centred 52
// further on, at marker + 172. Only the height differs between titles and prizes.
Placement InColumn(int column, float height) {
    const float left = kMarkerWidth + kGap + static_cast<float>(column) * (kPrizeSize.x + kGap);
    return Placement::Around(anchor::kLeft, {left + kPrizeSize.x / 2, 0}, {kPrizeSize.x, height});
}

// Builds the looks of a prize on top of one another and gives each to the holder, which can then
// switch them without building anything. It starts out waiting: the open face and the shine are
// off.
FundPrizeHolder& AddPrize(Node& parent, int row, int column) {
    const Tier& tier = kTiers[column];
    Node& cell = AddBox(parent, Format("Collect{0}{1}", tier.type, row), InColumn(column, kPrizeSize.y));
    auto& prize = cell.Add<FundPrizeHolder>();
    prize.fundPassType = tier.type;
    prize.claimButton = MakePressable(cell);

    Node& face = AddBox(cell, "Face");
    prize.canvasGroup = face.Add<CanvasGroup>();
    prize.darkBG = AddTile(face, "Waiting", Placement::Fill(), tier.tone.face.Lighter(0.3f));
    prize.lightBG = AddBox(face, "Open");
    prize.lightBG->SetActive(false);
    // A prize ready to be taken wears the green of what gives, whatever its tier; the tier shows while it waits.
    PaintSlab(*prize.lightBG, tones::kBuy, 16, 5);
    // Rays and badge hang below one node, so a single switch shows or hides both.
    prize.shine = AddBox(face, "Shine");
    AddRays(*prize.shine, Placement::Centered({96, 96}, {0, 6}), kWhite);
    AddBadge(*prize.shine, "Ready");
    prize.shine->SetActive(false);

    // A skin's portrait is placed in finer units than those of the kit.
    Node& frame = AddBox(face, "Frame", Placement::Centered({}, {0, -8})).SetLocalScale(0.76f);
    // In kit units the icon is 70 * 0.76 = 53 wide, and its centre is 27 * 0.76 - 8 = 12.5 above
    // that of the cell.
    prize.fundPrizeImage = AddIcon(frame, "Icon", {}, Placement::Centered({70, 70}, {0, 27}));
    prize.fundPrizeText = AddLabel(face, "Amount", "", Placement::At(anchor::kBottom, {0, 7}, {92, 30}), {.size = 25});
    prize.lockObject = AddIcon(face, "Lock", icons::kLock, Placement::At(anchor::kTopLeft, {}, {28, 28})).node();
    // On the cell rather than the face, so the face's canvas group does not fade the tick.
    prize.checkMark = AddCheckMark(cell, "Taken", Placement::At(anchor::kTopRight, {2, 2}, {38, 38}));
    return prize;
}

// A stretch of the line that runs down the track, with a stop on it.
Node& AddMarker(Node& row, std::string name, Color line) {
    Node& marker = AddBox(row, std::move(name), Placement::At(anchor::kLeft, {}, {kMarkerWidth, kPrizeSize.y}));
    // Rows repeat every 88 + 8 = 96 units and the line is 97 long, so neighbours overlap by one
    // and no seam shows between them.
    AddBox(marker, "Line", Sized(12, kPrizeSize.y + kGap + 1)).Add<Image>().color = line;
    return marker;
}

// The closed and the opened marker take the same place and each has its own level label, so a
// level has to be written to both.
FundMainPrizeHolder& AddPassRow(Node& grid, int index) {
    Node& node = AddBox(grid, "Row", Sized(kRowWidth, kPrizeSize.y));
    auto& row = node.Add<FundMainPrizeHolder>();

    Node& closed = AddMarker(node, "Closed", colors::kTileEdge);
    Node& stop = AddBox(closed, "Stop", Sized(50, 52));
    PaintSlab(stop, tones::kFrame, kFullyRound, 3);
    row.levelTM2 = AddLabel(stop, "Level", "", Placement::Centered({36, 32}, {0, 2}), {.size = 26});
    AddIcon(stop, "Lock", icons::kLock, Placement::At(anchor::kBottomRight, {8, -8}, {26, 26}));
    row.closedObject = closed;

    Node& opened = AddMarker(node, "Opened", tones::kReward.edge);
    AddIcon(opened, "Star", icons::kStar, Sized(64, 64));
    row.levelTM = AddLabel(opened, "Level", "", Placement::Centered({36, 32}, {0, -3}),
                           {.size = 26, .ink = tones::kReward.outline});
    // As large as the star and added after its number, so it covers both while it is active.
    row.imageForLevel = AddPlate(opened, "Welcome", tones::kReward.edge, 20, Sized(64, 64)).node();
    AddIcon(*row.imageForLevel, "Gift", icons::kGift, Sized(46, 46));
    row.openedObject = opened;

    Node& prizes = AddBox(node, "Prizes");
    // Covers the prizes alone; fading it leaves the marker and its line as they are.
    row.canvasGroup = prizes.Add<CanvasGroup>();
    for (int column = 0; const Tier& tier : kTiers) row.*tier.holder = AddPrize(prizes, index, column++);
    return row;
}

void AddTierTitles(Node& body) {
    // As wide as a row of the track, so that InColumn measures from the same left edge.
    Node& titles = AddBox(body, "Tiers", Sized(kRowWidth, 36));
    AddIcon(titles, "Crown", icons::kCrown, Placement::Around(anchor::kLeft, {kMarkerWidth / 2, 2}, {48, 48}));
    for (int column = 0; const Tier& tier : kTiers) {
        const Slab plate = PaintSlab(AddBox(titles, "Tier", InColumn(column++, 38)), tier.tone, 12, 3);
        AddLabel(plate.face->node(), "Title", Words(tier.title), Placement::Fill({6, 0, 6, 0}),
                 {.size = 20, .ink = tier.tone.outline});
    }
}

void AddTrack(Node& body, FundPanel& pass) {
    // The pivot is where the last visible row lies.
    Placement at = Sized(kBodyWidth, kTrackHeight);
    // 0.12 * 500 = 60 units above the lower edge. A row of 88 centred there reaches from 16 to 104
    // and is wholly in view.
    at.pivot.y = 0.12f;
    const ScrollList track = AddScrollList(body, "Track", at, kGap);
    pass.scroll = track.view;
    pass.gridTransform = RectTransform::Of(track.content);
    for (int row = 0; row < FundManager::kRowCount; ++row) {
        // The index in the list is the row's number, and the first entry is the one the lesson
        // uses.
        pass.mainPrizeHolders.push_back(AddPassRow(track.content, row));
    }
}

void AddJumpHint(Node& body, FundPanel& pass) {
    Node& foot = AddBox(body, "Foot", Sized(kBodyWidth, 58));
    // Caption and jump button fill the same foot, so they are meant to be seen one at a time.
    pass.tutorial2 = AddCaption(foot, "More", Words("pass_more"), Placement::Fill()).node();

    FatButton& jump = AddButton(foot, "Jump", {.tone = tones::kPlain, .at = Sized(kBodyWidth, 60)});
    const TextStyle style{.size = 28, .alignment = anchor::kRight, .ink = tones::kPlain.outline};
    // Right-aligned in a box from -160 to 0, so the number ends at the middle whatever its length;
    // the prize's box starts at 60 - 55 = 5.
    pass.levelJumpText = AddLabel(jump.Face(), "Level", "", Placement::Centered({160, 40}, {-80, 0}), style);
    pass.levelJumpValueText =
        AddAmount(jump.Face(), "Prize", icons::kGem, "", Placement::Centered({110, 42}, {60, 0}), style.ink).label;
    AddIcon(jump.Face(), "Down", Picture::Emoji("👇"), Placement::At(anchor::kRight, {-14, 0}, {36, 36}));
    pass.levelJumpButton = jump;
    pass.levelJumpObject = jump.node();
}

// Dims and blocks the whole screen but for a hole over the prize.
Node& AddLesson(Node& panel, FundPrizeHolder& prize) {
    constexpr float kFar = 4000;
    Node& hole = AddBox(panel, "Lesson", Placement::Centered(kPrizeSize));
    hole.Add<Shadowing>(prize.node());
    // Each shade hangs on one edge of the hole and reaches 4000 units outwards. Those above and
    // below also cover the corners, so the side ones are only as high as the prize; if they
    // overlapped, the corners would be darker.
    const Placement sides[] = {{anchor::kTop, anchor::kTop, anchor::kBottom, {}, Vec2(kFar)},
                               {anchor::kBottom, anchor::kBottom, anchor::kTop, {}, Vec2(kFar)},
                               {anchor::kLeft, anchor::kLeft, anchor::kRight, {}, {kFar, kPrizeSize.y}},
                               {anchor::kRight, anchor::kRight, anchor::kLeft, {}, {kFar, kPrizeSize.y}}};
    for (const Placement& side : sides) {
        Image& shade = AddBackdrop(hole);
        shade.rect().Place(side);
        shade.color.a = 0.55f;
    }
    // The top of the note is at -160 + 48 = -112 and the prize ends at -44, which leaves 68 units
    // between them.
    Node& note = AddTile(hole, "Note", Placement::Centered({360, 96}, {72, -160}));
    AddCaption(note, "Words", Words("pass_lesson"), Placement::Fill({18, 12, 18, 8}), {.size = 25}).bold = true;
    AddFinger(hole, {0.88f, 0.3f});
    hole.SetActive(false);
    return hole;
}

}  // namespace

FundPanel& AddLevelPassPanel(const Interface& ui, Node& hudButton) {
    const Panel panel = AddPopup(ui, PopupType::FundPanel, {.tone = tones::kGem});
    // The same root under a second type: the tutorial is this panel, not a copy.
    RegisterPopup(ui, PopupType::FundTutorialPanel, panel.root);
    RectTransform::Of(panel.card).SetAnchoredPosition({0, -36});

    auto& pass = panel.root.Add<FundPanel>();
    pass.fundNameTM = pass.fundNameTM2 = panel.title;
    pass.foundNames = {"", Words("pass_name")};
    // Lives on the HUD button, outside the popup, so it can show while the popup is closed.
    pass.fundNotification = AddBadge(hudButton, "Ready").root;
    pass.fundNotification->SetActive(false);

    AddTierTitles(panel.body);
    AddTrack(panel.body, pass);
    AddJumpHint(panel.body, pass);
    // Needs the track to be filled: there must be at least one row for front() to be valid.
    pass.tutorialPrizeHolder = pass.mainPrizeHolders.front()->freePrizeHolder;
    // Added to the root last, so it lies over the card.
    pass.tutorial1 = AddLesson(panel.root, *pass.tutorialPrizeHolder);
    return pass;
}

}  // namespace mall::prefabs

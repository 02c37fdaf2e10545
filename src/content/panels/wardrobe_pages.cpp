/*
 * Builds the wardrobe: one popup with two pages, a scrolling tree of abilities and a shop of
 * skins, plus two small popups, one to exchange gems for missing tokens and one to show an ability
 * just earned. AddWardrobePopups puts the SkinPanel on the popup's root and the AbilitiesPanel on
 * the root of its page. The skin page and the tree come first, because the exchange popup stores
 * its widgets in the tree and its close button calls the SkinPanel. Both pages start inactive, and
 * most texts start empty.
 */
#include "content/panels/wardrobe_pages.h"

#include "content/panels/words.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/scroll_view.h"
#include "player/abilities/abilities_manager.h"
#include "player/abilities/abilities_panel.h"
#include "player/skins/skin_panel.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/popups/popup_buttons.h"
#include "ui/popups/popup_manager.h"

namespace mall::panels {

namespace {

using prefabs::Interface;

// Room for five rows, at 480 / 96.
constexpr float kTreeHeight = 480;
// The heights are those of the nodes' centres. Node 0 spans 12 to 96 and node 1, centred at 150,
// spans 108 to 192, so a gap of 12 lies between neighbours and below the first.
constexpr float kNodePitch = 96, kFirstNodeY = 54;
constexpr Vec2 kNodeSize{kBodyWidth - 24, 84};
constexpr Color kBoughtFace = Color::Hex(0xDDF8C6);

// Gives the node back, so that a widget can be hidden in the same expression that creates it.
Node& Hidden(Node& node) {
    node.SetActive(false);
    return node;
}

Text& AddBoldCaption(Node& parent, std::string name, std::string text, const Placement& at, TextStyle style) {
    Text& caption = AddCaption(parent, std::move(name), std::move(text), at, style);
    caption.bold = true;
    return caption;
}

// Each page dims the screen itself, so that the world is in plain sight while neither is open.
Panel AddPage(Node& popup, std::string name, std::string_view titleKey, const Tone& tone) {
    const Panel page = AddPanel(popup, std::move(name), {.title = Words(titleKey), .tone = tone});
    // Closing either page leaves the whole wardrobe, since both pages live in the one popup
    // registered under this type.
    page.close->node().Add<PopupExitButton>().popupType = PopupType::AbilitiesPanel;
    page.root.SetActive(false);
    return page;
}

// ---- The tree

// A point on the centre line of its parent, that far above the lower edge.
Node& AddMark(Node& parent, std::string name, float height) {
    return AddBox(parent, std::move(name), Placement::Around(anchor::kBottom, {0, height}, {0, 0}));
}

// Index 0 is the lowest row and the tree grows upwards. The node and its veil mark both become
// children of the given column, and AddTree then moves the mark out.
AbilitiesHolder& AddTreeNode(Node& column, int index) {
    const float y = kFirstNodeY + kNodePitch * static_cast<float>(index);
    Node& node = AddPlate(column, "Node", kWhite, 18, Placement::Around(anchor::kBottom, {0, y}, kNodeSize)).node();
    // Heights count from the middle of the node: 14 is above its centre line and -19 below it.
    const auto left = [](float x, float height, Vec2 size) { return Placement::At(anchor::kLeft, {x, height}, size); };
    // Takes the distance from the right edge as a positive number, hence the minus.
    const auto right = [](float x, Vec2 size) { return Placement::At(anchor::kRight, {-x, 0}, size); };

    auto& holder = node.Add<AbilitiesHolder>();
    // Comes before the other parts so that, once shown, it colours the node without covering its
    // icons and texts.
    Node& boughtFace = Hidden(AddPlate(node, "Bought", kBoughtFace, 18).node());
    holder.specialBackgroundSprite = AddPlate(node, "Special", colors::kWell, 14, left(8, 0, {68, 68}));
    holder.abilityImage = AddIcon(node, "Icon", icons::kHourglass, left(20, 9, {44, 44}));
    holder.miniAbilityIcon = AddIcon(node, "Mini", icons::kStar, left(60, 28, {22, 22}));
    holder.abilityText = AddBoldCaption(node, "Detail", "", left(90, 14, {180, 34}), {21, anchor::kLeft, kWhite});
    holder.levelText = AddBoldCaption(node, "Level", "", left(90, -19, {80, 24}), {19, anchor::kLeft});
    holder.abilityLevelText = AddLabel(node, "Rank", "", left(8, -23, {68, 20}), {17});
    holder.abilityValueText = AddBoldCaption(node, "Value", "", right(52, {78, 40}), {28});
    holder.abilityText->color = colors::kInk;
    holder.levelText->color = colors::kSoftInk;
    holder.unlockedAbilityColor = tones::kBuy.outline;

    // The lock and the tick below share one place. A row starts with the lock visible and the tick
    // hidden.
    holder.lockedLock = AddIcon(node, "Lock", icons::kLock, right(12, {34, 34})).node();
    holder.unlockedObjects = {boughtFace, Hidden(AddCheckMark(node, "Tick", right(12, {34, 34})))};
    // Added last, so it lies over the whole node. Its alpha of 0 keeps it unseen until something
    // raises it.
    holder.holderFlash = AddPlate(node, "Flash", tones::kReward.face.WithAlpha(0), 18);
    // The middle of the gap above the node: for node 0 this is 54 + 48 = 102, between 96 and 108.
    holder.darkStartPoint = AddMark(column, "VeilStart", y + kNodePitch / 2);
    return holder;
}

void AddTree(AbilitiesPanel& tree, Node& body) {
    // The pivots of the window and of the column are both at the foot, so the column rests at a height of 0.
    Image& window =
        AddPlate(body, "Tree", colors::kWell, 0, Placement::At(anchor::kBottom, {}, {kBodyWidth, kTreeHeight}));
    // Lets a drag that starts between the nodes land on the window too.
    window.raycastTarget = true;
    Node& view = window.node();
    view.Add<ClipMask>();
    // One pitch taller than the rows need. With 10 rows the column is 1056 high and the top node
    // ends at 960, which leaves 96 free above it.
    Node& column =
        AddBox(view, "Column",
               Placement::At(anchor::kBottom, {}, {kBodyWidth, kNodePitch * (AbilitiesManager::kRowCount + 1)}));
    // Stretches with the column but is one pitch shorter, so it begins 48 above the foot, behind
    // the first node, and ends 48 below the top.
    AddPlate(column, "Stem", colors::kTileEdge, 0,
             {anchor::kBottom, anchor::kTop, anchor::kCenter, {}, {14, -kNodePitch}});
    Node& nodes = AddBox(column, "Nodes", {anchor::kBottomLeft, anchor::kTopRight, anchor::kBottom});
    for (int index = 0; index < AbilitiesManager::kRowCount; ++index) {
        tree.abilities.push_back(AddTreeNode(nodes, index));
        // Leaves just the rows under "Nodes", so that child i there is row i. The mark keeps its
        // height, because "Nodes" fills the column and shares its foot.
        tree.abilities.back()->darkStartPoint->SetParent(column);
    }
    tree.scroll = view.Add<ScrollView>();
    tree.scroll->content = RectTransform::Of(column);

    // Needs the content to be set and sized first. The veil is as tall as the column, so it can
    // cover every row.
    const Vec2 veil{kBodyWidth, tree.scroll->content->Size().y};
    // A child of the window, not of the column, so scrolling alone does not move it. It comes
    // after the column and therefore draws over the rows.
    tree.darkBackground =
        AddPlate(view, "Veil", colors::kInk.WithAlpha(0.2f), 0, Placement::At(anchor::kBottom, {}, veil)).node();
    // These four marks stand still in the window, while the rows' darkStartPoints scroll with the
    // column. Their heights are 0, 96, 480 and 768, the last being three rows above the visible
    // top.
    tree.darkLimitStart = AddMark(view, "Foot", 0);
    tree.distanceControl = AddMark(view, "Stage", kNodePitch);
    tree.minLimitTransform = AddMark(view, "Top", kTreeHeight);
    tree.maxLimitTransform = AddMark(view, "Horizon", kTreeHeight + 3 * kNodePitch);
}

// The tag of the special row ahead, in the bar above the tree between the level and the way to the skins: over the
// tree it would hide the top row's words.
void AddTagAhead(AbilitiesPanel& tree, Node& top, const Placement& at) {
    Node& preview = Hidden(AddPlate(top, "Preview", colors::kInk, 16, at).node());
    tree.nextSpecialAbility = preview;
    tree.nextSpecialAbilityBackgroundImage =
        AddPlate(preview, "Special", kWhite, 12, Placement::At(anchor::kLeft, {4, 0}, {36, 36}));
    tree.nextSpecialAbilityImage =
        AddIcon(preview, "Icon", icons::kStar, Placement::At(anchor::kLeft, {8, 0}, {28, 28}));
    tree.nextSpecialAbilityLevelText =
        AddLabel(preview, "Level", "", Placement::At(anchor::kRight, {-5, 0}, {56, 32}), {22});
}

// The note lies over the top of the tree, on the farthest rows, so that the row the free upgrade buys stays in sight.
Node& AddHints(Node& card) {
    constexpr float kBelowLevelLine = 128;
    Node& hints = Hidden(AddDecoration(card, "Hints"));
    // The note and the finger are each hidden inside a parent that is hidden as well, so
    // activating "Hints" alone shows neither.
    Node& note = Hidden(AddTile(
        hints, "Note", Placement::At(anchor::kTop, {0, -kBelowLevelLine}, {kBodyWidth - 12, 94}), tones::kReward.face));
    AddBoldCaption(note, "Text", Words("abilities_hint"), Placement::Fill(Insets::All(12)), {24});
    Hidden(AddIcon(hints, "Finger", icons::kFinger, Placement::Around(anchor::kBottom, {110, 14}, {72, 72})).node());
    return hints;
}

AbilitiesPanel& AddAbilitiesPage(Node& popup) {
    const Panel page = AddPage(popup, "AbilitiesPage", "abilities_title", tones::kFrame);
    auto& tree = page.root.Add<AbilitiesPanel>();
    tree.exitButton = page.close->node();

    Node& top = AddBox(page.body, "Top", Sized(kBodyWidth, 54));
    tree.levelText = AddLabel(top, "Level", "", Placement::At(anchor::kLeft, {6, 0}, {140, 44}), {34, anchor::kLeft});
    FatButton& toSkins =
        AddButton(top, "Skins",
                  {Words("skins_title"), icons::kShirt, tones::kPlain, Placement::At(anchor::kRight, {}, {160, 54})});
    tree.btnSkin = toSkins;
    tree.skinButtonNotification = Hidden(AddBadge(toSkins.node(), "Dot").root);

    AddTree(tree, page.body);
    // Starts at 152, just clear of the level text, which ends at 146.
    AddTagAhead(tree, top, Placement::At(anchor::kLeft, {152, 0}, {104, 46}));
    Node& foot = AddRow(page.body, "Foot", 16);
    Node& price = AddBox(foot, "Price", Sized(180, 72));
    AddIcon(price, "Token", icons::kCoin, Placement::At(anchor::kLeft, {4, 0}, {50, 50}));
    // The inset of 62 clears the token icon, which ends at 54.
    tree.currencyText = AddBoldCaption(price, "Tokens", "", Placement::Fill({.left = 62}), {28, anchor::kLeft});
    FatButton& upgrade = AddButton(foot, "Upgrade", {.text = Words("abilities_upgrade")});
    // Both conditions ask the manager anew at each call and answer false while there is no
    // instance.
    upgrade.affords = [] { return AbilitiesManager::instance && AbilitiesManager::instance->IsTokenEnough(); };
    // Becomes false once NextAbility has nothing more to give.
    upgrade.available = [] { return AbilitiesManager::instance && AbilitiesManager::instance->NextAbility(); };
    tree.upgradeButtonComponent = upgrade;
    // Hung on the card rather than the body, so the hints take no room in the body's layout and
    // draw over the tree.
    tree.tutorialObjectParent = AddHints(page.card);
    return tree;
}

// Both small popups lead back to the tree, behind which the player would otherwise be held for good.
void AddExchangePopup(const Interface& ui, AbilitiesPanel& tree, SkinPanel& popup) {
    const Panel panel = prefabs::AddPopup(ui, PopupType::AbilitiesNotEnoughPanel,
                                          {.title = Words("abilities_short"), .tone = tones::kGem}, {.slides = false});
    panel.close->onClick.Add(popup, &SkinPanel::OpenAbilitiesPanel);
    AddShowcase(panel.body, "Token", icons::kCoin, Sized(kBodyWidth, 170));
    tree.neededCountTM =
        AddLabel(panel.body, "Missing", "", Sized(kBodyWidth, 52), {48, anchor::kCenter, tones::kAlert.edge});
    AddCaption(panel.body, "Offer", Words("abilities_exchange"), Sized(kBodyWidth, 32));
    // The button and the missing amount above belong to the tree's fields although they sit in
    // another popup, so the tree has to outlive neither more nor less than this popup's use of
    // them.
    tree.exchangeButton = prefabs::AddSpendButton(panel.body, "Exchange", CurrencyType::Gem);
}

AbilitiesSpecialInfo& AddInfoPopup(const Interface& ui, AbilitiesManager& abilities) {
    // The false leaves out the close button, which makes "Continue" the way out.
    const Panel panel = prefabs::AddPopup(ui, PopupType::AbilitiesInfoPanel,
                                          {Words("abilities_earned"), tones::kReward, false}, {.slides = false});
    auto& info = panel.root.Add<AbilitiesSpecialInfo>();
    info.abilityIcon = AddShowcase(panel.body, "Icon", icons::kStar, Sized(kBodyWidth, 200));
    info.abilityName = AddLabel(panel.body, "Name", "", Sized(kBodyWidth, 44), {36});
    info.abilityInfo = AddCaption(panel.body, "Detail", "", Sized(kBodyWidth, 32));
    FatButton& done = AddButton(panel.body, "Continue", {.text = Words("abilities_continue"), .tone = tones::kPlain});
    done.node().Add<PopupExitButton>().popupType = PopupType::AbilitiesInfoPanel;
    // Runs on the same click that closes the popup through the PopupExitButton.
    done.onClick.Add(abilities, &AbilitiesManager::AbilityEarnEffect);
    return info;
}

// ---- The skins

SkinPanelWidget& AddSkinTile(Node& grid, const SkinConfig& skin) {
    Node& node = AddBox(grid, skin.skinName, Sized(97, 112));
    auto& tile = node.Add<SkinPanelWidget>();
    tile.widgetButton = MakePressable(node);
    // Reaches 5 past the tile on each side. The background covers its middle, so it shows as a
    // rim, and its radius of 21 is the background's 16 plus those 5.
    tile.highlightObject =
        Hidden(AddPlate(node, "Highlight", tones::kReward.edge, 21, Placement::Fill(Insets::All(-5))).node());
    tile.defaultBackgroundImage = AddPlate(node, "Background", kWhite, 16);
    tile.normalSkinBackground = tones::kAd.face.Lighter(0.65f);
    tile.specialSkinBackground = tones::kGem.face.Lighter(0.6f);
    // Lies over the background and under the portrait. The tick is its child, so both come and go
    // together.
    tile.selectedBackground = AddPlate(node, "Worn", tones::kBuy.face.Lighter(0.4f), 16).node();
    AddCheckMark(*tile.selectedBackground, "Tick", Placement::At(anchor::kBottomRight, {-3, 3}, {26, 26}));

    tile.skinImage = AddIcon(node, "Portrait", skin.skinSprite, Sized(104, 104));
    // The group is on the portrait alone, so its alpha fades the figure but not the lock, the gem
    // or the bonus.
    tile.canvasGroup = tile.skinImage->node().Add<CanvasGroup>();
    tile.canvasGroup->alpha = 0.6f;
    tile.lockObject =
        AddIcon(node, "Lock", icons::kLock, Placement::At(anchor::kBottomRight, {-3, 5}, {28, 28})).node();
    tile.gemHint = AddIcon(node, "Gem", icons::kGem, Placement::At(anchor::kBottomLeft, {3, 5}, {26, 26})).node();
    tile.bonusText = AddLabel(node, "Bonus", "", Placement::At(anchor::kTopLeft, {4, -2}, {56, 22}), {18});
    // The same node as the text, so switching bonusObject off hides the words as well.
    tile.bonusObject = tile.bonusText->node();
    tile.notificationDot = Hidden(AddBadge(node, "Dot").root);
    return tile;
}

// Both notes of the stage take this same place, so they would cover each other if shown together.
// Just the text is returned, and the plate is its parent.
Text& AddNote(Node& stage, std::string name) {
    Node& box =
        AddPlate(stage, std::move(name), colors::kGlass, 16, Placement::At(anchor::kBottom, {0, 6}, {380, 38})).node();
    return AddLabel(box, "Text", "", Placement::Fill({10, 2, 10, 2}), {20});
}

void AddPreview(SkinPanel& popup, Node& body, const SkinPanelConfig& skins) {
    Node& stage = AddPlate(body, "Stage", colors::kWell, 18, Sized(kBodyWidth, 270)).node();
    stage.Add<ClipMask>();
    // Switches off the picture component alone, which was given no picture to draw; its node stays
    // active.
    AddShowcase(stage, "Rays", {}, Sized(kBodyWidth, 260), kWhite).SetEnabled(false);
    // Every skin gets a full preview up front, stacked in one place, and all are still active when
    // this loop ends.
    for (const SkinConfig& skin : skins.skinList) {
        Node& preview = AddBox(stage, "Preview");
        AddIcon(preview, "Figure", skin.skinSprite, Sized(256, 256));
        AddLabel(preview, "Name", skin.skinName, Placement::At(anchor::kTopLeft, {14, -8}, {130, 34}),
                 {26, anchor::kLeft});
        // Keyed by skinID, which must be unique: a repeated one would replace the entry and leave
        // the earlier preview out of reach.
        popup.skinVisualDictionary.bySkinID[skin.skinID] = preview;
    }
    // The lock and the notes follow the loop so that they draw over whichever preview is showing.
    popup.lockObject =
        AddIcon(stage, "Lock", icons::kLock, Placement::At(anchor::kTopRight, {-12, -10}, {48, 48})).node();
    popup.skinInformationText = AddNote(stage, "HowToUnlock");
    popup.skinBonusInformationText = AddNote(stage, "Bonus");
}

void AddSkinPage(SkinPanel& popup, const SkinPanelConfig& skins) {
    constexpr int kLongestName = 14;
    const Panel page = AddPage(popup.node(), "SkinPage", "skins_title", tones::kFrame);
    popup.skinPanel = page.root;

    Node& top = AddBox(page.body, "Top", Sized(kBodyWidth, 54));
    popup.skinNameInputField = AddTextInput(top, "PlayerName", "", Placement::At(anchor::kLeft, {}, {226, 50}));
    popup.skinNameInputField->characterLimit = kLongestName;
    popup.abilitiesButton = AddButton(
        top, "BackToAbilities",
        {Words("abilities_title"), icons::kUpgrade, tones::kPlain, Placement::At(anchor::kRight, {}, {186, 54})});
    AddPreview(popup, page.body, skins);
    Node& grid = AddGrid(page.body, "Tiles", 4, 11);
    // Tiles are appended in the order of skinList, so from an empty list, widget i stands for skin
    // i.
    for (const SkinConfig& skin : skins.skinList) popup.skinPanelWidgets.push_back(AddSkinTile(grid, skin));

    // A plain box and not a row: the buy, wear and locked buttons lie on top of one another, and
    // one at a time is meant to be active.
    Node& action = AddBox(page.body, "Action", Sized(kBodyWidth, 72));
    popup.gemSpendButton = prefabs::AddSpendButton(action, "BuySkin", CurrencyType::Gem);
    popup.selectButton = AddButton(action, "Wear", {.text = Words("skins_wear"), .tone = tones::kPlain});
    popup.graySelectButton = AddButton(action, "Locked", {Words("skins_locked"), icons::kLock, tones::kDisabled});
    // Keeps the grey button from taking a press, as it merely states that the skin is locked.
    popup.graySelectButton->interactable = false;
}

}  // namespace

SkinPanel& AddWardrobePopups(const Interface& ui, const SkinPanelConfig& skins, AbilitiesManager& abilities) {
    Node& root = AddBox(*ui.popupHost, "WardrobePopup");
    prefabs::RegisterPopup(ui, PopupType::AbilitiesPanel, root, {.dims = false, .slides = false});
    // On the root rather than on the skin page, so the component's node does not go inactive with
    // that page.
    auto& popup = root.Add<SkinPanel>();
    AddSkinPage(popup, skins);

    AbilitiesPanel& tree = AddAbilitiesPage(root);
    // The skin panel and the manager share this one tree.
    popup.abilitiesPanel = abilities.abilitiesPanel = tree;
    AddExchangePopup(ui, tree, popup);
    abilities.specialInfo = AddInfoPopup(ui, abilities);
    return popup;
}

}  // namespace mall::panels

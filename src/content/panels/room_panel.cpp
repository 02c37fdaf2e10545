/*
 * Builds the panel where a player picks a look for a room, as a row of kRoomLooks cards. Pressing
 * a card's tile calls DisplayButtonClick and pressing a button under it calls ApplyButtonClick,
 * both with the card's index. Pictures, prices and stars start empty, and the widgets are stored
 * in the RoomUpgradePanel and its cards.
 */
#include "content/panels/room_panel.h"

#include <fmt/format.h>

#include "content/panels/kit/panel.h"

namespace mall::panels {
namespace {

constexpr float kCardWidth = 132;

// The index is a look's number or kApplyForGems, which has to differ from the looks' numbers for
// ApplyButtonClick to tell the gem button apart.
FatButton& AddApplyButton(Node& column, RoomUpgradePanel& panel, int index, ButtonLook look) {
    look.at = Sized(kCardWidth, 56);
    FatButton& button = AddButton(column, fmt::format("Apply{}", index), look);
    button.onClick.Add(panel, [&panel, index] { panel.ApplyButtonClick(index); });
    return button;
}

void AddLook(Node& row, RoomUpgradePanel& panel, int index) {
    Node& column = AddColumn(row, "Look", 10);
    Node& tile = AddTile(column, fmt::format("Look{}", index), Sized(kCardWidth, 190));
    MakePressable(tile).onClick.Add(panel, [&panel, index] { panel.DisplayButtonClick(index); });
    // Looks are added from 0 upwards, so entry i is the mark of look i.
    panel.selectDeskObjects.push_back(
        AddCheckMark(tile, "Selected", Placement::At(anchor::kTopRight, {6, 6}, {36, 36})));

    auto& card = column.Add<RoomUpgradeButton>();
    card.sprite = AddIcon(tile, "Picture", {}, Placement::At(anchor::kTop, {0, -14}, {84, 84}));
    // Measured from the foot of the 190 high tile, the stars take 16 to 48, the price 52 to 84 and
    // the picture 92 to 176, so none overlap.
    card.roomPriceText =
        AddAmount(tile, "Price", icons::kMoney, "", Placement::At(anchor::kBottom, {0, 52}, {116, 32})).label;
    card.bonusStarText =
        AddAmount(tile, "Stars", icons::kStar, "", Placement::At(anchor::kBottom, {0, 16}, {116, 32})).label;
    panel.buttons[index] = card;

    const bool isPremium = index == RoomUpgradePanel::kPremiumLook;
    const ButtonLook forAd{.text = "Free", .icon = icons::kAd, .tone = tones::kAd};
    card.buttonTransform = AddApplyButton(column, panel, index, isPremium ? forAd : ButtonLook{"Apply"}).node();
    if (!isPremium) {
        // As tall as the gem button, which keeps this column level with the premium one.
        // gemButtonTransform stays unset on these cards.
        AddBox(column, "Gap", Sized(kCardWidth, 56));
        return;
    }
    const std::string price = std::to_string(RoomUpgradePanel::kGemPrice);
    FatButton& forGems =
        AddApplyButton(column, panel, RoomUpgradePanel::kApplyForGems, {price, icons::kGem, tones::kGem});
    card.gemButtonTransform = forGems.node();
    panel.gemTM = forGems.label;
}

}  // namespace

RoomUpgradePanel& AddRoomUpgradePanel(Node& canvas) {
    auto& panel = AddBox(canvas, "RoomUpgradePanel").Add<RoomUpgradePanel>();
    const Panel visual = AddPanel(panel.node(), "Visual", {.closable = false});
    // Only the child is hidden; the node that holds the component stays active.
    visual.root.SetActive(false);
    panel.Visual = visual.root;
    panel.levelTM = visual.title;

    Node& row = AddRow(visual.body, "Looks");
    for (int look = 0; look < kRoomLooks; ++look) AddLook(row, panel, look);
    return panel;
}

}  // namespace mall::panels

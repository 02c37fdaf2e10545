/*
 * Assembles whole panels and list rows from the kit's smaller pieces. AddPanel stacks a backdrop
 * and a card under one root; the card is a column around the body, and its shadow, frame and
 * ribbon are decorations that the column's layout ignores, so they do not add to its height. What
 * a caller puts into the returned body makes the card grow. Pieces are added from back to front,
 * and that order matters wherever they overlap.
 */
#include "content/panels/kit/panel.h"

namespace mall::panels {
namespace {

constexpr float kCardRadius = 36;
constexpr float kRim = 9;
// The order is left, bottom, right, top. The top is the largest because the lower half of the
// ribbon, 36 of its 72, hangs into the card.
constexpr Insets kCardPadding{28, 36, 28, 58};
constexpr float kRibbonHeight = 72;
constexpr float kRibbonWidthShare = 0.7f;

// `side` is -1 for the left one and 1 for the right.
void AddRibbonTail(Node& ribbon, float side, const Tone& tone) {
    Node& tail = AddBox(ribbon, "Tail", Placement::Around({0.5f + side / 2, 0.5f}, {side * 6, -10}, {60, 52}));
    // The shape is notched on its left, so the left tail keeps a scale of 1 and the right one is
    // mirrored with -1.
    tail.SetLocalScale({-side, 1, 1});
    // AddIcon preserves the aspect, which would keep the square shape from filling this 60x52 box.
    // The cloth has no inset on its inner side, where the band covers it.
    AddIcon(tail, "Outline", shapes::RibbonTail, Placement::Fill(), tone.outline).preserveAspect = false;
    AddIcon(tail, "Cloth", shapes::RibbonTail, Placement::Fill({4.5f, 2.5f, 0, 2.5f}), tone.edge).preserveAspect =
        false;
}

void PaintCard(Node& card, const Tone& tone) {
    AddShadow(card, 26);
    Node& frame = AddDecoration(card, "Frame");
    const Slab slab = PaintSlab(frame, tone, kCardRadius, 7);
    // The card has to catch presses itself, or those between its buttons would fall through to the
    // backdrop.
    slab.outline->raycastTarget = true;
    // The groove is inset by 7 and the paper by 9, so a ring 2 wide in the edge colour stays
    // visible around the paper.
    AddPlate(slab.face->node(), "Groove", tone.edge, kCardRadius - kRim, Placement::Fill(Insets::All(kRim - 2)));
    AddPlate(slab.face->node(), "Paper", colors::kPaper, kCardRadius - kRim - 2, Placement::Fill(Insets::All(kRim)));
}

}  // namespace

Canvas& AddCanvas(Node& parent, std::string name, int sortingOrder) {
    Canvas& canvas = AddBox(parent, std::move(name), Placement::Centered(Canvas::kPhoneSize)).Add<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

Image& AddBackdrop(Node& parent) {
    Image& backdrop = AddDecoration(parent, "Backdrop").Add<Image>();
    backdrop.color = colors::kBackdrop;
    backdrop.raycastTarget = true;
    return backdrop;
}

Text& AddRibbon(Node& parent, std::string title, const Tone& tone, float width) {
    Node& ribbon = AddDecoration(parent, "Ribbon", Placement::Around(anchor::kTop, {0, 0}, {width, kRibbonHeight}));
    // The tails come before the band so that it lies over their inner ends.
    for (const float side : {-1.0f, 1.0f}) AddRibbonTail(ribbon, side, tone);
    const Slab band = PaintSlab(AddBox(ribbon, "Band"), tone, 16, 6);
    return AddLabel(band.face->node(), "Title", std::move(title), Placement::Fill({16, 2, 16, 0}),
                    {.size = 36, .ink = tone.outline});
}

Panel AddPanel(Node& parent, std::string name, const PanelLook& look) {
    Node& root = AddBox(parent, std::move(name));
    Image& backdrop = AddBackdrop(root);

    Node& card = AddColumn(root, "Card");
    card.Get<ColumnLayout>()->padding = kCardPadding;
    PaintCard(card, look.tone);
    Node& body = AddColumn(card, "Body", 14, Sized(look.bodyWidth, 0));
    // A column that is given a placement fits neither way by itself. Here the width stays at
    // bodyWidth and only the height follows the content.
    body.Get<ColumnLayout>()->fitHeight = true;

    // Added after the body, to lie over the top of the card. At the usual width it is 424 * 0.7 =
    // 296.8 wide, without its tails.
    Text& title = AddRibbon(card, look.title, look.tone, look.bodyWidth * kRibbonWidthShare);
    return {root, backdrop, card, body, title, look.closable ? &AddCloseButton(card) : nullptr};
}

ListRow AddListRow(Node& parent, std::string name, Picture icon, std::string title, Vec2 size) {
    constexpr float kMargin = 10, kActionWidth = 116;
    Node& tile = AddTile(parent, std::move(name), Placement::Centered(size));
    // The default size of 404x92 gives a hollow of 92 - 20 - 4 = 68, text from x = 88, and a title
    // line of 404 - 88 - 116 - 20 = 180 by 30. A row must be wide enough to leave that line a
    // positive width. The offsets of 2 in y follow the tile's face, whose thicker lower edge puts
    // its middle 2 above the tile's.
    const float side = size.y - 2 * kMargin - 4, left = side + 2 * kMargin;
    const Vec2 line{size.x - left - kActionWidth - 2 * kMargin, side / 2 - 4};

    Node& hollow = AddPlate(tile, "Hollow", colors::kPaper.Darker(0.02f), 14,
                            Placement::At(anchor::kLeft, {kMargin, 2}, Vec2(side)))
                       .node();
    Node& lines = AddColumn(tile, "Lines", 5, Placement::At(anchor::kLeft, {left, 3}, {line.x, side}));
    Text& heading = AddCaption(lines, "Title", std::move(title), Placement::Centered(line), {23, anchor::kLeft});
    heading.bold = true;
    return {
        tile, AddIcon(hollow, "Icon", std::move(icon), Placement::Fill(Insets::All(5))), heading,
        AddBox(lines, "Detail", Sized(line.x, line.y - 4)),
        AddBox(tile, "Action", Placement::At(anchor::kRight, {-kMargin, 2}, {kActionWidth, std::min(side, 58.0f)}))};
}

Toggle& AddToggleRow(Node& parent, std::string name, Picture icon, std::string title) {
    // The name is copied here and moved only in the last line: "Sound" gives a row "SoundRow" that
    // holds a toggle "Sound".
    const ListRow row = AddListRow(parent, name + "Row", std::move(icon), std::move(title));
    row.detail.SetActive(false);
    return AddToggle(row.action, std::move(name));
}

}  // namespace mall::panels

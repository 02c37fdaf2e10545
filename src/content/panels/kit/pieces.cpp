/*
 * Builds the small parts that panels are made of, each as a node with a placement, images and
 * texts. Nearly everything goes through AddBox, and PaintRound draws the plates, slabs, tiles and
 * badges by stretching one round sprite. Parts that must not take a place in their parent's layout
 * are made with AddDecoration. Several builders read their box's height right after placing it and
 * derive icon and lettering sizes from it once, so resizing the node later does not rescale those.
 */
#include "content/panels/kit/pieces.h"

#include "engine/time.h"
#include "engine/widgets/canvas.h"
#include "ui/effects/flourishes.h"

namespace mall::panels {
namespace {

constexpr float kOutline = 2.5f;
constexpr float kSmallestLettering = 9;

// The tint that takes a face part of the way to its edge's colour: grey would muddy the warm tones.
Color ShadeOf(const Tone& tone) {
    // Each channel of the ratio is what turns the face into the edge when multiplied: an edge half
    // as bright gives 0.5, and 35% of the way there from white is 0.825. No face channel may be 0,
    // since it is a divisor.
    const Color ratio{tone.edge.r / tone.face.r, tone.edge.g / tone.face.g, tone.edge.b / tone.face.b};
    return Lerp(kWhite, ratio, 0.35f);
}

class SlowSpin final : public Component {
public:
    // Unscaled time keeps the rays turning while the game's time is slowed or stopped. One turn
    // takes 360 / 18 = 20 seconds.
    void Update() override { node().Rotate({0, 0, -kDegreesPerSecond * Time::UnscaledDelta()}); }

private:
    static constexpr float kDegreesPerSecond = 18;
};

Text& AddText(Node& parent, std::string name, std::string words, const Placement& at, const TextStyle& style) {
    Text& text = AddBox(parent, std::move(name), at).Add<Text>();
    text.text = std::move(words);
    text.fontSize = style.size;
    // Auto size may shrink words that do not fit their box, but not below this limit.
    text.fontSizeMin = kSmallestLettering;
    text.autoSize = true;
    text.alignment = style.alignment;
    return text;
}

template <class Group>
Group& AddGroup(Node& parent, std::string name, float spacing, const std::optional<Placement>& at) {
    Group& group = AddBox(parent, std::move(name), at.value_or(Sized(0, 0))).Add<Group>();
    group.spacing = spacing;
    // With a placement the group keeps the size it is given; without one it starts at zero and
    // takes its size from its children. Callers that want a mixture switch one direction on
    // afterwards.
    group.fitWidth = group.fitHeight = !at;
    return group;
}

// Reads the size as it is now, so the node has to be placed first, and so does its parent if it
// stretches with it.
float HeightOf(Node& node) { return RectTransform::Of(node).Size().y; }

}  // namespace

Node& AddBox(Node& parent, std::string name, const Placement& at) {
    return RectTransform::Of(parent.AddChild(std::move(name))).Place(at).node();
}

Node& AddDecoration(Node& parent, std::string name, const Placement& at) {
    Node& decoration = AddBox(parent, std::move(name), at);
    // Without this, a row or column on the parent would line the decoration up with the real
    // content.
    RectTransform::Of(decoration).ignoreLayout = true;
    return decoration;
}

Image& PaintRound(Node& node, Color color, float radius) {
    Image& image = node.Add<Image>();
    image.sprite = shapes::Round;
    // The sprite's corner is 63 pixels, so a radius of 36 scales the border to about 0.57.
    image.borderScale = radius / shapes::kCornerPixels;
    image.color = color;
    return image;
}

Image& AddPlate(Node& parent, std::string name, Color color, float radius, const Placement& at) {
    return PaintRound(AddBox(parent, std::move(name), at), color, radius);
}

void AddShadow(Node& parent, float blur) {
    // Negative insets reach beyond the parent, further below than above: a blur of 26 sticks out
    // 36.4 at the bottom and 10.4 at the top, so the shadow seems to fall downwards.
    Node& node = AddDecoration(parent, "Shadow", Placement::Fill({-blur, -blur * 1.4f, -blur, -blur * 0.4f}));
    // Blur has the same border as Round, so the scale worked out for Round still holds after the
    // swap.
    PaintRound(node, colors::kBackdrop.WithAlpha(0.45f), blur * 2.5f).sprite = shapes::Blur;
}

Image& AddIcon(Node& parent, std::string name, Picture icon, const Placement& at, Color tint) {
    Image& image = AddBox(parent, std::move(name), at).Add<Image>();
    image.sprite = std::move(icon);
    image.preserveAspect = true;
    image.color = tint;
    return image;
}

// The face's lower tint depends on both face and edge, so it is worked out anew with them. The
// gloss needs no change, being translucent white over whatever tone is beneath.
void Slab::SetTone(const Tone& tone) const {
    outline->color = tone.outline;
    edge->color = tone.edge;
    face->color = tone.face;
    face->bottomTint = ShadeOf(tone);
}

Slab PaintSlab(Node& node, const Tone& tone, float radius, float depth) {
    // The outline is painted on the node itself, with edge and face as its children. The face's
    // bottom inset is larger by `depth`, and that strip is where the edge shows. Each radius
    // shrinks with its inset to keep the curves parallel; the gloss loses 2 * 2.5, so `radius`
    // should be more than 5.
    const Slab slab{PaintRound(node, tone.outline, radius),
                    AddPlate(node, "Edge", tone.edge, radius - kOutline, Placement::Fill(Insets::All(kOutline))),
                    AddPlate(node, "Face", tone.face, radius - kOutline,
                             Placement::Fill({kOutline, kOutline + depth, kOutline, kOutline}))};
    slab.SetTone(tone);
    // Stretches from the middle of the face to its top, 4 in from either side. Being 3 lower and 3
    // shorter, it still ends exactly at the middle.
    const Placement upperHalf{anchor::kLeft, anchor::kTopRight, anchor::kTop, {0, -3}, {-8, -3}};
    AddPlate(slab.face->node(), "Gloss", kWhite.WithAlpha(0.36f), radius - 2 * kOutline, upperHalf).bottomTint.a = 0.2f;
    return slab;
}

Text& AddLabel(Node& parent, std::string name, std::string text, const Placement& at, TextStyle style) {
    Text& label = AddText(parent, std::move(name), std::move(text), at, style);
    label.bold = true;
    // Here the style's ink colours the outline around the letters, whereas in AddCaption it
    // colours the letters themselves.
    label.outlineColor = style.ink;
    label.outlineWidth = 0.09f;
    label.outlineDrop = 0.07f;
    return label;
}

Text& AddCaption(Node& parent, std::string name, std::string text, const Placement& at, TextStyle style) {
    Text& caption = AddText(parent, std::move(name), std::move(text), at, style);
    caption.color = style.ink;
    caption.wrap = true;
    return caption;
}

Node& AddRow(Node& parent, std::string name, float spacing, std::optional<Placement> at) {
    return AddGroup<RowLayout>(parent, std::move(name), spacing, at).node();
}

Node& AddColumn(Node& parent, std::string name, float spacing, std::optional<Placement> at) {
    return AddGroup<ColumnLayout>(parent, std::move(name), spacing, at).node();
}

Node& AddGrid(Node& parent, std::string name, int columns, float spacing, std::optional<Placement> at) {
    GridLayout& grid = AddGroup<GridLayout>(parent, std::move(name), spacing, at);
    grid.columns = columns;
    return grid.node();
}

ScrollList AddScrollList(Node& parent, std::string name, const Placement& at, float spacing) {
    constexpr float kMargin = 10;
    Image& well = AddPlate(parent, std::move(name), colors::kWell, 18, at);
    // Lets the gaps between the items take the pointer too, so that a drag can begin there.
    well.raycastTarget = true;
    well.node().Add<ClipMask>();

    // Spans the width of the well and hangs from its top, so the content grows downwards as
    // fitHeight makes it taller.
    const Placement fromTop{anchor::kTopLeft, anchor::kTopRight, anchor::kTop};
    ColumnLayout& column = AddGroup<ColumnLayout>(well.node(), "Content", spacing, fromTop);
    column.fitHeight = true;
    column.padding = Insets::All(kMargin);

    // The content melts into the hollow at both ends instead of being cut off.
    for (const float end : {0.0f, 1.0f}) {
        // Added after the content so that it lies over it. `end` is 0 for the bottom edge and 1
        // for the top.
        Image& fade =
            AddBox(well.node(), "Fade", {{0, end}, {1, end}, anchor::kTop, {}, {-2 * kMargin, kMargin}}).Add<Image>();
        fade.color = colors::kWell;
        fade.bottomTint.a = 0;
        // A fade hangs from its pivot at the top and turns transparent downwards. At the bottom
        // the scale is -1, which flips it about that pivot, so it rises from the edge into the
        // well.
        fade.node().SetLocalScale({1, 2 * end - 1, 1});
    }

    ScrollView& view = well.node().Add<ScrollView>();
    view.content = column.rect();
    return {view, column.node()};
}

Node& AddTile(Node& parent, std::string name, const Placement& at, Color face) {
    constexpr float kRadius = 16;
    // Multiplying gives the edge a darker shade of the face's own colour; a white face gives
    // kTileEdge itself.
    Node& tile = AddPlate(parent, std::move(name), face * colors::kTileEdge, kRadius, at).node();
    PaintRound(AddDecoration(tile, "Face", Placement::Fill({2, 6, 2, 2})), face, kRadius - 2);
    return tile;
}

Amount AddAmount(Node& parent, std::string name, Picture icon, std::string text, const Placement& at, Color ink) {
    constexpr float kGap = 7;
    Node& row = AddRow(parent, std::move(name), kGap, at);
    const Vec2 room = RectTransform::Of(row).Size();
    // The icon is copied here, not moved, because it is tested again below.
    Image& image = AddIcon(row, "Icon", icon, Sized(room.y, room.y));
    // An amount without an icon still gets the image, only switched off, so the returned reference
    // is valid either way.
    image.node().SetActive(static_cast<bool>(icon));
    Text& label = AddLabel(row, "Label", std::move(text), Sized(0, room.y), {.size = room.y * 0.74f, .ink = ink});
    // The label starts with no width and the fitter caps it at what is left: in a 200x40 box, 200
    // - 40 - 7 = 153 beside an icon, or the full 200 without one.
    label.node().Add<TextFitter>().maxWidth = icon ? room.x - room.y - kGap : room.x;
    return {row, image, label};
}

Amount AddPill(Node& parent, std::string name, Picture icon, std::string text, const Placement& at) {
    Node& pill = AddPlate(parent, std::move(name), colors::kGlass, kFullyRound, at).node();
    const float height = HeightOf(pill);
    return {pill,
            AddIcon(pill, "Icon", std::move(icon),
                    Placement::Around(anchor::kLeft, {height * 0.4f, 1}, Vec2(height * 1.2f))),
            AddLabel(pill, "Label", std::move(text), Placement::Fill({height * 1.1f, 0, height * 0.35f, 0}),
                     {.size = height * 0.62f})};
}

ProgressBar AddProgressBar(Node& parent, std::string name, const Placement& at, const Tone& tone) {
    Node& bar = AddPlate(parent, std::move(name), colors::kInk, kFullyRound, at).node();
    const Placement inside = Placement::Fill(Insets::All(kOutline));
    AddPlate(bar, "Track", colors::kTrack, kFullyRound, inside);
    Image& fill = AddPlate(bar, "Fill", tone.face.Lighter(0.15f), kFullyRound, inside);
    // Applying the shade twice deepens it, a channel of 0.825 becoming about 0.68.
    fill.bottomTint = ShadeOf(tone) * ShadeOf(tone);
    fill.fillAmount = 0;
    return {bar, fill, AddLabel(bar, "Label", "", Placement::Fill({8, 1, 8, 0}), {.size = HeightOf(bar) * 0.68f})};
}

Badge AddBadge(Node& parent, std::string name, std::string text, const Tone& tone) {
    constexpr float kHeight = 28;
    Node& badge = AddDecoration(parent, std::move(name), Placement::At(anchor::kTopRight, {7, 9}, Vec2(kHeight)));
    PaintRound(badge, kWhite, kFullyRound);
    // The face is a decoration, so the row measures the label alone and the face stretches with
    // the badge.
    PaintRound(AddDecoration(badge, "Face", Placement::Fill(Insets::All(kOutline))), tone.face, kFullyRound)
        .bottomTint = ShadeOf(tone);
    RowLayout& row = badge.Add<RowLayout>();
    row.fitWidth = true;
    row.padding = {8, 1, 8, 0};

    Text& label = AddLabel(badge, "Label", std::move(text), Sized(0, kHeight), {.size = 17, .ink = tone.outline});
    // The least width is 28 - 8 - 8 = 12, so with its padding a badge for a single digit is 28
    // wide, as wide as it is tall, and stays a circle.
    label.node().Add<TextFitter>().minWidth = kHeight - row.padding.left - row.padding.right;
    return {badge, label};
}

Node& AddCheckMark(Node& parent, std::string name, const Placement& at) {
    Node& mark = AddBox(parent, std::move(name), at);
    const Slab slab = PaintSlab(mark, tones::kBuy, kFullyRound, 2);
    AddIcon(slab.face->node(), "Tick", shapes::Tick, Placement::Fill(Insets::All(HeightOf(mark) * 0.14f)));
    return mark;
}

Image& AddShowcase(Node& parent, std::string name, Picture icon, const Placement& at, Color rays) {
    Node& showcase = AddBox(parent, std::move(name), at);
    const float height = HeightOf(showcase);
    // Only the height counts: at 180 the rays are 288 across, overflowing the box, and the icon is
    // 135. The rays come first, to lie behind the icon.
    AddRays(showcase, Placement::Centered(Vec2(height * 1.6f)), rays);
    return AddIcon(showcase, "Icon", std::move(icon), Placement::Centered(Vec2(height * 0.75f)));
}

Image& AddRays(Node& parent, const Placement& at, Color color) {
    Image& rays = AddIcon(parent, "Rays", shapes::Sunburst, at, color);
    rays.node().Add<SlowSpin>();
    return rays;
}

Node& AddFinger(Node& parent, Vec2 point) {
    constexpr Vec2 kTip{0.4f, 1};
    // `point` is a share of the parent's size, used for both anchors. The pivot sits at the
    // fingertip, so the tip stays on the point while the finger swells and shrinks.
    Node& finger = AddIcon(parent, "Finger", icons::kFinger, {point, point, kTip, {}, {72, 72}}).node();
    finger.Add<BreathScaleMultiplied>().scale = 1.2f;
    return finger;
}

}  // namespace mall::panels

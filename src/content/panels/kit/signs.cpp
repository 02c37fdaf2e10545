/*
 * Hangs pieces of the kit in the world. AddSign makes the canvas for all the others: a root at the
 * given position and, below it, a scaled node that they fill with plates, icons and letters. They
 * return the root beside the widgets that change later, so a caller can scale the root without
 * touching the conversion from units to metres.
 */
#include "content/panels/kit/signs.h"

namespace mall::panels {
namespace {

constexpr float kAboveFloor = 0.03f;
constexpr int kFloorOrder = -10;

}  // namespace

// Back sets neither camera flag and gets no tilt, so it stands upright in its parent's frame. Size
// is in sign units: a side of 64 becomes 64 * 0.02 = 1.28 metres.
Sign AddSign(Node& parent, std::string name, Vec3 position, Vec2 size, Facing facing) {
    Node& root = parent.AddChild(std::move(name), position);
    Node& face = AddBox(root, "Canvas", Placement::Centered(size)).SetLocalScale(kMetresPerSignUnit);
    WorldCanvas& canvas = face.Add<WorldCanvas>();
    canvas.facesCamera = canvas.onTop = facing == Facing::Camera;
    if (facing == Facing::Up) {
        face.SetLocalPosition(kUp * kAboveFloor).SetLocalEulerAngles({90, 0, 0});
        canvas.sortingOrder = kFloorOrder;
    }
    return {root, canvas, face};
}

WorldLabel AddWorldLabel(Node& parent, std::string name, Vec3 position, std::string text, float size) {
    const Sign sign = AddSign(parent, std::move(name), position, Vec2(10, 1.5f) * size);
    return {sign.root, AddLabel(sign.face, "Label", std::move(text), Placement::Fill(), {.size = size})};
}

WorldIcon AddWorldIcon(Node& parent, std::string name, Vec3 position, Picture icon, float side) {
    const Sign sign = AddSign(parent, std::move(name), position, Vec2(side));
    return {sign.root, AddIcon(sign.face, "Icon", std::move(icon), Placement::Fill())};
}

Gauge AddBubble(Node& parent, std::string name, Vec3 position, Picture icon, std::string text) {
    constexpr float kSide = 64;
    const Sign sign = AddSign(parent, std::move(name), position, Vec2(kSide));
    // Raised by 32 + 8 = 40, so the lower edge is 8 units above the position and the tip spans
    // that gap.
    Node& bubble = AddBox(sign.face, "Bubble", Placement::Centered(Vec2(kSide), {0, kSide / 2 + 8}));
    const auto addBalloon = [&](const char* layer, Color color, float swell) {
        Node& balloon = AddPlate(bubble, layer, color, kFullyRound, Placement::Fill(Insets::All(-swell))).node();
        // Swell lowers the balloon's edge and lifts the tip by the same amount, so both layers'
        // tips share a centre and the outline is even there too.
        const Placement tip = Placement::Around(anchor::kBottom, {0, swell + 4}, Vec2(18 + 2 * swell));
        AddPlate(balloon, "Tip", color, 3 + swell, tip).node().SetLocalEulerAngles({0, 0, 45});
    };
    addBalloon("Outline", colors::kInk, 2.5f);
    addBalloon("Balloon", kWhite, 0);

    // A whole disc; the middle, added after it, leaves a ring of 7 - 1 = 6 units in view.
    Image& fill = AddPlate(bubble, "Fill", tones::kBuy.face, kFullyRound, Placement::Fill(Insets::All(1)));
    fill.fillMethod = FillMethod::Clockwise;
    fill.fillAmount = 0;
    AddPlate(bubble, "Middle", kWhite, kFullyRound, Placement::Fill(Insets::All(7)));
    // Braces evaluate from left to right, so the label is added after the icon and lies over it.
    return {sign.root, AddIcon(bubble, "Icon", std::move(icon), Sized(44, 44)),
            AddLabel(bubble, "Label", std::move(text), Placement::Around(anchor::kBottomRight, {-8, 10}, {60, 30}),
                     {.size = 24}),
            fill};
}

Gauge AddFloorPad(Node& parent, std::string name, Vec3 position, Picture icon, std::string price, float metres,
                  Picture currency) {
    constexpr float kSide = 120;
    const Sign sign = AddSign(parent, std::move(name), position, Vec2(kSide), Facing::Up);
    // Replaces AddSign's scale so that 120 units span the given metres: 2.4 / 120 = 0.02, 3 / 120
    // = 0.025.
    sign.face.SetLocalScale(metres / kSide);
    PaintRound(sign.face, kWhite, 22);
    const Placement inside = Placement::Fill(Insets::All(5));
    AddPlate(sign.face, "Ground", colors::kTrack.Lighter(0.15f), 17, inside);
    Image& fill = AddPlate(sign.face, "Fill", tones::kBuy.face, 17, inside);
    fill.fillMethod = FillMethod::BottomToTop;
    fill.fillAmount = 0;

    Image& image = AddIcon(sign.face, "Icon", std::move(icon), Placement::Centered({58, 58}, {0, 20}));
    const Amount amount =
        AddAmount(sign.face, "Price", std::move(currency), std::move(price), Placement::Centered({104, 34}, {0, -32}));
    return {sign.root, image, amount.label, fill};
}

}  // namespace mall::panels

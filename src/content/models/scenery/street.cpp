/*
 * Builds the fence, road, crossing and car from simple shapes added to the caller's MeshBuilder.
 * The flat parts are kept apart by height: road 0.01, its markings 0.02, crossing 0.025 and
 * stripes 0.03, so a crossing laid on a road covers its lines.
 */
#include "content/models/palettes.h"
#include "content/models/scenery/scenery.h"

namespace mall::models {

using namespace paint;

void Fence(MeshBuilder& m, float length, Color color) {
    // Two gaps to a metre, and at least one, since the length is divided by it. A fence of 3.3
    // gets 6 gaps of 0.55 and 7 pickets.
    const int gaps = std::max(1, static_cast<int>(length * 2));
    const std::vector<Vec2> picket{{-0.12f, 0}, {0.12f, 0}, {0.12f, 0.78f}, {0, 0.92f}, {-0.12f, 0.78f}};
    m.Extrude({-length / 2, 0, 0}, picket, 0.08f, color).Repeat(gaps + 1, kRight * (length / static_cast<float>(gaps)));
    m.Box({0, 0.28f, 0.06f}, {length, 0.1f, 0.06f}, color.Darker(0.08f), 0).Repeat(2, kUp * 0.32f);
}

void Road(MeshBuilder& m, float length) {
    constexpr float kDashSpacing = 3;
    m.Quad({0, 0.01f, 0}, {length, 7}, kSlate);
    m.Quad({0, 0.02f, 3.15f}, {length, 0.12f}, kYellow).MirrorZ();
    // A road of 12 gets 4 dashes, at -4.5, -1.5, 1.5 and 4.5.
    m.Quad({(kDashSpacing - length) / 2, 0.02f, 0}, {1.5f, 0.18f}, kSnow)
        .Repeat(static_cast<int>(length / kDashSpacing), kRight * kDashSpacing);
}

void ZebraCrossing(MeshBuilder& m) {
    m.Quad({0, 0.025f, 0}, {5, 6}, kSlate);
    m.Quad({0, 0.03f, -2.5f}, {3.6f, 0.55f}, kSnow).Repeat(6, kForward);
}

void Car(MeshBuilder& m, Color body) {
    m.Box({0, 0.62f, 0}, {1.7f, 0.7f, 3.3f}, body, 0.22f);
    m.Box({0, 1.17f, -0.2f}, {1.5f, 0.6f, 1.95f}, kGlass).Taper(0.8f).Fade(kBlue);
    m.Box({0, 1.5f, -0.2f}, {1.3f, 0.14f, 1.6f}, body.Lighter(0.25f), 0.06f);
    m.Box({0.68f, 1.2f, -0.2f}, {0.08f, 0.58f, 0.16f}, body, 0).Turn({0, 0, 14}).MirrorX();
    m.Box({0, 0.4f, 1.62f}, {1.5f, 0.2f, 0.2f}, kSnow).MirrorZ();
    m.Sphere({0.52f, 0.7f, 1.6f}, 0.16f, kLampLight).Scale({1, 1, 0.6f}).Glow().MirrorX();
    m.Box({0.52f, 0.7f, -1.63f}, {0.3f, 0.14f, 0.08f}, kRed, 0).Glow().MirrorX();
    m.Cylinder({0.78f, 0.36f, 1}, 0.36f, 0.28f, kInk).Turn({0, 0, 90}).MirrorX().MirrorZ();
    // Just outside the tyre, whose face is at 0.78 + 0.14 = 0.92.
    m.Disc({0.93f, 0.36f, 1}, 0.18f, kSnow).Turn({0, 0, -90}).MirrorX().MirrorZ();
}

}  // namespace mall::models

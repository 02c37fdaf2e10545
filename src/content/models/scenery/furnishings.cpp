/*
 * Builds street furniture from simple shapes. A call adds a shape to the mesh, and the calls
 * chained to it tilt, colour or multiply that shape; a count given to Repeat or Around includes
 * the first copy. Without OnBase a box or cone is centred on its position: the bin's cone, 0.76
 * tall, is put at 0.38.
 */
#include "content/models/palettes.h"
#include "content/models/scenery/scenery.h"

namespace mall::models {

using namespace paint;

void Bench(MeshBuilder& m, Color frame) {
    m.Box({0, 0.48f, -0.16f}, {1.9f, 0.1f, 0.26f}, kWood).Repeat(2, {0, 0, 0.29f});
    // The second board is 0.24 higher and 0.05 further back, which follows the lean: 0.24 * tan 12
    // is 0.051.
    m.Box({0, 0.73f, 0.31f}, {1.9f, 0.2f, 0.09f}, kWood).Turn({12, 0, 0}).Repeat(2, {0, 0.24f, 0.05f});
    m.Box({0.75f, 0, 0}, {0.14f, 0.44f, 0.6f}, frame).OnBase().MirrorX();
    m.Box({0.75f, 0.72f, 0.39f}, {0.12f, 0.72f, 0.09f}, frame).Turn({12, 0, 0}).MirrorX();
}

void Lamp(MeshBuilder& m, Color post) {
    m.Lathe({}, {{0.26f, 0}, {0.24f, 0.14f}, {0.1f, 0.4f}, {0.06f, 2.3f}, {0.2f, 2.45f}}, post, 8);
    m.Sphere({0, 2.68f, 0}, 0.32f, kLampLight).Fade(kYellow).Glow();
    m.Cone({0, 3.02f, 0}, 0.2f, 0.02f, 0.16f, post, 8);
}

void Bin(MeshBuilder& m, Color body) {
    m.Cone({0, 0.38f, 0}, 0.27f, 0.33f, 0.76f, body, 12);
    m.Torus({0, 0.77f, 0}, 0.29f, 0.07f, kSnow);
    m.Disc({0, 0.78f, 0}, 0.26f, kInk);
}

void Signpost(MeshBuilder& m, Color upper, Color lower) {
    const std::vector<Vec2> arrow{{-0.5f, -0.18f}, {0.4f, -0.18f}, {0.65f, 0}, {0.4f, 0.18f}, {-0.5f, 0.18f}};
    m.Cylinder({}, 0.24f, 0.12f, kSlate).OnBase();
    m.Capsule({}, 0.06f, 2.1f, kSteel).OnBase();
    m.Extrude({0.1f, 1.75f, -0.08f}, arrow, 0.1f, upper);
    m.Extrude({-0.1f, 1.3f, -0.08f}, arrow, 0.1f, lower).Turn({0, 0, 180});
}

void Parasol(MeshBuilder& m, Color stripe) {
    constexpr int kStripes = 5;
    constexpr float kRadius = 1.3f, kPitch = 18, kStripeAngle = 180.0f / kStripes;
    // Five striped and five white panels alternate, 36 degrees apart. The tilt shortens a panel's
    // reach to 1.3 * cos 18 = 1.24, so its half width is taken at that reach, 1.24 * tan 18 =
    // 0.40, for neighbours to meet edge to edge.
    const float halfWidth = kRadius * std::tan(glm::radians(kStripeAngle / 2)) * std::cos(glm::radians(kPitch));
    m.Cylinder({}, 0.3f, 0.12f, kSnow).OnBase();
    m.Capsule({}, 0.05f, 2.55f, kSnow).OnBase();
    for (const float turn : {0.0f, kStripeAngle}) {
        m.Prism({0, 2.4f, 0}, {{0, 0}, {halfWidth, kRadius}, {-halfWidth, kRadius}}, 0.07f, turn == 0 ? stripe : kSnow)
            .Turn({kPitch, turn, 0})
            .Around(kStripes);
    }
}

void Fountain(MeshBuilder& m, Color trim) {
    const Color spray = kWater.Lighter(0.6f);
    m.Cylinder({}, 1.7f, 0.4f, kSnow, 24, 0).OnBase();
    m.Torus({0, 0.42f, 0}, 1.62f, 0.18f, trim, 24);
    m.Lathe({0, 0.42f, 0}, {{1.55f, 0}, {0, 0.02f}}, kWater.Lighter(0.45f), 24).Fade(kWater);
    m.Lathe({}, {{0.45f, 0.4f}, {0.2f, 0.7f}, {0.22f, 1}, {0.7f, 1.25f}, {0.72f, 1.35f}, {0, 1.35f}}, kSnow, 16);
    m.Disc({0, 1.36f, 0}, 0.6f, kWater, 16);
    m.Capsule({0, 1.6f, 0}, 0.12f, 0.7f, spray).Glow();
    // The jets come down 1.15 out, where the six domes of the next line sit as splashes.
    m.Tube({{0, 1.35f, 0.62f}, {0, 1.35f, 0.85f}, {0, 1.05f, 1.05f}, {0, 0.4f, 1.15f}}, 0.05f, spray).Glow().Around(6);
    m.Dome({0, 0.42f, 1.15f}, 0.15f, kSnow).Scale({1, 0.5f, 1}).Around(6);
}

void LowWall(MeshBuilder& m, float length, Color wall, Color trim) {
    m.Box({}, {length, 0.7f, 0.36f}, wall).OnBase();
    m.Box({0, 0.74f, 0}, {length + 0.12f, 0.18f, 0.5f}, trim, 0.06f);
}

void Awning(MeshBuilder& m, float length, Color stripe) {
    constexpr float kDepth = 1.2f;
    // Odd, so that both ends have the stripe colour: a length of 3.5 gives 7 stripes, 0.5 wide.
    const int stripes = static_cast<int>(length) * 2 + 1;
    const float width = length / static_cast<float>(stripes);
    m.Group({.turn = {-20, 0, 0}}, [&] {
        for (int i = 0; i < stripes; ++i) {
            const float x = (static_cast<float>(i) + 0.5f) * width - length / 2;
            const Color color = i % 2 ? kSnow : stripe;
            m.Box({x, 0, -kDepth / 2}, {width, 0.1f, kDepth}, color, 0);
            // Rounds off the front of the stripe. It is slightly thinner than the box, so that
            // their faces do not coincide.
            m.Cylinder({x, 0, -kDepth}, width / 2, 0.098f, color, 10, 0);
        }
    });
}

}  // namespace mall::models

/*
 * Supplies the parts that rides have in common: supports and decorations that follow a spline, a
 * floor, balloons, a console and a ticket machine. Alongside and AlongCourse turn the spline into
 * points or local frames, and Stilts and Trimmings place their pieces through them. The rest build
 * round the origin, and the livery sets the floor's colours and how much decoration there is.
 */
#include "content/models/rides/courses.h"

#include "content/models/palettes.h"

namespace mall::models {

using namespace paint;

// Gives steps + 1 points, both ends included: 4 steps sample at 0, 0.25, 0.5, 0.75 and 1. The
// offset turns with the course, x to the side and y up. steps must be at least 1, as it is the
// divisor.
std::vector<Vec3> Alongside(const Spline& course, Vec2 offset, int steps) {
    std::vector<Vec3> points;
    for (int step = 0; step <= steps; ++step) {
        const Spline::Sample at = course.EvaluateLocal(float(step) / float(steps));
        points.push_back(at.position + LookRotation(at.forward) * Vec3(offset, 0));
    }
    return points;
}

void AlongCourse(MeshBuilder& m, const Spline& course, float spacing, const std::function<void(int)>& build) {
    // Rounds down, then centres each piece in an equal share. A course of length 10 with spacing
    // 3.2 gets 3 pieces, at 1/6, 1/2 and 5/6; one shorter than the spacing gets none.
    const int count = static_cast<int>(course.LocalLength() / spacing);
    for (int index = 0; index < count; ++index) {
        const Spline::Sample at = course.EvaluateLocal((float(index) + 0.5f) / float(count));
        m.Group({at.position, ToEuler(LookRotation(at.forward))}, [&] { build(index); });
    }
}

void Stilts(MeshBuilder& m, const Spline& course, int count, float gap, Color color) {
    for (const Vec3& top : Alongside(course, {0, -gap}, count)) {
        // Near the ground there is no room for a post above its foot, which is itself 0.2 high.
        if (top.y < 0.3f) continue;
        m.Cylinder(Flattened(top), 0.12f, top.y, color, 6, 0).OnBase();
        m.Box(Flattened(top), {0.45f, 0.2f, 0.45f}, kSteel, 0).OnBase();
    }
}

void Trimmings(MeshBuilder& m, const Spline& course, float aside, Livery livery) {
    constexpr Color kFlags[] = {kYellow, kPink, kSky, kLime};
    // These tests rely on the order of the trimmings values: each level includes what the lower
    // ones have.
    if (livery.trimmings < Livery::Flags) return;
    AlongCourse(m, course, 3.2f, [&](int index) {
        m.Box({aside, 0, 0}, {0.08f, 1.5f, 0.08f}, kSnow, 0).OnBase();
        // Crossed, so that one of the two faces the camera whichever way the course runs.
        for (const float yaw : {0.0f, 90.0f}) {
            m.Extrude({aside, 0.9f, 0}, {{0, 0}, {0.85f, 0.3f}, {0, 0.6f}}, 0.04f, kFlags[index % 4]).Turn({0, yaw, 0});
        }
    });
    if (livery.trimmings < Livery::FlagsAndLights) return;
    AlongCourse(m, course, 0.9f, [&](int) { m.Box({aside, 0.12f, 0}, Vec3(0.17f), kLampLight, 0).Glow().MirrorX(); });
}

void Forecourt(MeshBuilder& m, Vec2 size, Livery livery) {
    constexpr float kTop = 0.012f;
    m.RoundedBox({}, {size.x, kTop, size.y}, 0.7f, livery.main.Lighter(0.25f));
    if (livery.trimmings == Livery::Bare) {
        m.Tiles(kUp * kTop, size - 0.6f, 1.3f, livery.main.Lighter(0.8f), livery.main.Lighter(0.7f));
        return;
    }
    // A fairground's floor: a striped kerb round harlequin tiles.
    m.Tiles(kUp * kTop * 0.75f, size - 0.3f, 0.6f, livery.main, kSnow);
    // Lies at 0.015, above the striped tiles at 0.009, so the layers do not share a plane. It is
    // 1.2 smaller than they are, which leaves a strip 0.6 wide, one tile, as the kerb on every
    // side.
    m.Tiles(kUp * kTop * 1.25f, size - 1.5f, 1.3f, livery.main.Lighter(0.6f), livery.trim.Lighter(0.7f),
            FloorPattern::Diamonds);
}

void BalloonPair(MeshBuilder& m, float length) {
    const Vec3 knot{length / 2, 0.8f, 0};
    for (const auto& [offset, color] :
         {std::pair{Vec3{0.25f, 1.3f, 0.1f}, kYellow}, std::pair{Vec3{0.6f, 0.95f, 0}, kSky},
          std::pair{Vec3{0.2f, 0.85f, -0.3f}, kPink}}) {
        // Built at the +X end; the mirror makes the other bunch.
        m.Tube({knot, knot + offset}, 0.015f, kSnow, 3).MirrorX();
        m.Sphere(knot + offset, 0.26f, color, 8).Scale({1, 1.2f, 1}).MirrorX();
    }
}

void Console(MeshBuilder& m, Color body) {
    m.Box({}, kConsoleSize, body).OnBase();
    m.Box({0, 1.1f, 0}, {1.2f, 0.12f, 0.7f}, kInk);
    m.Box({0.3f, 1.19f, 0}, {0.18f, 0.08f, 0.18f}, kLime, 0).Glow();
    m.Box({0, 0.65f, -0.31f}, {0.7f, 0.4f, 0.03f}, kCream, 0);
    // The lever leans about 31 degrees towards +Z, and morph 0 turns it by -65, to about 34
    // degrees the other way.
    m.Tube({{-0.2f, 1.1f, 0}, {-0.2f, 1.6f, 0.3f}}, 0.07f, kRed).Morph(0, {.turn = {-65, 0, 0}});
}

void TicketMachine(MeshBuilder& m, Color body) {
    m.Box({}, {0.62f, 0.36f, 0.46f}, body).OnBase();
    m.Box({0, 0.37f, 0.04f}, {0.42f, 0.04f, 0.24f}, kInk, 0);
    // At rest the ticket sticks out 0.06 past the front at z -0.23; morph 0 slides it 0.32
    // further.
    m.Box({0, 0.2f, -0.08f}, {0.3f, 0.03f, 0.42f}, kPink, 0).Morph(0, {{0, 0, -0.32f}});
}

}  // namespace mall::models

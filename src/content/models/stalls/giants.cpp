/*
 * Models the oversized goods that stand for a shop, and poses the ordinary ones for its shelves.
 * Each giant is a fixed arrangement of primitives around its origin, with the side to be seen
 * towards -Z, and Group or Put tilts and places whole clusters at once. Goods works differently:
 * it looks a model up in PropModels and only corrects its pose through ShelfPose.
 */
#include "content/models/palettes.h"
#include "content/models/stalls/stalls.h"

namespace mall::models {
namespace {

using namespace paint;

constexpr Color kFur = Color::Hex(0xC58548), kBread = Color::Hex(0xF0B360), kShell = Color::Hex(0x39457E);
constexpr int kRound = 14;

// From the place it has on a person.
Pose ShelfPose(Prop prop) {
    // Props without a case keep the default pose, so a new one needs an entry only if its model
    // doesn't already stand on its origin and face -Z. The teddy, for one, gets a half turn.
    switch (prop) {
        case Prop::TeddyBear: return {{0, 0.08f, 0}, {0, 180, 0}};
        case Prop::IceCream: return {{0, 0.17f, -0.15f}, {}, Vec3(1.25f)};
        case Prop::Towel: return {{-0.04f, 0.15f, 0}, {}, Vec3(1.25f)};
        case Prop::Flamingo: return {{0.12f, 0.22f, 0.08f}, {0, -125, 0}, Vec3(0.58f)};
        case Prop::Ski: return {{0, 0.26f, 0.22f}, {}, {0.9f, 0.45f, 1}};
        case Prop::Sled: return {{0, 0.2f, -0.1f}, {-90, 180, 0}, Vec3(0.8f)};
        default: return {};
    }
}

void Snowdrift(MeshBuilder& m) { m.Dome({}, 1, kSnow, kRound).Scale({1, 0.35f, 1}); }

void RolledTowel(MeshBuilder& m, Color color) {
    // The turn lays the roll along Z and brings its lower end to the front, which is why the ring
    // that marks the end sits at -0.65.
    m.Group({.turn = {90, 0, 0}}, [&] {
        m.Cylinder({}, 0.42f, 1.3f, color, kRound);
        m.Cylinder({0, 0.35f, 0}, 0.43f, 0.14f, kSnow, kRound, 0).Repeat(2, {0, -0.7f, 0});
        m.Torus({0, -0.65f, 0}, 0.2f, 0.04f, kSnow, 10);
    });
}

}  // namespace

// The enum value is the index, so PropModels must list its models in the order of Prop.
void Goods(MeshBuilder& m, Prop prop) { m.Put(ShelfPose(prop), PropModels()[static_cast<int>(prop)].build); }

void GiantTeddy(MeshBuilder& m) {
    m.Sphere({0, 0.7f, 0.1f}, 0.75f, kFur, kRound);
    m.Sphere({0, 0.7f, -0.3f}, 0.45f, kCream, 10);
    m.Capsule({0.75f, 1, -0.15f}, 0.24f, 0.95f, kFur, 8).Turn({20, 0, 50}).MirrorX();
    m.Capsule({0.5f, 0.27f, -0.55f}, 0.28f, 1, kFur, 8).Turn({90, -20, 0}).MirrorX();
    m.Sphere({0.65f, 0.32f, -0.93f}, 0.18f, kCream, 8).MirrorX();
    m.Cone({0.2f, 1.3f, -0.55f}, 0.2f, 0.04f, 0.36f, kRed, 6).Turn({0, 0, 90}).MirrorX();
    // A positive turn about X leans the top back, so the head looks up a little. Its parts are
    // placed from the head's centre and move with it.
    m.Group({.move = {0, 1.85f, 0.05f}, .turn = {25, 0, 0}}, [&] {
        m.Sphere({}, 0.65f, kFur, kRound);
        m.Sphere({0.5f, 0.5f, 0}, 0.26f, kFur, 8).MirrorX();
        m.Sphere({0.5f, 0.52f, -0.14f}, 0.15f, kCream, 8).MirrorX();
        m.Sphere({0, -0.13f, -0.5f}, 0.27f, kCream, 10);
        m.Sphere({0, -0.03f, -0.74f}, 0.09f, kInk, 6);
        m.Sphere({0.25f, 0.18f, -0.55f}, 0.075f, kInk, 6).MirrorX();
    });
}

void GiantCone(MeshBuilder& m) {
    // Leaning back by 22 degrees carries the scoops towards +Z; starting 0.5 in front keeps the
    // cone over its origin.
    m.Group({.move = {0, 0, -0.5f}, .turn = {22, 0, 0}}, [&] {
        m.Cone({}, 0.08f, 0.62f, 1.6f, kBread, 10).OnBase().Faceted();
        m.Torus({0, 1.66f, 0}, 0.55f, 0.18f, kPink, kRound);
        m.Sphere({0, 1.9f, 0}, 0.62f, kPink, kRound);
        m.Sphere({0, 2.55f, 0}, 0.5f, kCream, kRound);
        m.Dome({0, 2.75f, 0}, 0.43f, kDarkWood, kRound).Scale({1, 0.85f, 1});
        m.Sphere({0, 3.2f, 0}, 0.16f, kRed, 8);
    });
}

void GiantMussel(MeshBuilder& m) {
    // Both halves reach forward from a hinge near the origin, so turning the group swings the
    // shell open about its back edge rather than about its middle.
    const auto halfShell = [&] {
        m.Sphere({0, 0, -0.65f}, 1, kShell, kRound).Scale({1.1f, 0.26f, 0.75f});
        m.Sphere({0, 0.14f, -0.65f}, 0.86f, kGlass, kRound).Scale({1.1f, 0.18f, 0.72f});
    };
    m.Group({.move = {0, 0.3f, 0.45f}}, halfShell);
    m.Group({.move = {0, 0.35f, 0.45f}, .turn = {100, 0, 180}}, halfShell);
    m.Sphere({0, 0.6f, -0.2f}, 0.55f, kOrange, 12).Scale({1.1f, 0.4f, 0.6f});
    m.Dome({0.75f, 0.25f, -0.85f}, 0.3f, kYellow, 8).Turn({140, 0, 0});
}

void GiantHotDog(MeshBuilder& m) {
    m.Cylinder({}, 0.1f, 1, kSteel, 8, 0).OnBase();
    m.Group({.move = {0, 1.5f, 0}, .turn = {35, 0, -30}}, [&] {
        m.Capsule({0.27f, 0, 0.1f}, 0.36f, 2.2f, kBread, 12).MirrorX();
        m.Capsule({0, 0, -0.15f}, 0.28f, 2.8f, Color::Hex(0xD9493C), 12);
        std::vector<Vec3> mustard;
        // An odd negative bend leaves a remainder of -1, which still counts as true, so the zigzag
        // alternates all the way from -4 to 4. A depth of -0.43 is the sausage's front: -0.15 -
        // 0.28.
        for (int bend = -4; bend <= 4; ++bend)
            mustard.push_back({bend % 2 ? 0.11f : -0.11f, 0.23f * float(bend), -0.43f});
        m.Tube(mustard, 0.065f, kYellow);
    });
}

void GiantFlamingo(MeshBuilder& m) {
    m.Torus({0, 0.34f, 0}, 0.72f, 0.34f, kPink, 16);
    m.Sphere({0, 0.6f, 0.85f}, 0.4f, kPink.Darker(0.1f), 8).Scale({1.3f, 0.6f, 0.5f}).MirrorZ();
    m.Cone({-1.05f, 0.7f, 0}, 0.26f, 0, 0.6f, kPink, 8).Turn({0, 0, 40});
    m.Tube({{0.7f, 0.4f, 0}, {0.8f, 0.9f, 0}, {0.5f, 1.5f, 0}, {0.3f, 2, 0}, {0.5f, 2.4f, 0}}, 0.18f, kPink, 8);
    m.Sphere({0.62f, 2.45f, 0}, 0.32f, kPink, 12);
    // The bird is seen from its side, with its beak towards +X, so its one eye goes on the side
    // that faces -Z.
    m.Sphere({0.66f, 2.6f, -0.26f}, 0.07f, kInk, 6);
    m.Cone({1, 2.36f, 0}, 0.18f, 0.13f, 0.3f, kSnow, 8).Turn({0, 0, -105});
    m.Cone({1.22f, 2.2f, 0}, 0.15f, 0, 0.36f, kInk, 8).Turn({0, 0, -140});
}

void GiantSkis(MeshBuilder& m) {
    Snowdrift(m);
    const auto ski = [&](float lean, float depth) {
        m.Group({.move = {0, 1.4f, depth}, .turn = {20, 0, lean}}, [&] {
            m.Extrude({}, {{-0.17f, -1.4f}, {0.17f, -1.4f}, {0.19f, 1.35f}, {0, 1.75f}, {-0.19f, 1.35f}}, 0.08f, kRed)
                .Fade(kYellow);
            m.Box({0, 0.9f, 0}, {0.39f, 0.12f, 0.1f}, kSnow, 0).Repeat(2, kUp * 0.22f);
            m.Box({0, -0.45f, -0.1f}, {0.24f, 0.5f, 0.16f}, kInk);
        });
    };
    // The skis are 0.08 thick and their depths differ by 0.15, so they cross without cutting
    // through each other.
    ski(22, 0.2f);
    ski(-22, 0.35f);
    m.Tube({{0.75f, 0, -0.4f}, {1, 1.7f, 0}}, 0.04f, kSlate).MirrorX();
    m.Capsule({1, 1.7f, 0}, 0.08f, 0.4f, kBlue, 6).MirrorX();
}

void GiantSled(MeshBuilder& m) {
    Snowdrift(m);
    m.Group({.move = {0, 0.4f, -0.15f}, .turn = {0, 18, -8}}, [&] {
        m.Tube({{-1.05f, 0, 0.5f}, {0.8f, 0, 0.5f}, {1.15f, 0.2f, 0.5f}, {1.2f, 0.55f, 0.5f}, {0.95f, 0.75f, 0.5f}},
               0.08f, kRed)
            .MirrorZ();
        m.Box({0.55f, 0.2f, 0.5f}, {0.1f, 0.4f, 0.1f}, kRed, 0).MirrorX().MirrorZ();
        m.Box({-0.05f, 0.44f, -0.42f}, {1.9f, 0.08f, 0.23f}, kWood, 0).Repeat(4, {0, 0, 0.28f});
        m.Sphere({-0.4f, 0.85f, 0.1f}, 0.45f, kSnow, 12);
        m.Torus({-0.4f, 1.25f, 0.1f}, 0.26f, 0.09f, kGreen, 10);
        m.Sphere({-0.4f, 1.52f, 0.1f}, 0.33f, kSnow, 12);
        m.Cone({-0.4f, 1.56f, -0.33f}, 0.07f, 0, 0.3f, kOrange, 6).Turn({-80, 0, 0});
        // Repeat instead of MirrorX, because the snowman stands at x = -0.4 and a mirror about 0
        // would put the second eye at 0.52.
        m.Sphere({-0.52f, 1.68f, -0.16f}, 0.045f, kInk, 5).Repeat(2, {0.24f, 0, 0});
        m.Cone({-0.4f, 2, 0.2f}, 0.24f, 0, 0.45f, kRed, 8).Turn({15, 0, 0});
    });
}

void GiantGift(MeshBuilder& m) {
    m.Group({.turn = {0, 25, 0}}, [&] {
        m.Box({}, {1.45f, 1.3f, 1.45f}, kRed).OnBase();
        m.Box({0, 1.35f, 0}, {1.62f, 0.34f, 1.62f}, kRed.Lighter(0.12f));
        // Each ribbon arm runs from the middle out to 0.82 and up to 1.54, just beyond the lid's
        // 0.81 and 1.52, so it shows on the lid as well as on the box.
        m.Box({0, 0, 0.41f}, {0.3f, 1.54f, 0.82f}, kYellow, 0).OnBase().Around(4);
        m.Torus({0.36f, 1.85f, 0}, 0.28f, 0.11f, kYellow, 10).Turn({90, 0, 0}).MirrorX();
        m.Sphere({0, 1.68f, 0}, 0.2f, kGold, 8);
    });
}

void GiantRamen(MeshBuilder& m) {
    m.Lathe({}, {{0, 0}, {0.5f, 0}, {0.5f, 0.15f}, {0.9f, 0.5f}, {1.1f, 1.1f}}, kRed, 18);
    m.Torus({0, 1.1f, 0}, 1.07f, 0.07f, kSnow, 18);
    m.Disc({0, 1.05f, 0}, 1.05f, kBread, 18);
    m.Torus({0, 1.07f, 0.3f}, 0.3f, 0.06f, kLampLight, 10).Around(4);
    m.Cylinder({-0.5f, 1.12f, -0.4f}, 0.28f, 0.1f, kSnow, 10, 0);
    m.Dome({-0.5f, 1.14f, -0.4f}, 0.15f, kOrange, 8);
    m.Box({0.3f, 1.15f, -0.6f}, Vec3(0.13f), kGreen, 0).Repeat(3, {0.18f, 0, 0.16f});
    // The strands start in the broth at 1.05 and end at 2.35, around the chopsticks, so they look
    // lifted.
    m.Box({-0.25f, 1.7f, 0.2f}, {0.08f, 1.3f, 0.14f}, kLampLight, 0).Repeat(4, {0.14f, 0, 0});
    m.Box({0.3f, 2.3f, 0.1f}, {2, 0.07f, 0.07f}, kDarkWood, 0).Turn({0, 0, 8}).Repeat(2, {0, 0.08f, 0.2f});
}

void GiantTowels(MeshBuilder& m) {
    m.Put({{-0.43f, 0.42f, 0}}, RolledTowel, kBlue);
    m.Put({{0.43f, 0.42f, 0}}, RolledTowel, kPink);
    // Rolls of radius 0.42 touch when their centres are 0.84 apart. From a lower roll to this one
    // it is 0.43 across and 0.72 up, which comes to 0.84.
    m.Put({{0, 1.14f, 0}}, RolledTowel, kYellow);
}

}  // namespace mall::models

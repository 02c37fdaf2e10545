/*
 * Models the goods that customers wear or carry, one builder function for each, and lists them in
 * a table with a name and a grip. A builder works in the space of the joint that its grip names,
 * so its offsets count from the neck, hand, carry point or back. PropModel::Mesh runs the builder
 * through the mesh cache under the prop's name, so two props must not share a name. Callers find a
 * prop by its place in the table.
 */
#include "content/models/people/props.h"

#include "content/models/people/body_parts.h"

namespace mall::models {
namespace {

constexpr Color kRed = Color::Hex(0xF2504B), kBlue = Color::Hex(0x3FA9F5), kYellow = Color::Hex(0xFFD84D);
constexpr Color kPink = Color::Hex(0xFF8DB8), kGreen = Color::Hex(0x6BCB5B), kCrust = Color::Hex(0xE8A857);
constexpr Color kFur = Color::Hex(0xB9793F), kDark = Color::Hex(0x35304A), kButter = Color::Hex(0xFFF1B8);

void Glasses3D(MeshBuilder& m) {
    const Vec3 bridge = kHeadCentre + Vec3{0, 0.1f, kHeadRadius};
    m.Box(bridge, {0.56f, 0.2f, 0.04f}, kWhite, 0);
    // The lenses sit 0.01 further forward than the frame and are as thick, so their faces stand
    // clear of it.
    m.Box(bridge + Vec3{-0.13f, 0, 0.01f}, {0.19f, 0.13f, 0.04f}, kRed, 0);
    m.Box(bridge + Vec3{0.13f, 0, 0.01f}, {0.19f, 0.13f, 0.04f}, kBlue, 0);
}

void Popcorn(MeshBuilder& m) {
    m.Cone({0, 0.02f, 0.17f}, 0.11f, 0.16f, 0.3f, kRed, 8);
    // The bucket widens from 0.11 to 0.16, so it measures about 0.127 and 0.143 where the band
    // begins and ends. The band is some 0.005 wider at both, enough to lie outside it.
    m.Cone({0, 0.02f, 0.17f}, 0.132f, 0.148f, 0.1f, kWhite, 8);
    // The group moves the centre over the bucket, so that the four puffs circle that and not the
    // hand.
    m.Group({.move = {0, 0.2f, 0.17f}}, [&] { m.Sphere({0, 0, 0.07f}, 0.09f, kButter, 5).Around(4); });
}

// A sitting soft toy that looks ahead.
void Plush(MeshBuilder& m, Color fur, Color belly) {
    m.Sphere({0, 0.1f, 0}, 0.18f, fur, 7);
    m.Sphere({0, 0.36f, 0.02f}, 0.16f, fur, 8);
    m.Sphere({0, 0.33f, 0.15f}, 0.065f, belly, 5);
    // The eye lies 0.156 from the centre of a head of radius 0.16, so about half of it shows.
    m.Sphere({0.07f, 0.41f, 0.15f}, 0.025f, kDark, 4).MirrorX();
    m.Sphere({0.15f, 0, 0.12f}, 0.08f, belly, 5).MirrorX();
}

void TeddyBear(MeshBuilder& m) {
    Plush(m, kFur, kButter);
    m.Sphere({0.12f, 0.5f, 0}, 0.065f, kFur, 5).MirrorX();
}

void ToyMonster(MeshBuilder& m) {
    Plush(m, Color::Hex(0x9B7BF0), kGreen);
    m.Cone({0.09f, 0.55f, 0}, 0.045f, 0, 0.14f, kWhite, 5).MirrorX();
}

void IceCream(MeshBuilder& m) {
    m.Cone({0, 0, 0.12f}, 0.015f, 0.1f, 0.28f, kCrust, 6);
    // The scoops overlap: this one reaches up to 0.31 and the next starts at 0.23.
    m.Sphere({0, 0.19f, 0.12f}, 0.12f, kPink, 6);
    m.Sphere({0, 0.33f, 0.12f}, 0.1f, kButter, 6);
}

void Mussel(MeshBuilder& m) {
    m.Cone({0, 0.03f, 0}, 0.18f, 0.27f, 0.06f, kWhite, 10);
    m.Sphere({0, 0.09f, 0.13f}, 0.07f, kDark, 5).Scale({1, 0.6f, 1.4f}).Around(5);
    m.Sphere({0, 0.1f, 0}, 0.06f, kYellow, 5);
}

void Towel(MeshBuilder& m) {
    m.Cylinder({0.04f, 0, 0}, 0.12f, 0.5f, kBlue, 8, 0).Turn({90, 0, 0});
    // Slightly wider than the roll, 0.125 against 0.12, so that the stripes show; the mirror puts
    // one near each end.
    m.Cylinder({0.04f, 0, -0.14f}, 0.125f, 0.07f, kWhite, 8, 0).Turn({90, 0, 0}).MirrorZ();
}

// A swimming ring, worn round the waist.
void Flamingo(MeshBuilder& m) {
    // The back point lies 0.22 behind the torso's axis, so 0.22 forward centres the ring on the
    // body.
    m.Torus({0, -0.22f, 0.22f}, 0.38f, 0.13f, kPink, 10);
    m.Tube({{0, -0.2f, 0.62f}, {0, 0.05f, 0.72f}, {0, 0.22f, 0.7f}}, 0.06f, kPink);
    m.Sphere({0, 0.26f, 0.73f}, 0.1f, kPink, 6);
    // A turn of 90 would point the beak straight ahead; 110 makes it droop.
    m.Cone({0, 0.23f, 0.87f}, 0.05f, 0, 0.14f, kDark, 5).Turn({110, 0, 0});
}

void HotDog(MeshBuilder& m) {
    m.Capsule({0, 0.06f, 0.05f}, 0.075f, 0.42f, kCrust, 6).Turn({0, 0, 90}).MirrorZ();
    m.Capsule({0, 0.11f, 0}, 0.05f, 0.52f, kRed, 6).Turn({0, 0, 90});
    m.Box({0, 0.16f, 0}, {0.34f, 0.015f, 0.03f}, kYellow, 0);
}

void Ski(MeshBuilder& m) {
    // The tilted ski is mirrored about its own centre, which makes a crossed pair.
    m.Box({0, 0.15f, -0.22f}, {0.12f, 1.5f, 0.035f}, kRed, 0).Fade(kYellow).Turn({0, 0, 24}).MirrorX();
}

void GiftBox(MeshBuilder& m) {
    m.Box({}, {0.42f, 0.32f, 0.42f}, kGreen).OnBase();
    // The ribbon is 0.02 wider and 0.01 higher than the box, so it stands out on the sides and the
    // lid.
    m.Box({}, {0.44f, 0.33f, 0.08f}, kRed, 0).OnBase().Around(4);
    m.Sphere({0.07f, 0.37f, 0}, 0.07f, kRed, 5).MirrorX();
}

void Sled(MeshBuilder& m) {
    m.Box({0, -0.1f, -0.08f}, {0.5f, 0.75f, 0.05f}, kFur, 0);
    m.Tube({{0.2f, -0.52f, -0.2f}, {0.2f, 0.25f, -0.2f}, {0.2f, 0.38f, -0.08f}}, 0.035f, kRed, 4).MirrorX();
}

void Ramen(MeshBuilder& m) {
    m.Cone({0, 0.09f, 0}, 0.13f, 0.25f, 0.18f, kRed, 10);
    // Just above the bowl's top at 0.18, and narrower than its rim of 0.25, so that a red edge
    // remains.
    m.Disc({0, 0.185f, 0}, 0.21f, kButter, 10);
    m.Sphere({0.07f, 0.19f, 0.05f}, 0.06f, kYellow, 5);
    m.Box({-0.1f, 0.25f, 0}, {0.02f, 0.02f, 0.5f}, kDark, 0).Turn({-15, 0, 0}).Repeat(2, {0.05f, 0, 0});
}

void ToyBricks(MeshBuilder& m) {
    m.Box({0, 0.08f, 0}, {0.48f, 0.16f, 0.26f}, kBlue, 0);
    // Heights are centres: the bricks fill 0 to 0.16 and 0.16 to 0.32, and the roof runs on to
    // 0.48.
    m.Box({-0.1f, 0.24f, 0}, {0.26f, 0.16f, 0.26f}, kYellow, 0);
    m.Cone({-0.1f, 0.4f, 0}, 0.2f, 0, 0.16f, kRed, 4);
}

void Croissant(MeshBuilder& m) {
    m.Sphere({0, 0.09f, 0.04f}, 0.12f, kCrust, 6);
    m.Cone({0.17f, 0.08f, -0.02f}, 0.1f, 0.025f, 0.24f, kCrust.Darker(0.1f), 6).Turn({0, 30, -90}).MirrorX();
}

void Helmet(MeshBuilder& m) {
    // Tipped back by 36 degrees to leave the face open.
    m.Dome(kHeadCentre + kUp * 0.03f, kHeadRadius + 0.13f, kYellow, 12).Turn({-36, 0, 0});
    // A larger dome squeezed to 0.3 of its width, which leaves a crest along the middle of the
    // helmet.
    m.Dome(kHeadCentre + kUp * 0.03f, kHeadRadius + 0.15f, kDark, 12).Scale({0.3f, 1, 1}).Turn({-36, 0, 0});
}

using enum Grip;

// Rows must follow the order of Prop, because a person's accessories are looked up by its values.
constexpr PropModel kProps[] = {
    {"Glasses3D", Head, Glasses3D},
    {"Popcorn", OneHand, Popcorn},
    {"TeddyBear", BothHands, TeddyBear},
    {"IceCream", OneHand, IceCream},
    {"Mussel", BothHands, Mussel},
    {"Towel", OneHand, Towel},
    {"Flamingo", Back, Flamingo},
    {"HotDog", BothHands, HotDog},
    {"Ski", Back, Ski},
    {"GiftBox", BothHands, GiftBox},
    {"Sled", Back, Sled},
    {"Ramen", BothHands, Ramen},
    {"ToyBricks", BothHands, ToyBricks},
    {"ToyMonster", BothHands, ToyMonster},
    {"Croissant", BothHands, Croissant},
    {"Helmet", Head, Helmet},
};
// Compares the number of rows with the last enumerator, not their order. A prop added after Helmet
// has to take its place here.
static_assert(std::size(kProps) == static_cast<std::size_t>(Prop::Helmet) + 1);

}  // namespace

std::span<const PropModel> PropModels() { return kProps; }

}  // namespace mall::models

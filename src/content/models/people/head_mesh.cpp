/*
 * Builds a whole head from a Face: skin, ears and painted features first, then a feature such as a
 * beard, then hair and hat. Helpers place things by angle on the sphere of the head, and flat
 * paint is layered by its distance from the skin and not by the order of the calls. HeadMesh runs
 * these steps inside a group that moves the centre to its place above the neck and tips the head
 * back. The whole Face is the cache key, so equal faces share one mesh.
 */
#include "content/models/people/body_parts.h"
#include "engine/graphics/mesh_builder.h"

// Everything here is placed from the centre of the head.
namespace mall::models {
namespace {

constexpr int kSides = 12;
constexpr Color kInk = Color::Hex(0x2E2433);
constexpr Color kBlush = Color::Hex(0xFF6F7D);
constexpr Color kMouth = Color::Hex(0x8F2F3A);
constexpr Color kRibbon = Color::Hex(0xFF6F9C);
constexpr Color kBraid = Color::Hex(0xFFC41F);

// Eyes, glasses, eye patch and mask all use this pair, so they move together.
constexpr float kEyeYaw = 21;
constexpr float kEyePitch = 4;

// A point `lift` above the skin, so many degrees to the right of and above straight ahead.
Vec3 OnHead(float yaw, float pitch, float lift = 0) { return Euler(-pitch, yaw, 0) * kForward * (kHeadRadius + lift); }

// A flat oval on the skin; a higher `coat` covers a lower one.
MeshShape& Paint(MeshBuilder& m, float yaw, float pitch, Vec2 radii, Color color, float coat = 1) {
    // A disc lies flat until turned: at pitch 0 the 90 degrees stand it upright, and at pitch 90
    // it would lie on the crown. Coats lift by 0.004 each, which puts a glasses frame at 0.002,
    // its lens at 0.0048, the eye at 0.008 and the glint in it at 0.012.
    return m.Disc(OnHead(yaw, pitch, 0.004f * coat), 1, color, 8)
        .Scale({radii.x, 1, radii.y})
        .Turn({90 - pitch, yaw, 0});
}

MeshShape& Tuft(MeshBuilder& m, Vec3 at, Vec3 radii, Color color) { return m.Sphere(at, 1, color, 7).Scale(radii); }

void AddFace(MeshBuilder& m, const Face& face) {
    m.Sphere({}, kHeadRadius, face.skin, 14);
    m.Sphere(OnHead(90, -6), 0.07f, face.skin, 5).MirrorX();
    Paint(m, kEyeYaw, kEyePitch, {0.046f, 0.066f}, kInk, 2).MirrorX();
    // Not mirrored, since both glints sit on the same side of their eyes, as from one light: at 23
    // and -19 degrees, where a mirror would give 23 and -23.
    for (const float side : {-1.0f, 1.0f}) Paint(m, side * kEyeYaw + 2, kEyePitch + 4, Vec2(0.017f), kWhite, 3).Glow();
    // Mixed from the skin, so that the blush suits dark and pale faces alike.
    Paint(m, 37, -12, {0.055f, 0.038f}, Lerp(face.skin, kBlush, 0.45f)).MirrorX();

    const std::vector<Vec2> smile{{-0.06f, 0.015f}, {-0.04f, -0.02f}, {0, -0.035f}, {0.04f, -0.02f}, {0.06f, 0.015f}};
    // The turn of 15 matches the pitch of -15 and lays the mouth against the curve of the head.
    m.Extrude(OnHead(0, -15), smile, 0.012f, kMouth).Turn({15, 0, 0});
}

void AddFeature(MeshBuilder& m, const Face& face) {
    switch (face.feature) {
        case Feature::None: break;
        case Feature::Glasses:
            // The lens of 0.098 covers the middle of this disc and leaves a rim 0.024 wide. Both
            // stay under the eyes, which show on top.
            Paint(m, kEyeYaw, kEyePitch, Vec2(0.122f), kInk, 0.5f).MirrorX();
            Paint(m, kEyeYaw, kEyePitch, Vec2(0.098f), Color::Hex(0xE4F6FF), 1.2f).MirrorX();
            break;
        case Feature::Beard: Tuft(m, OnHead(0, -50, -0.08f), {0.27f, 0.14f, 0.16f}, face.hairColor); break;
        case Feature::Moustache:
            Tuft(m, OnHead(11, -9), {0.085f, 0.036f, 0.04f}, face.hairColor).Turn({0, 12, -14}).MirrorX();
            break;
        // One side only, and at coat 4 it hides the glint as well as the eye.
        case Feature::EyePatch: Paint(m, -kEyeYaw, kEyePitch, Vec2(0.095f), kInk, 4); break;
        case Feature::Mask:
            // A mask takes the hat's colour, so a face without a hat still needs `hatColor` if it
            // wears one.
            Paint(m, kEyeYaw, kEyePitch, {0.145f, 0.105f}, face.hatColor, 0.5f).MirrorX();
            Paint(m, kEyeYaw, kEyePitch, {0.075f, 0.078f}, kWhite, 1.2f).MirrorX();
            break;
    }
}

// A shell over the crown, tipped back by `tilt` degrees so that a camera above still sees the face.
MeshShape& Shell(MeshBuilder& m, float radius, float tilt, Color color) {
    // Given for a radius of 1 and then scaled. With the hair's radius of 0.4 and tilt of 42, the
    // front edge rises to about 0.26 above the centre of the head and the back edge drops to about
    // 0.28 below it.
    const std::vector<Vec2> profile{{0.8f, -0.1f}, {1, -0.04f}, {0.95f, 0.34f}, {0.76f, 0.67f}, {0.42f, 0.92f}, {0, 1}};
    return m.Lathe({}, profile, color, kSides).Scale(Vec3(radius)).Turn({-tilt, 0, 0});
}

void AddHairStyle(MeshBuilder& m, Hair hair, Color color) {
    switch (hair) {
        // Nothing to add: short hair is the shell alone, and a bald head has left AddHair before
        // this.
        case Hair::Bald:
        case Hair::Short: break;
        case Hair::Quiff: Tuft(m, OnHead(-8, 56, 0.05f), {0.2f, 0.13f, 0.17f}, color).Turn({-20, 0, 14}); break;
        case Hair::Curly:
            // Tipped back like the shell, so that the ring of curls frames the face instead of
            // covering it.
            m.Group({.turn = {-38, 0, 0}}, [&] {
                m.Sphere({0, 0.17f, 0.28f}, 0.18f, color, 7).Around(6);
                m.Sphere({0, 0.3f, 0}, 0.23f, color, 7);
            });
            break;
        case Hair::Bob: m.Sphere({0, -0.04f, -0.11f}, 1, color, 10).Scale({0.45f, 0.33f, 0.33f}); break;
        case Hair::Long: m.Sphere({0, -0.14f, -0.15f}, 1, color, 10).Scale({0.44f, 0.46f, 0.29f}); break;
        case Hair::Ponytail:
            m.Sphere(OnHead(180, 10, 0.06f), 0.08f, kRibbon, 5);
            Tuft(m, {0, -0.1f, -0.53f}, {0.13f, 0.25f, 0.13f}, color).Turn({18, 0, 0});
            break;
        case Hair::Bun: Tuft(m, OnHead(180, 66, 0.13f), Vec3(0.17f), color); break;
        case Hair::Pigtails:
            Tuft(m, {0.45f, -0.08f, -0.1f}, {0.12f, 0.2f, 0.12f}, color).Turn({0, 0, 24}).MirrorX();
            break;
    }
}

void AddHair(MeshBuilder& m, const Face& face) {
    // A low ring round the sides and back. It reaches 0.39 sideways, past the skin at 0.36, but
    // only 0.12 forwards, so the face stays clear.
    if (face.hair == Hair::Bald) {
        Tuft(m, {0, 0.02f, -0.15f}, {0.39f, 0.14f, 0.27f}, face.hairColor);
        return;
    }
    Shell(m, kHeadRadius + 0.04f, 42, face.hairColor);
    // A fringe would poke out through a hat, and quiff and curls bring their own front. The style
    // itself is still added under a hat, so pigtails show below a cap.
    const bool hasFringe = face.hat == Hat::None && face.hair != Hair::Quiff && face.hair != Hair::Curly;
    if (hasFringe) {
        Tuft(m, OnHead(-17, 39, -0.03f), {0.22f, 0.1f, 0.11f}, face.hairColor).Turn({-25, -17, 16});
        Tuft(m, OnHead(38, 35, -0.03f), {0.15f, 0.09f, 0.1f}, face.hairColor).Turn({-25, 38, -24});
    }
    AddHairStyle(m, face.hair, face.hairColor);
}

// Only the main part takes `color`; bands, badges and bobbles have fixed colours. Heights must
// clear the hair shell, whose radius is 0.4.
void AddHat(MeshBuilder& m, Hat hat, Color color) {
    switch (hat) {
        case Hat::None: break;
        case Hat::Cap:
            // A radius of 0.415 leaves 0.015 over the hair.
            m.Dome({0, 0.1f, 0}, 0.415f, color, kSides).Scale({1, 0.88f, 1});
            m.Cylinder({0, 0.13f, 0.38f}, 0.28f, 0.04f, kWhite, 10, 0).Scale({1.1f, 1, 0.85f}).Turn({12, 0, 0});
            m.Sphere({0, 0.47f, 0}, 0.05f, kWhite, 5);
            m.Disc({0, 0.3f, 0.345f}, 0.075f, kBraid, 8).Turn({55, 0, 0});
            break;
        case Hat::Beanie:
            m.Dome({0, 0.14f, 0}, 0.39f, color, kSides);
            m.Cylinder({0, 0.15f, 0}, 0.42f, 0.13f, color.Darker(0.15f), kSides, 0);
            m.Sphere({0, 0.57f, 0}, 0.1f, kWhite, 6);
            break;
        case Hat::SunHat:
            m.Cone({0, 0.19f, 0}, 0.58f, 0.34f, 0.07f, color, kSides);
            m.Cylinder({0, 0.25f, 0}, 0.36f, 0.08f, kRibbon, kSides, 0);
            m.Dome({0, 0.28f, 0}, 0.34f, color, kSides).Scale({1, 0.6f, 1});
            break;
        case Hat::Toque:
            m.Cylinder({0, 0.35f, 0}, 0.3f, 0.3f, color, kSides, 0);
            m.Sphere({0, 0.58f, 0.18f}, 0.21f, color, 8).Around(5);
            break;
        case Hat::Crown:
            m.Cone({0, 0.36f, 0}, 0.27f, 0.31f, 0.18f, color, kSides);
            // Six points round the rim, four-sided to look cut. They start a little below the top
            // of the band, so no gap shows between.
            m.Cone({0, 0.53f, 0.25f}, 0.09f, 0, 0.2f, color, 4).Around(6);
            m.Dome({0, 0.44f, 0}, 0.21f, kMouth, 8).Scale({1, 0.6f, 1});
            m.Sphere({0, 0.38f, 0.29f}, 0.055f, kBlush, 5).Around(3);
            break;
        case Hat::Tricorn:
            m.Dome({0, 0.18f, 0}, 0.38f, color, kSides).Scale({1, 0.8f, 1});
            m.Extrude({0, 0.16f, 0.33f},
                      {{-0.56f, 0.08f},
                       {-0.4f, 0},
                       {0.4f, 0},
                       {0.56f, 0.08f},
                       {0.28f, 0.22f},
                       {0.15f, 0.38f},
                       {-0.15f, 0.38f},
                       {-0.28f, 0.22f}},
                      0.08f, color);
            // The mirrored copy leans the other way through the same centre, which makes a cross
            // just in front of the flap.
            m.Box({0, 0.34f, 0.375f}, {0.24f, 0.045f, 0.02f}, kWhite, 0).Turn({0, 0, 35}).MirrorX();
            break;
        case Hat::Stetson:
            m.Cylinder({0, 0.22f, 0}, 0.52f, 0.04f, color, kSides, 0).Scale({1.15f, 1, 1});
            m.Cylinder({0, 0.27f, 0}, 0.345f, 0.07f, kBraid, kSides, 0);
            m.Cylinder({0, 0.39f, 0}, 0.34f, 0.3f, color, kSides).Taper(0.72f);
            break;
        case Hat::SpaceHelmet:
            // Set back so that the face comes out of it: the shell ends 0.256 in front of the
            // centre, the skin at 0.36. The ring then frames the opening.
            m.Sphere({0, 0, -0.14f}, 0.44f, color, 14).Scale({1.05f, 1.05f, 0.9f});
            m.Torus({0, -0.01f, 0.15f}, 0.34f, 0.06f, Color::Hex(0x55B8F5), 14).Turn({95, 0, 0});
            m.Tube({{0.3f, 0.25f, -0.1f}, {0.42f, 0.6f, -0.1f}}, 0.018f, kInk, 4);
            m.Sphere({0.42f, 0.62f, -0.1f}, 0.06f, kBlush, 6).Glow();
            break;
        case Hat::PaperHat:
            m.Cylinder({0, 0.3f, 0}, 0.33f, 0.12f, kWhite, kSides, 0);
            m.Cylinder({0, 0.42f, 0}, 0.31f, 0.14f, color, kSides).Taper(1.2f);
            break;
    }
}

}  // namespace

MeshPtr HeadMesh(const Face& face) {
    return CachedMesh(MeshKey("head", face), [&](MeshBuilder& m) {
        // The chin is up and hats sit further back still: the game is seen from above.
        m.Group({.move = kHeadCentre, .turn = {-13, 0, 0}}, [&] {
            AddFace(m, face);
            AddFeature(m, face);
            AddHair(m, face);
            // Adds to the head's own tilt: 13 + 16 = 29 degrees back for a hat. Its positions are
            // still measured from the centre of the head.
            m.Group({.turn = {-16, 0, 0}}, [&] { AddHat(m, face.hat, face.hatColor); });
        });
    });
}

}  // namespace mall::models

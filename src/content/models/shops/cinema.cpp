/*
 * Builds the meshes of a cinema out of primitives: the room, the screen with its frame and
 * curtain, three short films and the snack bar. Each function adds its shapes to the MeshBuilder
 * it is given and keeps no state of its own. Where a Makeover adds ornaments behind a level check,
 * the function returns early, so higher levels keep the shapes of the lower ones. Films are sets
 * of three picture functions, painted mostly with Band, Blob and CutOut, whose layer number sets
 * how far a piece stands in front of the backdrop.
 */
#include "content/models/shops/cinema.h"

#include "content/models/fittings/fittings.h"
#include "content/models/palettes.h"

namespace mall::models {
namespace {

using namespace paint;

constexpr Color kButter = Color::Hex(0xFFE9A3);
constexpr Color kNight = Color::Hex(0x1F2560);
// Turns what lies on the floor to face the audience.
constexpr Vec3 kUpright{-90, 0, 0};

// A row of lamps along X, centred on `at`.
void Bulbs(MeshBuilder& m, Vec3 at, float length) {
    constexpr float kSpacing = 0.55f;
    // Rounding down and then stretching the step puts a lamp exactly on both ends: a length of 7.1
    // gives 12 gaps, so 13 lamps stand about 0.59 apart. The length must be at least kSpacing,
    // since the step divides by gaps.
    const int gaps = static_cast<int>(length / kSpacing);
    m.Sphere(at - kRight * (length / 2), 0.1f, kLampLight, 4).Glow().Repeat(gaps + 1, kRight * (length / float(gaps)));
}

void Star(MeshBuilder& m, Color color) {
    std::vector<Vec2> outline;
    for (int corner = 0; corner < 10; ++corner) {
        // Corner 0 is the top point, and odd corners are the notches. The minus on the sine makes
        // them run counterclockwise, the same order as the outlines given to CutOut.
        const float angle = glm::radians(36.0f * float(corner));
        outline.push_back(Vec2{-std::sin(angle), std::cos(angle)} * (corner % 2 == 0 ? 0.5f : 0.22f));
    }
    m.Extrude({}, outline, 0.08f, color).Glow();
}

// ---- Films are flat, lit from within, and painted in layers from the back.

Vec3 OnScreen(Vec2 at, int layer) { return {at, -0.02f * float(layer)}; }

// A quad is built lying down, so the turn makes size.y its height. The shape is returned so that
// callers can still fade or repeat it.
MeshShape& Band(MeshBuilder& m, Vec2 at, Vec2 size, Color color, int layer) {
    return m.Quad(OnScreen(at, layer), size, color).Turn(kUpright).Glow();
}

MeshShape& Blob(MeshBuilder& m, Vec2 at, Vec2 radii, Color color, int layer) {
    // The disc still lies in X and Z when it is scaled, so radii.y goes into Z and becomes the
    // height once it stands up.
    return m.Disc(OnScreen(at, layer), 1, color, 14).Scale({radii.x, 1, radii.y}).Turn(kUpright).Glow();
}

MeshShape& CutOut(MeshBuilder& m, Vec2 at, const std::vector<Vec2>& outline, Color color, int layer) {
    // The outline is already upright and needs no turn. Its thickness stays well under the 0.02
    // between layers, so it doesn't poke through the piece painted over it.
    return m.Extrude(OnScreen(at, layer), outline, 0.005f, color).Glow();
}

void Space(MeshBuilder& m) {
    Band(m, {}, kScreenSize, kNight, 0).Fade(kPurple.Darker(0.2f));
    for (const Vec2& at :
         {Vec2{-2.7f, 1.1f}, {-1.4f, 0.7f}, {-0.2f, 1.2f}, {0.9f, -0.9f}, {2.7f, -0.4f}, {-2, -0.5f}}) {
        m.Put({.move = OnScreen(at, 0), .scale = Vec3(0.3f)}, Star, kLampLight);
    }
    Blob(m, {2.1f, 0.8f}, {0.5f, 0.5f}, kOrange, 1);
    Blob(m, {2.1f, 0.8f}, {0.9f, 0.1f}, kCream, 2).Turn({0, 0, 15});
}

// Layers count from 0 again in each picture. Pieces that overlap need different layers, or they
// would share a plane and flicker; the nose and the window can share layer 3 because they don't
// touch.
void Rocket(MeshBuilder& m) {
    CutOut(m, {-0.6f, 0}, {{0, 0.2f}, {-0.7f, 0}, {0, -0.2f}}, kYellow, 0);
    CutOut(m, {-0.3f, 0}, {{0.4f, 0}, {-0.45f, 0.55f}, {-0.3f, 0}, {-0.45f, -0.55f}}, kRed, 1);
    Blob(m, {}, {0.75f, 0.3f}, kSnow, 2);
    CutOut(m, {0.5f, 0}, {{0.42f, 0}, {0, 0.23f}, {0, -0.23f}}, kRed, 3);
    Blob(m, {0.1f, 0}, {0.15f, 0.15f}, kSky, 3);
}

void Saucer(MeshBuilder& m) {
    Blob(m, {0, 0.14f}, {0.24f, 0.24f}, kLime, 0);
    Blob(m, {}, {0.5f, 0.14f}, kSteel, 1);
}

void Ocean(MeshBuilder& m) {
    Band(m, {}, kScreenSize, kWater, 0).Fade(kBlue.Darker(0.3f));
    Band(m, {0, -1.32f}, {kScreenSize.x, 0.36f}, kButter, 1);
    Blob(m, {-2.5f, -0.7f}, {0.13f, 0.65f}, kGreen, 2).Repeat(3, {2.3f, 0, 0});
    Blob(m, {-2.2f, -0.9f}, {0.11f, 0.45f}, kPink, 2).Repeat(3, {2.3f, 0, 0});
    Blob(m, {-1.2f, 0.3f}, {0.09f, 0.09f}, kGlass, 1).Repeat(3, {0.15f, 0.4f, 0}).MirrorX();
}

void Fish(MeshBuilder& m, Color body) {
    CutOut(m, {-0.5f, 0}, {{0.1f, 0}, {-0.55f, 0.45f}, {-0.55f, -0.45f}}, body.Darker(0.15f), 0);
    CutOut(m, {0, 0.3f}, {{0.3f, 0}, {-0.3f, 0.45f}, {-0.3f, 0}}, body.Darker(0.15f), 0);
    Blob(m, {}, {0.75f, 0.45f}, body, 1);
    Blob(m, {0.38f, 0.1f}, {0.15f, 0.15f}, kWhite, 2);
    Blob(m, {0.42f, 0.1f}, {0.07f, 0.07f}, kInk, 3);
}

void BigFish(MeshBuilder& m) { Fish(m, kOrange); }
// Film::Picture takes only the builder, so wrappers like this one bind the colour. Z keeps a scale
// of 1 because shrinking it would also squeeze the layers together.
void LittleFish(MeshBuilder& m) { m.Put({.scale = {0.45f, 0.45f, 1}}, Fish, kYellow); }

void Sunset(MeshBuilder& m) {
    Band(m, {}, kScreenSize, kPink, 0).Fade(kYellow);
    Blob(m, {1.5f, 0.6f}, {0.65f, 0.65f}, kLampLight, 1);
    CutOut(m, {-2.1f, -0.3f}, {{1.1f, 0}, {0, 1.2f}, {-1.1f, 0}}, kPurple, 2).Repeat(3, {2.1f, 0, 0});
    Band(m, {0, -0.9f}, {kScreenSize.x, 1.2f}, kSlate, 3);
    Band(m, {-2.6f, -1.1f}, {0.7f, 0.09f}, kSnow, 4).Repeat(5, {1.3f, 0, 0});
}

void Racer(MeshBuilder& m, Color body) {
    CutOut(m, {0, -0.4f},
           {{0.85f, 0}, {0.8f, 0.3f}, {0.35f, 0.36f}, {0.1f, 0.66f}, {-0.5f, 0.66f}, {-0.85f, 0.3f}, {-0.85f, 0}}, body,
           0);
    Band(m, {-0.15f, 0.08f}, {0.5f, 0.2f}, kGlass, 1);
    Blob(m, {0.5f, -0.4f}, {0.2f, 0.2f}, kInk, 1).MirrorX();
}

void RedRacer(MeshBuilder& m) { Racer(m, kRed); }
void GetawayCar(MeshBuilder& m) { m.Put({.scale = {0.7f, 0.7f, 1}}, Racer, kLime); }

}  // namespace

// The order is backdrop, star, quarry. Rocket, fish and cars are all drawn with their noses
// towards +X, the way the star travels.
const Film kSpaceFilm{Space, Rocket, Saucer};
const Film kOceanFilm{Ocean, BigFish, LittleFish};
const Film kRoadFilm{Sunset, RedRacer, GetawayCar};

// ---- The room

void CinemaCarpet(MeshBuilder& m, Vec2 size, Makeover look) {
    const Color pile = Color::Hex(0x4B4A7C);
    m.RoundedBox({}, {size.x, 0.012f, size.y}, 0.5f, look.trim);
    m.Tiles({0, 0.012f, 0}, size - 0.4f, 1.4f, pile, pile.Lighter(look.level > 1 ? 0.1f : 0.04f),
            FloorPattern::Diamonds);
    // A runner under the queue.
    m.Quad({0, 0.018f, 1.1f - size.y / 2}, {size.x - 0.4f, 1.4f}, look.color);
}

void CinemaSides(MeshBuilder& m, Vec2 size, Makeover look) {
    const float side = size.x / 2 - 0.12f;
    m.Box({side, 0, -size.y / 2}, {0.24f, 0.8f, size.y}, look.color.Darker(0.25f)).OnBase().MirrorX();
    m.Box({side, 0.82f, -size.y / 2}, {0.3f, 0.1f, size.y + 0.06f}, look.trim).MirrorX();
    if (look.level < 2) return;

    // Starting 0.2 from the far end and stepping by thirds keeps all three lamps on the wall: a
    // depth of 9 puts them at -8.8, -5.8 and -2.8.
    const Vec3 spacing{0, 0, size.y / 3};
    m.Cone({side, 1.05f, 0.2f - size.y}, 0.08f, 0.16f, 0.4f, look.trim, 6).Repeat(3, spacing).MirrorX();
    m.Sphere({side, 1.38f, 0.2f - size.y}, 0.2f, kLampLight, 6).Glow().Repeat(3, spacing).MirrorX();
    if (look.level < 3) return;

    for (const float x : {0.55f - side, side - 0.55f}) {
        m.Box({x, 0, -1}, {0.7f, 1.6f, 0.6f}, kInk).OnBase();
        m.Cylinder({x, 0.45f, -1.3f}, 0.24f, 0.06f, look.trim, 10, 0).Turn(kUpright).Repeat(2, kUp * 0.7f);
    }
}

void CinemaSeat(MeshBuilder& m, Makeover look) {
    const float back = 0.55f + 0.1f * float(look.level);
    m.Box({}, {0.8f, 0.3f, 0.6f}, kInk, 0).OnBase();
    m.Box({0, 0.38f, 0.05f}, {0.8f, 0.24f, 0.72f}, look.color.Lighter(0.12f))
        .Morph(0, {.move = kUp * 0.1f, .turn = {-14, 12, 18}});
    m.Box({0, 0.3f, -0.36f}, {0.86f, back, 0.22f}, look.color).OnBase().Morph(0, {.turn = {-32, 0, -14}});
    m.Box({0.48f, 0.1f, 0}, {0.15f, 0.55f, 0.74f}, look.color.Darker(0.2f))
        .OnBase()
        .Morph(0, {.turn = {0, 0, -16}})
        .MirrorX();
    if (look.level < 2) return;
    // The cap rests on the arm at 0.65 and has to follow it in the blend shape. A 0.55 high arm
    // that leans 16 degrees moves its top by 0.55 * sin(16), about 0.15, hence the sideways move.
    m.Box({0.48f, 0.68f, 0}, {0.19f, 0.06f, 0.76f}, look.trim, 0)
        .Morph(0, {.move = kRight * 0.15f, .turn = {0, 0, -16}})
        .MirrorX();
}

void CinemaLitter(MeshBuilder& m) {
    m.Put({.move = {0.15f, 0.2f, 0}, .turn = {0, 30, 80}, .scale = Vec3(0.8f)}, PopcornTub);
    m.Sphere({0.42f, 0.12f, 0.1f}, 0.07f, kButter, 4).Around(5);
    // With the origin on a cushion 0.5 high, these kernels have fallen to the floor: 0.5 - 0.42
    // leaves just their radius of 0.08.
    m.Sphere({0.7f, -0.42f, 0.3f}, 0.08f, kButter, 4).Around(6);
}

// ---- The screen

void ScreenFrame(MeshBuilder& m, Makeover look) {
    const Vec2 outer = kScreenSize + Vec2{1, 0.7f};
    // Half the picture plus half the upper beam's 0.5, so the beam's lower edge meets the
    // picture's edge at 1.5.
    const float top = kScreenSize.y / 2 + 0.25f;
    m.Box({0, -0.2f, 0.3f}, {outer.x, outer.y + 0.4f, 0.4f}, kInk);
    // A medallion for the sign.
    m.Cylinder({0, top + 0.45f, -0.5f}, 0.85f, 0.16f, look.trim, 16).Turn(kUpright);
    m.Disc({0, top + 0.45f, -0.6f}, 0.72f, kLampLight, 16).Turn(kUpright).Glow();
    m.Box({0, top, -0.2f}, {outer.x + 0.2f, 0.5f, 0.6f}, look.color.Darker(0.15f));
    m.Box({0, -top, -0.2f}, {outer.x + 0.2f, 0.4f, 0.7f}, look.trim);
    if (look.level < 2) return;

    Bulbs(m, {0, top, -0.52f}, outer.x - 0.3f);
    m.Box({outer.x / 2, 0, -0.2f}, {0.36f, outer.y, 0.56f}, look.trim).MirrorX();
    if (look.level < 3) return;

    Bulbs(m, {0, -top, -0.56f}, outer.x - 0.3f);
    for (const float x : {-2.7f, -1.5f, 1.5f, 2.7f}) m.Put({.move = {x, top + 0.65f, -0.2f}}, Star, kYellow);
}

void Curtain(MeshBuilder& m, float width, Makeover look) {
    constexpr int kPleats = 4;
    // Eight pleats alternate two colours. With a width of 3.2 each takes 0.4: the first colour
    // stands at 0.2, 1, 1.8 and 2.6, the darker one at 0.6, 1.4, 2.2 and 3. A radius of 0.62
    // pleats rather than 0.5 makes neighbours overlap, so no gap shows.
    const float pleat = width / (2 * kPleats);
    for (const auto& [start, color] : {std::pair{0.5f, look.color}, {1.5f, look.color.Darker(0.15f)}}) {
        m.Cylinder(kRight * (pleat * start), pleat * 0.62f, kScreenSize.y, color, 6, 0)
            .Repeat(kPleats, kRight * (2 * pleat));
    }
}

// ---- The snack bar

void PopcornTub(MeshBuilder& m) {
    m.Cone({}, 0.14f, 0.2f, 0.36f, kSnow, 10).OnBase();
    // The tilt follows the tub's side, which widens by 0.06 over a height of 0.36: atan(0.06 /
    // 0.36) is about 9.5 degrees.
    m.Box({0, 0.18f, 0.165f}, {0.09f, 0.36f, 0.02f}, kRed, 0).Turn({9.5f, 0, 0}).Around(6);
    m.Sphere({0, 0.38f, 0.1f}, 0.1f, kButter, 4).Around(5);
    m.Sphere({0, 0.46f, 0}, 0.1f, kYellow, 4);
}

void PopcornMachine(MeshBuilder& m, Makeover look) {
    const float width = kOrderMachineSize.x, height = kOrderMachineSize.y, depth = kOrderMachineSize.z;
    m.Box({}, {width, 1, depth}, look.color).OnBase();
    m.Box({0, 1, depth / 2 - 0.05f}, {width - 0.1f, 1, 0.08f}, kLampLight, 0).OnBase().Glow();
    m.Box({width / 2 - 0.06f, 1, depth / 2 - 0.06f}, {0.1f, 1, 0.1f}, look.trim, 0).OnBase().MirrorX().MirrorZ();
    m.Sphere({-0.6f, 1.08f, 0.18f}, 0.25f, kButter, 5).Faceted().Repeat(4, kRight * 0.4f).MirrorZ();
    m.Box({0, height + 0.08f, 0.2f}, {width + 0.15f, 0.2f, depth - 0.3f}, look.color);
    m.Put({.move = {0, height + 0.15f, 0.2f}, .scale = Vec3(1.4f + 0.5f * float(look.level))}, PopcornTub);
}

// The origin is the point it hangs from. On kKettleHook its bottom is at 1.95 - 0.52 = 1.43, just
// above the machine's heap of popcorn, which reaches 1.33.
void PopcornKettle(MeshBuilder& m) {
    m.Cylinder({0, -0.1f, 0}, 0.03f, 0.3f, kSlate, 5, 0);
    m.Cone({0, -0.38f, 0}, 0.22f, 0.3f, 0.28f, kSteel, 10);
}

void SnackBar(MeshBuilder& m, Vec2 size, Makeover look) {
    const float back = size.y / 2 - 0.15f;
    m.RoundedBox({}, {size.x, 0.012f, size.y}, 0.5f, look.color);
    m.Tiles({0, 0.012f, 0}, size - 0.4f, 1, kCream, kYellow.Lighter(0.45f));
    m.Box({0, 0, back}, {size.x, 2.5f, 0.3f}, kSnow).OnBase();
    m.Box({0.5f - size.x / 2, 0, back - 0.15f}, {0.5f, 2.4f, 0.04f}, look.color, 0)
        .OnBase()
        .Repeat(int(size.x), kRight);
    m.Box({0, 2.6f, back}, {size.x + 0.1f, 0.3f, 0.45f}, look.trim);
    if (look.level < 2) return;

    Bulbs(m, {0, 2.6f, back - 0.25f}, size.x - 0.4f);
    // The shelf and its tubs have fixed places, from -3.5 to -0.5, so the bar has to be at least 7
    // wide to hold them.
    m.Box({-2, 1.3f, back - 0.35f}, {3, 0.08f, 0.5f}, look.trim, 0);
    for (const float x : {-3.0f, -2.35f, -1.65f, -1.0f}) m.Put({.move = {x, 1.34f, back - 0.4f}}, PopcornTub);
    if (look.level < 3) return;

    for (const float x : {-3.0f, -1.6f, 1.6f, 3.0f}) m.Put({.move = {x, 3.2f, back}}, Star, kYellow);
}

}  // namespace mall::models

/*
 * Builds the parts of a counter shop that change with its Grade: the booth and its stocked
 * shelves, the floor, the plinth and the ornaments. Body, Trim and Cloth turn the shop's own
 * colour into the colours of a finish, and the builders take most of their colours from them. The
 * level sets the number of goods on a shelf and of stars on the crest. A Plain booth returns
 * before it gets an awning or a crest.
 */
#include "content/models/palettes.h"
#include "content/models/scenery/scenery.h"
#include "content/models/stalls/stalls.h"

namespace mall::models {
namespace {

using namespace paint;
using enum Grade::Finish;

constexpr Color kVelvet = Color::Hex(0x7A4BD0);
constexpr float kBoothFront = -kBoothSize.z / 2;
constexpr float kGoodsWidth = 0.56f, kLargestOnShow = 1.4f;

void Star(MeshBuilder& m, Color color) {
    std::vector<Vec2> outline;
    for (int corner = 0; corner < 10; ++corner) {
        const float angle = glm::radians(36.0f * float(corner));
        outline.push_back(Vec2{std::sin(angle), std::cos(angle)} * (corner % 2 ? 0.15f : 0.32f));
    }
    m.Extrude({}, outline, 0.1f, color).Glow();
}

void StockedShelves(MeshBuilder& m, Prop goods, Color board, int perBoard) {
    // Goods shrink as the board fills. Three get a step of 0.93 and would scale to 1.67, so the
    // cap holds them at 1.4; four scale to 1.25 and five to 1. Subtracting half of perBoard - 1
    // centres the row.
    const float step = (kBoothSize.x - 0.4f) / float(perBoard);
    for (const float height : {0.3f, 1.2f}) {
        m.Box({0, height - 0.04f, -0.1f}, {kBoothSize.x - 0.2f, 0.08f, kBoothSize.z}, board, 0);
        for (int place = 0; place < perBoard; ++place) {
            m.Put({{step * (float(place) - float(perBoard - 1) / 2), height, -0.3f},
                   {},
                   Vec3(std::min(step / kGoodsWidth, kLargestOnShow))},
                  Goods, goods);
        }
    }
}

// A board above the roof, with a star for each level.
void Crest(MeshBuilder& m, Color color, Grade grade) {
    // Stars stand 0.75 apart, so the board grows by as much with each level: 1.15, 1.9, 2.65.
    const float width = 0.75f * float(grade.level) + 0.4f;
    m.Box({}, {width + 0.16f, 0.96f, 0.12f}, grade.Trim(color));
    m.Box({0, 0, -0.04f}, {width, 0.8f, 0.12f}, grade.Cloth(color));
    for (int star = 0; star < grade.level; ++star) {
        m.Put({{0.75f * (float(star) - float(grade.level - 1) / 2), 0, -0.12f}}, Star, kLampLight);
    }
}

void Balloons(MeshBuilder& m, Color first, Color second) {
    const std::pair<Vec3, Color> bunch[] = {
        {{-0.25f, 1.9f, 0}, first}, {{0.25f, 2, 0.1f}, second}, {{0, 2.35f, 0.1f}, kSnow}};
    for (const auto& [at, color] : bunch) {
        m.Tube({{0, 0.5f, 0}, at}, 0.012f, kSnow, 3);
        m.Sphere(at, 0.27f, color, 8).Scale({1, 1.15f, 1});
    }
}

}  // namespace

Color Grade::Body(Color own) const {
    // Deluxe is what remains after the three tests, so a finish added to the enum would come out
    // in velvet until it gets its own.
    return finish == Plain ? kWood : finish == Classic ? own : finish == Modern ? kSnow : kVelvet;
}

Color Grade::Trim(Color own) const { return finish == Deluxe ? kGold : finish == Classic ? kCream : own; }

Color Grade::Cloth(Color own) const { return finish == Deluxe ? kVelvet : finish == Modern ? kInk : own; }

void GradedFloor(MeshBuilder& m, Vec2 size, Color color, Grade grade) {
    // Indexed by finish, so the order must be that of Grade::Finish.
    constexpr FloorPattern kPatterns[] = {FloorPattern::Stripes, FloorPattern::Checker, FloorPattern::Grid,
                                          FloorPattern::Diamonds};
    // The first tile is lightened by 0.78. The second goes from 0.65 at level 1 to 0.51 at level
    // 3, so the pattern stands out more with each upgrade.
    const Color second =
        grade.finish == Deluxe ? kGold.Lighter(0.55f) : color.Lighter(0.72f - 0.07f * float(grade.level));
    m.RoundedBox({}, {size.x, 0.012f, size.y}, 0.3f, grade.finish == Deluxe ? kGold : color);
    m.Tiles({0, 0.012f, 0}, size - 0.4f, 1.1f, color.Lighter(0.78f), second, kPatterns[static_cast<int>(grade.finish)]);
}

void Booth(MeshBuilder& m, Prop goods, Color color, Grade grade) {
    const Color body = grade.Body(color), trim = grade.Trim(color);
    m.Box({0, 0, 0.35f}, {kBoothSize.x - 0.1f, kBoothSize.y, 0.15f}, grade.Cloth(color).Lighter(0.45f), 0).OnBase();
    m.Box({kBoothSize.x / 2 - 0.1f, 0, 0}, {0.2f, kBoothSize.y, kBoothSize.z}, body).OnBase().MirrorX();
    m.Box({0, kBoothSize.y, 0.2f}, {kBoothSize.x + 0.15f, 0.2f, 0.6f}, trim);
    StockedShelves(m, goods, grade.finish == Plain ? kWood.Lighter(0.2f) : trim, 2 + grade.level);
    if (grade.finish == Plain) return;

    if (grade.finish == Modern) {
        m.Box({kBoothSize.x / 2 - 0.1f, 0.2f, kBoothFront}, {0.1f, 2.1f, 0.06f}, color, 0).OnBase().Glow().MirrorX();
    } else {
        m.Put({{0, kBoothSize.y + 0.2f, 0.2f}, {}, {1, 1, 0.65f}}, Awning, kBoothSize.x + 0.2f,
              grade.finish == Deluxe ? kGold : color);
    }
    // The crest is centred on its origin and 0.96 high, so 0.6 above kBoothSize.y brings its foot
    // close to the roof's top at 2.6. The turn leans it back.
    m.Put({{0, kBoothSize.y + 0.6f, 0.3f}, {20, 0, 0}}, Crest, color, grade);
}

void Plinth(MeshBuilder& m, Color color, Grade grade) {
    m.Cylinder({}, kPlinthRadius, kPlinthHeight - 0.1f, grade.Body(color), 18, 0).OnBase();
    // Centred 0.06 below kPlinthHeight and 0.12 thick, the cap has its top exactly at that height.
    // It overlaps the drum by 0.02, which hides the joint.
    m.Cylinder({0, kPlinthHeight - 0.06f, 0}, kPlinthRadius + 0.06f, 0.12f, grade.Trim(color).Lighter(0.25f), 18);
    if (grade.level > 2) m.Sphere({0, 0.2f, kPlinthRadius + 0.04f}, 0.1f, kLampLight, 5).Glow().Around(12);
}

void Ornament(MeshBuilder& m, Color color, Grade grade) {
    if (grade.finish == Plain) return;
    m.Put({.scale = Vec3(0.8f)}, PottedPlant, grade.finish == Deluxe ? kGold : kSnow, kGreen);
    if (grade.level < 3) return;
    // Classic and Deluxe end here with balloons. Modern goes on to the lamp, whose globe covers
    // the top of its pole.
    if (grade.finish != Modern) return Balloons(m, color, grade.finish == Deluxe ? kGold : kYellow);
    m.Cylinder({}, 0.04f, 1.9f, kInk, 6, 0).OnBase();
    m.Sphere({0, 2, 0}, 0.27f, color.Lighter(0.6f), 10).Glow();
}

}  // namespace mall::models

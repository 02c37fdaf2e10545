/*
 * Builds a shop's floor and back wall in four styles: a plain one to open with and three to choose
 * from at each upgrade. AddDecor does the work for all of them, hanging floor, wall and emblem
 * below one node, so that a whole look is shown or hidden at once. The wall functions share one
 * signature, which lets a Style carry any of them as a pointer. The collider is added by
 * AddPlainDecor alone, so that has to be called for the wall to be solid.
 */
#include "content/prefabs/shops/shop_decor.h"

#include <fmt/format.h>

#include "content/models/palettes.h"
#include "content/models/scenery/scenery.h"
#include "content/prefabs/ownerships.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"

namespace mall::prefabs {
namespace {

using namespace paint;

constexpr float kWallHeight = 2.4f;
constexpr float kWallDepth = 0.3f;
constexpr float kWallFace = -kWallDepth / 2;

void Floor(MeshBuilder& m, Vec2 size, Color border, Color tile, FloorPattern pattern) {
    // The border lies just above the ground and the tiles just above the border, since surfaces at
    // one height would flicker. The tiles are 0.4 smaller each way, which leaves a rim of 0.2 all
    // round.
    m.Quad({0, 0.008f, 0}, size, border);
    m.Tiles({0, 0.016f, 0}, size - 0.4f, 1.2f, tile, tile.Lighter(0.45f), pattern);
}

void Wall(MeshBuilder& m, float length, Color face, Color trim) {
    m.Box({}, {length, kWallHeight, kWallDepth}, face).OnBase();
    m.Box({0, kWallHeight, 0}, {length, 0.16f, kWallDepth + 0.14f}, trim);
    // The emblem's pedestal: 0.2 high about 2.5, so its top is at 2.6, where AddDecor puts the
    // emblem.
    m.Cylinder({0, kWallHeight + 0.1f, 0}, 0.75f, 0.2f, trim, 14);
}

// So many things along the wall, each built at the X it is given.
void Along(float length, int count, const std::function<void(float)>& build) {
    // The half keeps each thing in the middle of its share. Twelve along a length of 6 stand 0.5
    // apart, from -2.75 to 2.75.
    for (int i = 0; i < count; ++i) build(length * ((static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f));
}

void PlainWall(MeshBuilder& m, float length, Color color) {
    Wall(m, length, color.Lighter(0.8f), color);
    m.Box({0, 1.75f, kWallFace}, {length - 0.1f, 0.3f, 0.04f}, color.Lighter(0.3f), 0);
}

void ClassicWall(MeshBuilder& m, float length, Color color) {
    Wall(m, length, color.Lighter(0.55f), kSnow);
    m.Put({.move = {0, kWallHeight + 0.1f, kWallFace}, .scale = {1, 1, 0.55f}}, models::Awning, length, color);
}

void ModernWall(MeshBuilder& m, float length, Color color) {
    Wall(m, length, kInk, kSlate);
    m.Box({0, 2.1f, kWallFace}, {length - 0.4f, 0.1f, 0.08f}, color.Lighter(0.35f), 0).Glow();
    Along(length, 12,
          [&](float x) { m.Box({x, 1.3f, kWallFace}, {0.08f, 1.3f, 0.06f}, kTeal, 0).Turn({0, 0, -20}).Glow(); });
}

void DeluxeWall(MeshBuilder& m, float length, Color color) {
    Wall(m, length, color.Darker(0.25f), kGold);
    m.Put({.move = {0, kWallHeight + 0.1f, kWallFace}, .scale = {1, 1, 0.4f}}, models::Awning, length - 1, kGold);
    m.Cylinder({length / 2 - 0.25f, 0, -0.1f}, 0.24f, kWallHeight + 0.3f, kSnow, 10).OnBase().MirrorX();
    m.Sphere({length / 2 - 0.25f, kWallHeight + 0.52f, -0.1f}, 0.3f, kGold, 8).MirrorX();
    // Taking 1 off the length keeps the bulbs clear of the columns: on a wall of 7 the last bulb
    // is at 2.75 and the column at 3.25.
    Along(length - 1, 12, [&](float x) { m.Sphere({x, kWallHeight + 0.2f, 0}, 0.13f, kLampLight, 5).Glow(); });
}

// What the top level adds to any wall.
void Pennants(MeshBuilder& m, float length, Color color) {
    for (const float x : {length * 0.2f, length * 0.35f}) {
        m.Cylinder({x, kWallHeight, 0.1f}, 0.035f, 1.5f, kGold, 5, 0).OnBase().MirrorX();
        // The flag's top corner is at 3.88, just below the pole's top at 3.9. Mirroring also makes
        // the flags on the left point left.
        m.Extrude({x, kWallHeight + 1.1f, 0.1f}, {{0, -0.38f}, {0.95f, 0}, {0, 0.38f}}, 0.04f, color.Lighter(0.2f))
            .MirrorX();
    }
}

struct Style {
    const char* name;
    void (*wall)(MeshBuilder&, float length, Color color);
    Color border;
    Color tile;
    FloorPattern pattern;
};

// In a shop 6 deep this is 2.85 forward, so the wall fills 2.7 to 3 and its back is flush with the
// floor's edge.
Vec3 WallPlace(const DecorPlan& plan) { return kForward * (plan.size.y - kWallDepth) / 2.0f; }

Node& AddDecor(Node& shop, const DecorPlan& plan, int level, const Style& style) {
    Node& look = shop.AddChild(fmt::format("{} decor {}", style.name, level));
    AddModel(look, "Floor", {}, Model(Floor, plan.size, style.border, style.tile, style.pattern)).castsShadow = false;
    Node& wall = AddModel(look, "Wall", WallPlace(plan), Model(style.wall, plan.size.x, plan.color)).node();
    // Grows with the level to 3.5, 4 and 4.5 times, so a model half a unit across ends up 1.75 to
    // 2.25 wide.
    AddModel(wall, "Emblem", {0, kWallHeight + 0.2f, 0}, plan.emblem).node().SetLocalScale(3 + 0.5f * float(level));
    if (level > 2) AddModel(wall, "Pennants", {}, Model(Pennants, plan.size.x, plan.color));
    return look;
}

}  // namespace

Node& AddPlainDecor(Node& shop, const DecorPlan& plan) {
    shop.AddChild("BackWall", WallPlace(plan) + kUp * (kWallHeight / 2))
        .Add<BoxCollider>(Vec3{plan.size.x, kWallHeight, kWallDepth});
    return AddDecor(shop, plan, 1,
                    {"Plain", PlainWall, plan.color.Lighter(0.3f), plan.color.Lighter(0.7f), FloorPattern::Grid});
}

std::vector<ShopOption> AddDecorOptions(Node& shop, const DecorPlan& plan, int level) {
    const Style classic{"Classic", ClassicWall, plan.color, plan.color.Lighter(0.55f), FloorPattern::Checker};
    const Style modern{"Modern", ModernWall, kInk, kSteel, FloorPattern::Stripes};
    const Style deluxe{"Deluxe", DeluxeWall, kGold, kGold.Lighter(0.45f), FloorPattern::Diamonds};
    Node& first = AddDecor(shop, plan, level, classic);
    Node& second = AddDecor(shop, plan, level, modern);
    return ThreeOptions(plan.type, first, second, AddDecor(shop, plan, level, deluxe));
}

std::vector<ShopOffer> AddLevelUpgrades(Node& shop, const DecorPlan& plan, Vec3 pad,
                                        const std::vector<Ref<Station>>& levels) {
    std::vector<Ref<Node>> outgrown{AddPlainDecor(shop, plan)};
    std::vector<ShopOffer> upgrades;
    for (int level = 2; level <= std::ssize(levels); ++level) {
        // The list only grows, so each offer hides all the stations before its own. With three
        // levels the first offer hides the plain look and station 1, the second those and station
        // 2. With one level there are no offers, but the plain look is still built.
        outgrown.push_back(levels[level - 2]->node());
        upgrades.push_back({.pad = pad,
                            .shows = {levels[level - 1]->node()},
                            .hides = outgrown,
                            .options = AddDecorOptions(shop, plan, level)});
    }
    return upgrades;
}

}  // namespace mall::prefabs

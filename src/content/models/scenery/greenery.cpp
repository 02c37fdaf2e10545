/*
 * Builds plants and rocks from overlapping simple shapes with few segments. The foliage of the
 * trees and the bush is lighter at the top and fades to a darker shade below: the bush and the
 * round tree get this from Clump, while the palm and the pine set it themselves. Parts sink into
 * one another, so that no gap shows where they join.
 */
#include "content/models/palettes.h"
#include "content/models/scenery/scenery.h"

namespace mall::models {

using namespace paint;

namespace {

void Clump(MeshBuilder& m, Vec3 at, float radius, Color foliage) {
    m.Sphere(at, radius, foliage.Lighter(0.15f), 10).Fade(foliage.Darker(0.25f));
}

}  // namespace

void PottedPlant(MeshBuilder& m, Color pot, Color foliage) {
    m.Cone({0, 0.25f, 0}, 0.26f, 0.36f, 0.5f, pot, 10);
    m.Cylinder({0, 0.52f, 0}, 0.41f, 0.14f, pot.Lighter(0.25f), 10);
    m.Disc({0, 0.6f, 0}, 0.32f, kDarkWood, 10);
    m.Sphere({0, 0.92f, 0.3f}, 0.42f, foliage, 6).Scale({0.5f, 1, 0.2f}).Turn({42, 0, 0}).Around(6);
    m.Sphere({0, 1.1f, -0.12f}, 0.48f, foliage.Lighter(0.2f), 6).Scale({0.4f, 1, 0.2f}).Turn({-16, 0, 0}).Around(3);
}

void FlowerBed(MeshBuilder& m, float length, Color foliage, Color petals) {
    constexpr float kSpacing = 0.55f;
    // One less than would fit, but at least one. A length of 3 gives 5 - 1 = 4 flowers, the first
    // at -0.825 and the last at 0.825.
    const int flowers = std::max(1, static_cast<int>(length / kSpacing) - 1);
    const float first = -kSpacing * static_cast<float>(flowers - 1) / 2;
    m.RoundedBox({}, {length, 0.42f, 0.95f}, 0.25f, kCream).OnBase();
    m.RoundedBox({0, 0.48f, 0}, {length - 0.2f, 0.28f, 0.75f}, 0.3f, foliage);
    for (int i = 0; i < flowers; ++i) {
        const Vec3 at(first + kSpacing * static_cast<float>(i), 0.68f, i % 2 ? 0.14f : -0.14f);
        m.Cone(at, 0.06f, 0.17f, 0.12f, i % 3 == 1 ? kSnow : petals, 6);
        m.Dome(at + kUp * 0.06f, 0.07f, kYellow);
    }
}

void Bush(MeshBuilder& m, Color foliage) {
    Clump(m, {0, 0.42f, 0}, 0.6f, foliage);
    Clump(m, {0.55f, 0.28f, -0.1f}, 0.42f, foliage);
    Clump(m, {-0.52f, 0.25f, -0.15f}, 0.38f, foliage);
}

void RoundTree(MeshBuilder& m, Color foliage) {
    m.Lathe({}, {{0.34f, 0}, {0.2f, 0.35f}, {0.16f, 1.8f}}, kDarkWood, 8);
    Clump(m, {0, 2.6f, 0}, 1.15f, foliage);
    Clump(m, {0.75f, 2.05f, -0.25f}, 0.78f, foliage);
    Clump(m, {-0.72f, 2.1f, -0.3f}, 0.72f, foliage);
    Clump(m, {0, 2.05f, 0.75f}, 0.75f, foliage);
}

void PalmTree(MeshBuilder& m, Color foliage) {
    const Vec3 crown(0.45f, 3.3f, 0);
    m.Tube({{0, 0, 0}, {0.04f, 1.2f, 0}, {0.2f, 2.3f, 0}, crown}, 0.17f, kWood, 8).Fade(kDarkWood);
    // The origin moves to the end of the trunk, so a change to crown moves the trunk's top and the
    // leaves together.
    m.Group({.move = crown}, [&] {
        // The centre is 0.85 out but the frond is 0.95 long to either side, so they overlap at the
        // crown. The turn makes the outer ends droop.
        m.Sphere({0, 0, 0.85f}, 0.95f, foliage.Lighter(0.15f), 8)
            .Scale({0.36f, 0.12f, 1})
            .Turn({16, 0, 0})
            .Fade(foliage.Darker(0.15f))
            .Around(7);
        m.Sphere({0.2f, -0.15f, 0}, 0.17f, kDarkWood).Around(3);
    });
}

void PineTree(MeshBuilder& m, Color foliage, bool snowy) {
    constexpr float kTierHeight = 1.4f;
    m.Cylinder({}, 0.2f, 0.8f, kDarkWood, 8, 0).OnBase();
    for (const float tier : {0.0f, 1.0f, 2.0f}) {
        // Tiers start 0.85 apart but are 1.4 tall, so a lower tip is hidden in the tier above.
        const float radius = 1.25f - 0.3f * tier, base = 0.6f + 0.85f * tier;
        m.Cone({0, base, 0}, radius, 0, kTierHeight, foliage.Lighter(0.2f), 9).OnBase().Fade(foliage.Darker(0.1f));
        // At 0.4 up, the green cone has narrowed to 0.71 of its radius. Snow that starts at 0.78
        // lies outside it, and ends 0.05 above its tip.
        if (snowy) m.Cone({0, base + 0.4f, 0}, radius * 0.78f, 0, kTierHeight * 0.75f, kSnow, 9).OnBase();
    }
}

void Rock(MeshBuilder& m) {
    m.Sphere({0, 0.2f, 0}, 0.65f, kSteel, 6).Scale({1.2f, 0.8f, 1}).Turn({12, 25, 8}).Faceted();
    m.Sphere({0.75f, 0.08f, -0.3f}, 0.32f, kSteel.Darker(0.1f), 5).Turn({20, 0, 30}).Faceted();
}

}  // namespace mall::models

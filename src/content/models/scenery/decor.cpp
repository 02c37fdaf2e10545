/*
 * Works out places, cords and outlines that the scenery models share, keeping no state between
 * calls, so that equal arguments give equal results.
 */
#include "content/models/scenery/decor.h"

#include "content/models/palettes.h"
#include "engine/random.h"

namespace mall::models {

std::vector<Pose> Scattered(Vec2 size, float spacing, float height) {
    const glm::ivec2 cells = glm::max(glm::ivec2(size / spacing), 1);
    // Seeded by the number of columns, so equal sizes scatter alike.
    Rng rng(cells.x);
    std::vector<Pose> poses;
    for (int i = 0; i < cells.x * cells.y; ++i) {
        // The middle of the cell plus at most 0.3 keeps a pose between 0.2 and 0.8 of its own
        // cell.
        const Vec2 cell = Vec2(i % cells.x, i / cells.x) + 0.5f + 0.3f * rng.InsideUnitCircle();
        const Vec2 at = (cell / Vec2(cells) - 0.5f) * size;
        const float scale = rng.Range(0.75f, 1.2f);
        poses.push_back({{at.x, height, at.y}, {0, rng.Range(0.0f, 360.0f), 0}, {scale, 1, scale}});
    }
    return poses;
}

// Members are set in the order they are declared, so count is ready for the other two. A length of
// 10 at 3 gives count 3, step 3.33 and first -3.33.
Spread::Spread(float length, float spacing)
    : count(std::max(1, static_cast<int>(length / spacing))),
      first((length / static_cast<float>(count) - length) / 2),
      step(kRight * (length / static_cast<float>(count))) {}

void Festoon(MeshBuilder& m, float width, void (*hanging)(MeshBuilder&, Color), std::span<const Color> colors) {
    constexpr float kSag = 0.45f;
    const Spread hooks(width - 0.8f, 0.7f);
    std::vector<Vec3> cord{kRight * (-width / 2)};
    for (int i = 0; i < hooks.count; ++i) {
        const float x = hooks.first + hooks.step.x * static_cast<float>(i), across = 2 * x / width;
        // A parabola: 0 at the ends, -0.45 in the middle.
        cord.push_back({x, kSag * (across * across - 1), 0});
        // Needs at least one colour, or the remainder divides by zero.
        m.Put({.move = cord.back()}, hanging, colors[i % colors.size()]);
    }
    cord.push_back(kRight * (width / 2));
    m.Tube(cord, 0.025f, paint::kCream, 3);
}

std::vector<Vec2> StarOutline(float radius, int points) {
    std::vector<Vec2> corners;
    for (int i = 0; i < 2 * points; ++i) {
        const float angle = kPi * static_cast<float>(i) / static_cast<float>(points);
        corners.push_back(Vec2{-std::sin(angle), std::cos(angle)} * (i % 2 ? radius * 0.45f : radius));
    }
    return corners;
}

}  // namespace mall::models

// Models are written here, one line a shape:
//
//     void Stool(MeshBuilder& m, Color seat) {
//         m.Cylinder({0, 0.5f, 0}, 0.3f, 0.12f, seat);
//         m.Box({0.18f, 0, 0}, {0.07f, 0.45f, 0.07f}, kWood).OnBase().Around(4);
//     }
//
//     AddModel(shop, "Stool", {2, 0, 1}, Model(Stool, kRed));  // an object of its own
//     m.Put({.move = {2, 0, 1}}, Stool, kRed);                 // or a piece of a larger model
//
// Every shape takes its place, then its measures, then its colour. The place is the shape's centre unless said
// otherwise, and round shapes stand along Y. The count of triangles is given with each.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/color.h"
#include "engine/graphics/mesh.h"
#include "engine/math.h"

namespace mall {

// A change of place: scaled, then turned (Euler degrees), then moved.
struct Pose {
    Vec3 move{0};
    Vec3 turn{0};
    Vec3 scale{1};

    Mat4 Matrix() const;
};

// A shape just added to a builder, open to adjustment until the mesh is built. The calls apply in the order given.
class MeshShape {
public:
    // About the shape's own place.
    MeshShape& Turn(Vec3 eulerDegrees);
    MeshShape& Scale(Vec3 factors);
    // Lifts the shape so that its place is its lowest level instead of its centre.
    MeshShape& OnBase();
    // Narrows the shape towards its top, where it is `topScale` times as wide and deep.
    MeshShape& Taper(float topScale);

    // Blends from `bottom` at the lowest vertex to the shape's own colour at the highest.
    MeshShape& Fade(Color bottom);
    // For lamps and screens: keeps its colour in any light.
    MeshShape& Glow();
    // Shows every face as a flat plane: gems, rocks, foliage.
    MeshShape& Faceted();
    // Draws the shape with the renderer's material number `slot` instead of the first.
    MeshShape& InSlot(int slot);
    // At full weight of blend shape `index` the shape has taken `pose`, about its own place.
    MeshShape& Morph(int index, Pose pose);

    // Copies, in the space of the enclosing group. They multiply: MirrorX().MirrorZ() gives a table its four legs.
    MeshShape& MirrorX();
    MeshShape& MirrorZ();
    MeshShape& Repeat(int count, Vec3 step);
    MeshShape& Around(int count, Vec3 axis = {0, 1, 0});

private:
    friend class MeshBuilder;

    MeshShape& Transform(const Mat4& matrix);
    MeshShape& Multiply(const std::vector<Mat4>& placements);
    Bounds Extent() const;
    void AppendTo(Mesh::Slot& slot, const Mat4& matrix) const;

    std::vector<MeshVertex> vertices_;  // relative to place_
    std::vector<std::uint32_t> indices_;
    std::vector<Pose> morphs_;
    std::vector<Mat4> copies_{Mat4(1)};
    Mat4 group_{1};
    Vec3 place_{0};
    int slot_ = 0;
};

enum class FloorPattern { Checker, Diamonds, Stripes, Planks, Grid };

class MeshBuilder {
public:
    // Asks for a bevel, or a number of sides, that suits the size of the shape.
    static constexpr int kAuto = -1;

    // 44 triangles with soft edges; 12 with a bevel of 0, which is plenty for anything thin or tiny.
    MeshShape& Box(Vec3 at, Vec3 size, Color color, float bevel = kAuto);
    // A slab whose corners are round when seen from above: counters, rugs, pads. About 90.
    MeshShape& RoundedBox(Vec3 at, Vec3 size, float cornerRadius, Color color);
    // A ramp that rises towards +Z. 8.
    MeshShape& Wedge(Vec3 at, Vec3 size, Color color);
    // 8 a side with soft rims; 4 a side with a bevel of 0.
    MeshShape& Cylinder(Vec3 at, float radius, float height, Color color, int sides = kAuto, float bevel = kAuto);
    // Pointed when `topRadius` is 0. At most 4 a side.
    MeshShape& Cone(Vec3 at, float bottomRadius, float topRadius, float height, Color color, int sides = kAuto);
    // Under sides * sides. Scale it for an egg or a bun.
    MeshShape& Sphere(Vec3 at, float radius, Color color, int sides = kAuto);
    // The upper half of a sphere centred on `at`, closed underneath.
    MeshShape& Dome(Vec3 at, float radius, Color color, int sides = kAuto);
    // `height` includes the round ends. About sides * sides.
    MeshShape& Capsule(Vec3 at, float radius, float height, Color color, int sides = kAuto);
    // Lies flat; `radius` runs to the middle of the tube. 12 a side.
    MeshShape& Torus(Vec3 at, float radius, float tubeRadius, Color color, int sides = kAuto);

    // Spins a profile of (radius, height) points, listed from the bottom up, about the Y axis through `at`.
    // Gentle bends come out smooth and sharp ones creased; start and end at radius 0 to close the ends.
    MeshShape& Lathe(Vec3 at, const std::vector<Vec2>& profile, Color color, int sides = kAuto);
    // A floor plan of (x, z) points around `at`, convex or not, thickened to `height`.
    MeshShape& Prism(Vec3 at, const std::vector<Vec2>& plan, float height, Color color);
    // A front view of (x, y) points around `at`, convex or not, thickened to `depth`: signs, stars, arrows.
    MeshShape& Extrude(Vec3 at, const std::vector<Vec2>& outline, float depth, Color color);
    // A pipe through the points, closed at both ends: rails, handles, straws. Its place is the first point.
    MeshShape& Tube(const std::vector<Vec3>& points, float radius, Color color, int sides = 6);

    // One face that looks up, with uv running once across it. 2.
    MeshShape& Quad(Vec3 at, Vec2 size, Color color);
    // One round face that looks up. 1 a side.
    MeshShape& Disc(Vec3 at, float radius, Color color, int sides = kAuto);
    // A level floor in two colours, with tiles as near to `tile` wide as fit. 2 to 6 a tile.
    MeshShape& Tiles(Vec3 at, Vec2 size, float tile, Color first, Color second, FloorPattern pattern = {});
    // Everything in the first slot of another mesh, with that mesh's origin at `at`.
    MeshShape& Add(Vec3 at, const Mesh& mesh);

    // The shapes that `build` adds take `pose` together. Groups nest.
    void Group(Pose pose, const std::function<void()>& build);

    // Adds another model's shapes, posed.
    template <class... Args>
    void Put(Pose pose, void (*model)(MeshBuilder&, Args...), std::type_identity_t<Args>... args) {
        Group(pose, [&] { model(*this, args...); });
    }

    std::vector<Mesh::Slot> Slots() const;
    MeshPtr Build() const;

private:
    MeshShape& Place(Vec3 at, Mesh::Slot surface, Color color);

    std::deque<MeshShape> shapes_;
    Mat4 group_{1};
};

// A cache key from a model's name and everything that its look depends on: numbers, enums, vectors and colours.
template <class... Variant>
    requires(std::is_trivially_destructible_v<Variant> && ...)
std::string MeshKey(std::string_view name, const Variant&... variant) {
    std::string key(name);
    key += '/';
    (key.append(reinterpret_cast<const char*>(&variant), sizeof variant), ...);
    return key;
}

// Runs `build` within the call the first time a key is asked for in a run, and hands out the same mesh from then on.
// Prefer Model, unless the model depends on more than plain values.
MeshPtr CachedMesh(const std::string& key, const std::function<void(MeshBuilder&)>& build);

namespace detail {
MeshPtr DeferredMesh(const std::string& key, std::function<void(MeshBuilder&)> build);
}

// The mesh that `build` makes from these plain values: one per run, and not built until it is drawn.
template <class... Args>
MeshPtr Model(void (*build)(MeshBuilder&, Args...), std::type_identity_t<Args>... args) {
    return detail::DeferredMesh(MeshKey("", build, args...), [=](MeshBuilder& m) { build(m, args...); });
}

}  // namespace mall

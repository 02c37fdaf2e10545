/*
 * Collects shapes and flattens them into mesh slots. Each shape keeps its vertices around its own
 * origin, and adjustments such as Turn or Taper rewrite those vertices at once, while mirrors and
 * repeats only add matrices to a list. Slots brings it together: for each copy it appends the
 * vertices through group, copy and place, in that order of multiplication. Build does this
 * straight away, whereas DeferredMesh leaves even the building to the mesh's first use. Both kinds
 * of cached mesh share one map of keys.
 */
#include "engine/graphics/mesh_builder.h"

#include <algorithm>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/graphics/surfaces.h"
#include "engine/per_run.h"

namespace mall {
namespace {

constexpr float kBevelShare = 0.2f;  // of a shape's smallest measure
constexpr float kWidestAutoBevel = 0.08f;
constexpr float kFlattestExtent = 1e-6f;

PerRun<std::unordered_map<std::string, MeshPtr>> meshCache;

// A negative request means automatic: a smallest measure of 0.3 gives 0.06, and from 0.4 upwards
// the result stays at 0.08. A request of the caller's own is held to half the measure, where
// bevels from opposite sides meet.
float BevelFor(float asked, float smallestMeasure) {
    if (asked < 0) return std::min(smallestMeasure * kBevelShare, kWidestAutoBevel);
    return std::min(asked, smallestMeasure / 2);
}

// Anything below 3 cannot enclose an area and counts as automatic, so a radius of 0.3 gets 12
// sides.
int SidesFor(int asked, float radius) {
    if (asked >= 3) return asked;
    if (radius < 0.08f) return 6;
    if (radius < 0.2f) return 8;
    if (radius < 0.6f) return 12;
    return radius < 1.5f ? 16 : 24;
}

int StepsPerQuarter(int sides) { return std::max(2, sides / 4); }

// The matrix of cofactors turns normals like the inverse transpose, but also exists for a flattening matrix.
Vec3 TurnNormal(const Mat4& matrix, Vec3 normal) {
    // Only the three axes matter, as a normal does not move with the translation. Scaling x by 2
    // turns the direction (1, 1, 0) into (1, 2, 0) before normalizing, so it leans away from the
    // stretched axis.
    const Vec3 x(matrix[0]), y(matrix[1]), z(matrix[2]);
    const Vec3 turned = glm::cross(y, z) * normal.x + glm::cross(z, x) * normal.y + glm::cross(x, y) * normal.z;
    // A matrix that flattens two axes can leave nothing to normalize; the old normal is kept then.
    if (turned == Vec3(0)) return normal;
    // Cofactors carry the sign of the determinant, so under a mirror the result would point into
    // the shape without the flip.
    return glm::normalize(glm::determinant(matrix) < 0 ? -turned : turned);
}

void Move(MeshVertex& vertex, const Mat4& matrix) {
    vertex.position = matrix * Vec4(vertex.position, 1);
    vertex.normal = TurnNormal(matrix, vertex.normal);
}

// A mirror turns triangles inside out, and swapping two corners of each turns them back. Expects
// whole triangles, three indices each.
void ReverseWinding(std::span<std::uint32_t> indices) {
    for (std::size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i], indices[i + 1]);
}

// From 0 at the bottom of `extent` to 1 at its top.
float HeightShare(const Bounds& extent, const MeshVertex& vertex) {
    // The lower limit on the height avoids dividing by zero; every vertex of a flat shape then
    // counts as being at the bottom.
    return (vertex.position.y - extent.min.y) / std::max(extent.Size().y, kFlattestExtent);
}

// A convex piece of one floor tile, clockwise within the unit square, and how much of the second colour it takes.
struct Patch {
    std::vector<Vec2> corners;
    float blend;
};

// This order of corners, with the second coordinate used as z, makes the triangles in Tiles face
// up.
Patch Rectangle(Vec2 min, Vec2 max, float blend) { return {{min, {min.x, max.y}, max, {max.x, min.y}}, blend}; }

std::vector<Patch> TilePatches(FloorPattern pattern, int x, int z) {
    constexpr float kGrout = 0.05f;
    // The integer division joins tiles in pairs, so a board is two tiles long, and `half` shifts
    // the second row by one tile. In row z = 0, tiles 0 and 1 of the first half get 0 and tiles 2
    // and 3 get 0.75, while in the second half tile 0 gets 0.5 and tiles 1 and 2 get 0.
    const auto board = [&](int half) { return static_cast<float>(((x + half) / 2 * 3 + z * 4 + half * 2) % 5) / 4; };
    switch (pattern) {
        case FloorPattern::Checker: return {Rectangle({0, 0}, {1, 1}, static_cast<float>((x + z) % 2))};
        case FloorPattern::Stripes: return {Rectangle({0, 0}, {1, 1}, static_cast<float>(x % 2))};
        case FloorPattern::Planks:
            return {Rectangle({0, 0}, {1, 0.5f}, board(0)), Rectangle({0, 0.5f}, {1, 1}, board(1))};
        case FloorPattern::Grid:
            // Grout runs along the two low sides only, since the next tile brings the line for the
            // other two. The second strip starts where the first ends, so they don't overlap.
            return {Rectangle({kGrout, kGrout}, {1, 1}, 0), Rectangle({0, 0}, {kGrout, 1}, 1),
                    Rectangle({kGrout, 0}, {1, kGrout}, 1)};
        case FloorPattern::Diamonds: break;
    }
    const Vec2 west(0, 0.5f), north(0.5f, 1), east(1, 0.5f), south(0.5f, 0);
    // A diamond in the second colour through the middles of the four sides, and a corner triangle
    // of the first colour beside each of its edges.
    return {{{west, north, east, south}, 1},
            {{{0, 0}, west, south}, 0},
            {{{0, 1}, north, west}, 0},
            {{{1, 1}, east, north}, 0},
            {{{1, 0}, south, east}, 0}};
}

}  // namespace

// Each glm call multiplies on the right, so the scale, applied last here, reaches a vertex first.
Mat4 Pose::Matrix() const { return glm::scale(glm::translate(Mat4(1), move) * glm::mat4_cast(Euler(turn)), scale); }

MeshShape& MeshShape::Turn(Vec3 eulerDegrees) { return Transform(Pose{.turn = eulerDegrees}.Matrix()); }

MeshShape& MeshShape::Scale(Vec3 factors) { return Transform(Pose{.scale = factors}.Matrix()); }

// Measures the shape as it stands now, so a later Turn or Scale acts about the base and may move
// the lowest point off it again.
MeshShape& MeshShape::OnBase() { return Transform(Pose{.move = {0, -Extent().min.y, 0}}.Matrix()); }

MeshShape& MeshShape::Taper(float topScale) {
    const Bounds extent = Extent();
    const float slope = (topScale - 1) / std::max(extent.Size().y, kFlattestExtent);
    for (MeshVertex& vertex : vertices_) {
        Vec3 &position = vertex.position, &normal = vertex.normal;
        const float width = glm::mix(1.0f, topScale, HeightShare(extent, vertex));
        // Tilts the normal to match the slanted wall, and has to read the position before it is
        // narrowed below. With a height of 1 and a topScale of 0.5 the slope is -0.5, so a wall at
        // x = 0.5 with normal (1, 0, 0) gets y = 0.25, just as the wall leans in by 0.25 over its
        // height.
        normal.y -= slope * (normal.x * position.x + normal.z * position.z);
        normal = glm::normalize(normal);
        position *= Vec3(width, 1, width);
    }
    return *this;
}

// Heights are taken from the current vertices, so a Turn before this call changes which end gets
// `bottom`, while one after it carries the colours along. A flat shape takes `bottom` throughout.
MeshShape& MeshShape::Fade(Color bottom) {
    const Bounds extent = Extent();
    for (MeshVertex& vertex : vertices_) {
        vertex.color = Pixel::From(Lerp(bottom, vertex.color.ToColor(), HeightShare(extent, vertex)));
    }
    return *this;
}

MeshShape& MeshShape::Glow() {
    for (MeshVertex& vertex : vertices_) vertex.glows = true;
    return *this;
}

MeshShape& MeshShape::Faceted() {
    std::vector<MeshVertex> corners;
    // Gives each corner of each triangle a vertex of its own, as a shared vertex could not hold a
    // different normal for each face. The indices then simply count up from 0.
    for (std::uint32_t& index : indices_) {
        corners.push_back(vertices_[index]);
        index = corners.size() - 1;
    }
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        MeshVertex &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
        a.normal = b.normal = c.normal = glm::normalize(glm::cross(b.position - a.position, c.position - a.position));
    }
    vertices_ = std::move(corners);
    return *this;
}

MeshShape& MeshShape::InSlot(int slot) {
    slot_ = slot;
    return *this;
}

MeshShape& MeshShape::Morph(int index, Pose pose) {
    // Indices skipped by the resize get a default Pose, which moves nothing. Setting the same
    // index again replaces its pose.
    if (index >= std::ssize(morphs_)) morphs_.resize(index + 1);
    morphs_.at(index) = pose;
    return *this;
}

// The identity keeps the original beside its mirror image. The mirror plane is x = 0 of the group,
// not the middle of the shape.
MeshShape& MeshShape::MirrorX() { return Multiply({Mat4(1), Pose{.scale = {-1, 1, 1}}.Matrix()}); }

MeshShape& MeshShape::MirrorZ() { return Multiply({Mat4(1), Pose{.scale = {1, 1, -1}}.Matrix()}); }

// The first placement is the shape itself, so `count` is the total; 0 leaves no copies and the
// shape disappears from the mesh.
MeshShape& MeshShape::Repeat(int count, Vec3 step) {
    std::vector<Mat4> placements;
    for (int i = 0; i < count; ++i) placements.push_back(glm::translate(Mat4(1), step * static_cast<float>(i)));
    return Multiply(placements);
}

MeshShape& MeshShape::Around(int count, Vec3 axis) {
    // The maximum only guards the division; a count of 0 still ends with no copies.
    const float step = glm::radians(360.0f) / static_cast<float>(std::max(count, 1));
    std::vector<Mat4> placements;
    for (int i = 0; i < count; ++i) placements.push_back(glm::rotate(Mat4(1), step * static_cast<float>(i), axis));
    return Multiply(placements);
}

// Changes the vertices themselves, about the shape's origin, unlike Multiply, which leaves them
// alone and acts about the origin of the group.
MeshShape& MeshShape::Transform(const Mat4& matrix) {
    for (MeshVertex& vertex : vertices_) Move(vertex, matrix);
    if (glm::determinant(matrix) < 0) ReverseWinding(indices_);
    return *this;
}

MeshShape& MeshShape::Multiply(const std::vector<Mat4>& placements) {
    std::vector<Mat4> copies;
    for (const Mat4& placement : placements) {
        // The new placement goes on the left and so acts on the copies already there: Repeat(3,
        // step).MirrorX() mirrors the whole row and makes 6, while the other order repeats the
        // mirrored pair.
        for (const Mat4& copy : copies_) copies.push_back(placement * copy);
    }
    copies_ = std::move(copies);
    return *this;
}

Bounds MeshShape::Extent() const {
    Bounds extent;
    for (const MeshVertex& vertex : vertices_) extent.Add(vertex.position);
    return extent;
}

void MeshShape::AppendTo(Mesh::Slot& slot, const Mat4& matrix) const {
    // Must be read before any vertex is appended, because the shape's indices start from 0 and
    // have to be shifted past the vertices of earlier shapes.
    const auto first = static_cast<std::uint32_t>(slot.vertices.size());
    for (const std::uint32_t index : indices_) slot.indices.push_back(first + index);
    // Reverses just the indices added above; the rest of the slot belongs to other shapes or
    // copies.
    if (glm::determinant(matrix) < 0) ReverseWinding(std::span(slot.indices).last(indices_.size()));
    for (const MeshVertex& vertex : vertices_) Move(slot.vertices.emplace_back(vertex), matrix);

    for (std::size_t morph = 0; morph < slot.morphs.size(); ++morph) {
        // The difference of the two matrices gives the movement directly, with the translation
        // they share cancelled out. A shape without this morph still adds its zeros, since
        // Mesh::Make looks up an offset for every vertex of the slot.
        const Mat4 change = matrix * (morph < morphs_.size() ? morphs_[morph] : Pose{}).Matrix() - matrix;
        for (const MeshVertex& vertex : vertices_) slot.morphs[morph].emplace_back(change * Vec4(vertex.position, 1));
    }
}

MeshShape& MeshBuilder::Box(Vec3 at, Vec3 size, Color color, float bevel) {
    return Place(at, surfaces::Box(size, BevelFor(bevel, std::min({size.x, size.y, size.z}))), color);
}

MeshShape& MeshBuilder::RoundedBox(Vec3 at, Vec3 size, float cornerRadius, Color color) {
    constexpr int kStepsPerCorner = 3;
    // Half the width and half the depth are the limit, beyond which the straight sides passed
    // below would become negative. A 2 by 1 slab with radius 0.2 passes 0.8 and 0.3.
    const float radius = std::min({cornerRadius, size.x / 2, size.z / 2});
    const auto profile = surfaces::DrumProfile(radius, size.y, BevelFor(kAuto, std::min(size.y, 2 * radius)));
    return Place(at, surfaces::SpinRoundRectangle(profile, Vec2(size.x, size.z) / 2.0f - radius, kStepsPerCorner),
                 color);
}

MeshShape& MeshBuilder::Wedge(Vec3 at, Vec3 size, Color color) { return Place(at, surfaces::Wedge(size), color); }

MeshShape& MeshBuilder::Cylinder(Vec3 at, float radius, float height, Color color, int sides, float bevel) {
    const auto profile = surfaces::DrumProfile(radius, height, BevelFor(bevel, std::min(radius, height)));
    return Place(at, surfaces::Spin(profile, SidesFor(sides, radius)), color);
}

MeshShape& MeshBuilder::Cone(Vec3 at, float bottomRadius, float topRadius, float height, Color color, int sides) {
    const float top = height / 2;
    // Starts and ends on the axis to close both ends. The larger radius decides the automatic
    // number of sides in Lathe.
    return Lathe(at, {{0, -top}, {bottomRadius, -top}, {topRadius, top}, {0, top}}, color, sides);
}

MeshShape& MeshBuilder::Sphere(Vec3 at, float radius, Color color, int sides) {
    sides = SidesFor(sides, radius);
    return Place(at, surfaces::Spin(surfaces::Arc({0, 0}, radius, -90, 90, std::max(3, sides / 2)), sides), color);
}

MeshShape& MeshBuilder::Dome(Vec3 at, float radius, Color color, int sides) {
    sides = SidesFor(sides, radius);
    auto profile = surfaces::Arc({0, 0}, radius, 0, 90, StepsPerQuarter(sides));
    // Adds the flat underside. The rim appears here with a normal pointing down and again at the
    // start of the arc, which keeps the edge sharp.
    profile.insert(profile.begin(), {{{0, 0}, {0, -1}}, {{radius, 0}, {0, -1}}});
    return Place(at, surfaces::Spin(profile, sides), color);
}

MeshShape& MeshBuilder::Capsule(Vec3 at, float radius, float height, Color color, int sides) {
    sides = SidesFor(sides, radius);
    // The distance from the middle to the centre of each round end: 0.3 for a height of 1 and a
    // radius of 0.2. A height under twice the radius gives 0, and so a full sphere taller than
    // asked.
    const float reach = std::max(height / 2 - radius, 0.0f);
    auto profile = surfaces::Arc({0, -reach}, radius, -90, 0, StepsPerQuarter(sides));
    std::ranges::copy(surfaces::Arc({0, reach}, radius, 0, 90, StepsPerQuarter(sides)), std::back_inserter(profile));
    return Place(at, surfaces::Spin(profile, sides), color);
}

MeshShape& MeshBuilder::Torus(Vec3 at, float radius, float tubeRadius, Color color, int sides) {
    constexpr int kTubeSides = 6;
    const auto profile = surfaces::Arc({radius, 0}, tubeRadius, 0, 360, kTubeSides);
    return Place(at, surfaces::Spin(profile, SidesFor(sides, radius + tubeRadius)), color);
}

// The profile must hold at least one point, as the widest one is looked up to choose the sides.
MeshShape& MeshBuilder::Lathe(Vec3 at, const std::vector<Vec2>& profile, Color color, int sides) {
    const auto shaded = surfaces::Shade(profile, false);
    const float widest = std::ranges::max(profile, {}, [](Vec2 point) { return point.x; }).x;
    return Place(at, surfaces::Spin(shaded, SidesFor(sides, widest)), color);
}

MeshShape& MeshBuilder::Prism(Vec3 at, const std::vector<Vec2>& plan, float height, Color color) {
    return Place(at, surfaces::Prism(plan, height), color);
}

MeshShape& MeshBuilder::Extrude(Vec3 at, const std::vector<Vec2>& outline, float depth, Color color) {
    // The turn stands the flat prism up, so the outline's second coordinate becomes height and the
    // thickness runs along Z.
    return Prism(at, outline, depth, color).Turn({-90, 0, 0});
}

MeshShape& MeshBuilder::Tube(const std::vector<Vec3>& points, float radius, Color color, int sides) {
    const Vec3 start = points.at(0);
    // The points are in the group's space, so the start is taken off the vertices and given as the
    // place instead. Turn and Scale then act about the first point. An empty list throws at the
    // line above.
    return Place(start, surfaces::Tube(points, radius, SidesFor(sides, radius)), color)
        .Transform(Pose{.move = -start}.Matrix());
}

MeshShape& MeshBuilder::Quad(Vec3 at, Vec2 size, Color color) { return Place(at, surfaces::Quad(size), color); }

MeshShape& MeshBuilder::Disc(Vec3 at, float radius, Color color, int sides) {
    // Running inwards from the rim, like the top of a Cone, is what makes the face look up.
    return Lathe(at, {{radius, 0}, {0, 0}}, color, sides);
}

MeshShape& MeshBuilder::Tiles(Vec3 at, Vec2 size, float tile, Color first, Color second, FloorPattern pattern) {
    // A length of 5 with tiles of 1.5 gives 3 tiles, each stretched to about 1.67 so that the
    // floor is filled exactly. Even a floor smaller than one tile gets one.
    const glm::ivec2 count = glm::max(glm::round(size / tile), 1.0f);
    const Vec2 step = size / Vec2(count);
    MeshShape& floor = Place(at, {}, {});
    for (int z = 0; z < count.y; ++z) {
        for (int x = 0; x < count.x; ++x) {
            for (const auto& [corners, blend] : TilePatches(pattern, x, z)) {
                const auto start = static_cast<std::uint32_t>(floor.vertices_.size());
                for (const Vec2& corner : corners) {
                    const Vec2 plan = (Vec2(x, z) + corner) * step - size / 2.0f;
                    floor.vertices_.push_back({{plan.x, 0, plan.y}, kUp, {}, Pixel::From(Lerp(first, second, blend))});
                }
                // A fan from the patch's first corner, which works because patches are convex:
                // four corners give (0, 1, 2) and (0, 2, 3).
                for (std::uint32_t i = start + 2; i < floor.vertices_.size(); ++i) {
                    floor.indices_.insert(floor.indices_.end(), {start, i - 1, i});
                }
            }
        }
    }
    return floor;
}

MeshShape& MeshBuilder::Add(Vec3 at, const Mesh& mesh) {
    MeshShape& shape = Place(at, {}, {});
    // Filled in after Place, which paints whatever it is given, so the other mesh keeps its own
    // colours. Its blend shapes are not taken over, and asking for its slots builds it if it was
    // still waiting.
    shape.vertices_ = mesh.Slots().at(0).vertices;
    shape.indices_ = mesh.Slots().at(0).indices;
    return shape;
}

void MeshBuilder::Group(Pose pose, const std::function<void()>& build) {
    // Shapes copy group_ when they are placed, so the combined matrix only has to stand while
    // `build` runs. The inner pose acts before the outer one.
    const Mat4 outer = std::exchange(group_, group_ * pose.Matrix());
    build();
    group_ = outer;
}

std::vector<Mesh::Slot> MeshBuilder::Slots() const {
    int lastSlot = 0;
    std::size_t morphCount = 0;
    for (const MeshShape& shape : shapes_) {
        lastSlot = std::max(lastSlot, shape.slot_);
        morphCount = std::max(morphCount, shape.morphs_.size());
    }

    // There is at least one slot, even without shapes. Each gets the same number of morph lists,
    // because BlendShapeCount asks only the first.
    std::vector<Mesh::Slot> slots(lastSlot + 1, {.morphs = std::vector<std::vector<Vec3>>(morphCount)});
    for (const MeshShape& shape : shapes_) {
        for (const Mat4& copy : shape.copies_) {
            // The place is applied before the copy matrix, which is why Around carries a shape
            // about the group's axis instead of spinning it on the spot.
            shape.AppendTo(slots.at(shape.slot_), glm::translate(shape.group_ * copy, shape.place_));
        }
    }
    return slots;
}

MeshPtr MeshBuilder::Build() const {
    // The slots are worked out now, so later changes to the builder don't reach the mesh. Moving
    // them out is fine because Mesh follows its recipe only once.
    return std::make_shared<Mesh>([slots = Slots()]() mutable { return std::move(slots); });
}

MeshShape& MeshBuilder::Place(Vec3 at, Mesh::Slot surface, Color color) {
    // A deque keeps references to its elements valid as it grows at the end, so a returned shape
    // can still be adjusted after others are added.
    MeshShape& shape = shapes_.emplace_back();
    shape.vertices_ = std::move(surface.vertices);
    shape.indices_ = std::move(surface.indices);
    shape.group_ = group_;
    shape.place_ = at;
    const Pixel paint = Pixel::From(color);
    for (MeshVertex& vertex : shape.vertices_) vertex.color = paint;
    return shape;
}

MeshPtr CachedMesh(const std::string& key, const std::function<void(MeshBuilder&)>& build) {
    // Looks up without inserting, so no empty entry is left behind if `build` throws.
    if (const auto cached = meshCache->find(key); cached != meshCache->end()) return cached->second;
    MeshBuilder builder;
    build(builder);
    return (*meshCache)[key] = builder.Build();
}

MeshPtr detail::DeferredMesh(const std::string& key, std::function<void(MeshBuilder&)> build) {
    // Inserts an empty pointer for a new key, which is filled below. For a known key the new
    // `build` is dropped unused, so the key has to cover everything that tells two models apart.
    MeshPtr& mesh = (*meshCache)[key];
    if (mesh) return mesh;
    return mesh = std::make_shared<Mesh>([build = std::move(build)] {
               MeshBuilder builder;
               build(builder);
               return builder.Slots();
           });
}

}  // namespace mall

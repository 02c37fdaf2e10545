/*
 * Builds the vertices and triangles of simple solids from outlines and flat faces. An outline is a
 * row of points with their normals; Sweep carries a profile of (distance outwards, height) along a
 * path in the (x, z) plan and weaves the rows into a sheet. Spin, SpinRoundRectangle and Prism
 * rest on that, while Box, Wedge, Quad and Tube place their own vertices. The winding of a
 * triangle is taken from its vertices' normals, so a builder has to get the normals right but may
 * list corners in either direction.
 */
#include "engine/graphics/surfaces.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace mall::surfaces {
namespace {

constexpr float kSmoothBendCosine = 0.68f;  // bends of up to 47 degrees
// Compared with the squared length of a cross product, so it stands for a length of 1e-8, which is
// twice the triangle's area.
constexpr float kTinySquared = 1e-16f;

using Index = std::uint32_t;

Index AddVertex(Surface& surface, Vec3 position, Vec3 normal, Vec2 uv = {}) {
    surface.vertices.push_back({position, normal, uv});
    return static_cast<Index>(surface.vertices.size() - 1);
}

// Winds the triangle to agree with its vertices' normals, so no shape has to, and drops it if it has no area.
void AddTriangle(Surface& surface, Index a, Index b, Index c) {
    const MeshVertex &p = surface.vertices[a], &q = surface.vertices[b], &r = surface.vertices[c];
    const Vec3 front = glm::cross(q.position - p.position, r.position - p.position);
    // Where a profile touches the axis, a whole row of vertices falls on one point, and half of
    // each quad there has no area.
    if (glm::dot(front, front) < kTinySquared) return;
    if (glm::dot(front, p.normal + q.normal + r.normal) < 0) std::swap(b, c);
    surface.indices.insert(surface.indices.end(), {a, b, c});
}

void AddQuad(Surface& surface, Index a, Index b, Index c, Index d) {
    AddTriangle(surface, a, b, c);
    AddTriangle(surface, a, c, d);
}

// A flat convex face with vertices of its own.
void AddFace(Surface& surface, Vec3 normal, std::span<const Vec3> corners) {
    const auto first = static_cast<Index>(surface.vertices.size());
    for (const Vec3& corner : corners) AddVertex(surface, corner, normal);
    // A fan from the first corner: four corners give 0 1 2 and 0 2 3.
    for (Index i = 2; i < corners.size(); ++i) AddTriangle(surface, first, first + i - 1, first + i);
}

// Joins the vertices so far, taken as rows of `rowLength`, into a sheet.
void Weave(Surface& surface, Index rowLength) {
    // Takes in every vertex of the surface, so lids may only be added afterwards. Nine vertices in
    // rows of 3 give quads that start at 0, 1, 3 and 4; 2 ends its row and must not be joined to
    // the next one.
    for (Index i = 0; i + rowLength + 1 < surface.vertices.size(); ++i) {
        if ((i + 1) % rowLength != 0) AddQuad(surface, i, i + 1, i + rowLength + 1, i + rowLength);
    }
}

Surface Sweep(const Outline& profile, const Outline& path) {
    Surface surface;
    for (std::size_t row = 0; row < profile.size(); ++row) {
        const auto [point, facing] = profile[row];
        for (std::size_t column = 0; column < path.size(); ++column) {
            const auto [origin, outward] = path[column];
            // A profile point (2, 1) at the path point (3, 0) with outward (1, 0) lands at (5, 1,
            // 0).
            const Vec2 plan = origin + outward * point.x;
            // The texture runs from v = 1 on the first row to 0 on the last, and is spread by
            // count, not by length. Both outlines need at least two points, or this divides by
            // zero.
            AddVertex(surface, {plan.x, point.y, plan.y}, {outward.x * facing.x, facing.y, outward.y * facing.x},
                      Vec2(column, profile.size() - 1 - row) / Vec2(path.size() - 1, profile.size() - 1));
        }
    }
    Weave(surface, path.size());
    return surface;
}

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

float TwiceSignedArea(std::span<const Vec2> polygon) {
    float sum = 0;
    // Positive for an anticlockwise polygon: the unit square gives 0 + 1 + 1 + 0 = 2.
    for (std::size_t i = 0; i < polygon.size(); ++i) sum += Cross(polygon[i], polygon[(i + 1) % polygon.size()]);
    return sum;
}

// Cuts an anticlockwise polygon into triangles, one ear at a time.
std::vector<std::array<Index, 3>> Triangulate(std::span<const Vec2> polygon) {
    std::vector<Index> left(polygon.size());
    std::iota(left.begin(), left.end(), 0);
    const auto cornerAt = [&](std::size_t i) {
        return std::array{left[(i + left.size() - 1) % left.size()], left[i], left[(i + 1) % left.size()]};
    };
    const auto isEar = [&](std::array<Index, 3> corner) {
        const Vec2 a = polygon[corner[0]], b = polygon[corner[1]], c = polygon[corner[2]];
        // An ear bends to the left or runs straight, and no other remaining point lies in it or on
        // its edge. Points that coincide with one of its corners do not count.
        return Cross(b - a, c - b) >= 0 && std::ranges::none_of(left, [&](Index other) {
                   const Vec2 p = polygon[other];
                   return p != a && p != b && p != c &&
                          std::min({Cross(b - a, p - a), Cross(c - b, p - b), Cross(a - c, p - c)}) >= 0;
               });
    };

    std::vector<std::array<Index, 3>> triangles;
    while (left.size() >= 3) {
        // If no corner passes, the search stops at the last one and that is cut. Each turn thus
        // removes a corner, so the loop ends, and 5 corners always give 3 triangles.
        std::size_t ear = 0;
        while (ear + 1 < left.size() && !isEar(cornerAt(ear))) ++ear;
        triangles.push_back(cornerAt(ear));
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    return triangles;
}

}  // namespace

Outline Shade(std::span<const Vec2> points, bool closed) {
    std::vector<Vec2> corners(points.begin(), points.end());
    // The outline ends on the point where it began, which gives the seam vertices of its own.
    if (closed && !corners.empty()) corners.push_back(corners.front());
    // Two equal neighbours would make an edge of no length, which cannot be normalized.
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    if (corners.size() < 2) throw std::invalid_argument("An outline needs at least two different points");

    std::vector<Vec2> normals;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vec2 along = glm::normalize(corners[i] - corners[i - 1]);
        // The normal lies to the right of the way taken: going along +x it is (0, -1). It
        // therefore points outwards only if a closed outline runs anticlockwise.
        normals.emplace_back(along.y, -along.x);
    }

    Outline outline;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // At the two ends a closed outline looks across the seam, while an open one uses its only
        // edge there twice.
        const Vec2 before = i > 0 ? normals[i - 1] : (closed ? normals.back() : normals.front());
        const Vec2 after = i < normals.size() ? normals[i] : (closed ? normals.front() : normals.back());
        // A gentle bend gets one point with the mean normal, a sharp one gets two points in the
        // same place. In a twelve-sided outline the edges turn by 30 degrees, cosine 0.87, and
        // look round; at a square's corner the cosine is 0 and the edge stays hard.
        if (glm::dot(before, after) >= kSmoothBendCosine) {
            outline.push_back({corners[i], glm::normalize(before + after)});
        } else {
            outline.insert(outline.end(), {{corners[i], before}, {corners[i], after}});
        }
    }
    return outline;
}

Outline Arc(Vec2 center, float radius, float fromDegrees, float toDegrees, int steps) {
    Outline arc;
    // Gives steps + 1 points, so a full circle repeats its first point at the end. With a radius
    // of 0 the points coincide but their normals still turn, which is what Spin relies on. Steps
    // must be above 0.
    for (int step = 0; step <= steps; ++step) {
        const double angle = glm::radians(glm::mix<double>(fromDegrees, toDegrees, static_cast<double>(step) / steps));
        const Vec2 outward(std::cos(angle), std::sin(angle));
        arc.push_back({center + outward * radius, outward});
    }
    return arc;
}

Outline DrumProfile(float radius, float height, float bevel) {
    // Runs from the middle of the bottom, out and up, to the middle of the top. Radius 1, height 2
    // and bevel 0.1 give (0, -1), (0.9, -1), (1, -0.9), (1, 0.9), (0.9, 1) and (0, 1). A bevel
    // larger than the radius or half the height would make the outline run back over itself.
    const float top = height / 2;
    return {{{0, -top}, {0, -1}},
            {{radius - bevel, -top}, {0, -1}},
            {{radius, bevel - top}, {1, 0}},
            {{radius, top - bevel}, {1, 0}},
            {{radius - bevel, top}, {0, 1}},
            {{0, top}, {0, 1}}};
}

// Each corner has three vertices, one on each face that meets there. The bevels only join them up, so that the
// normals turn smoothly across an edge while the faces stay flat.
Surface Box(Vec3 size, float bevel) {
    Surface surface;
    // Counts on the loop below adding three vertices per corner, in axis order, to an empty
    // surface.
    const auto vertex = [](int corner, int axis) { return static_cast<Index>(corner * 3 + axis); };
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner's number choose its sides, x first: corner 5 is at +x, -y, +z.
        const Vec3 side(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 normal(0);
            normal[axis] = side[axis];
            const Vec2 across(axis == 0 ? side.z : side.x, axis == 1 ? -side.z : -side.y);
            // The corner is drawn in by the bevel on all axes and pushed out again on one. With
            // size 2 and bevel 0.1, corner 7 has its x vertex at (1, 0.9, 0.9). Without a bevel
            // the three coincide, and the joining triangles are dropped for want of area.
            AddVertex(surface, side * (size * 0.5f - bevel) + normal * bevel, normal, across * 0.5f + 0.5f);
        }
        AddTriangle(surface, vertex(corner, 0), vertex(corner, 1), vertex(corner, 2));
    }
    for (int axis = 0; axis < 3; ++axis) {
        const int second = (axis + 1) % 3, third = (axis + 2) % 3;
        const int along = 1 << axis, u = 1 << second, v = 1 << third;
        // Adding a bit to a corner's number steps to the neighbour along that axis. For x, the two
        // faces are the corners 0 2 6 4 and 1 3 7 5.
        for (const int face : {0, along}) {
            AddQuad(surface, vertex(face, axis), vertex(face + u, axis), vertex(face + u + v, axis),
                    vertex(face + v, axis));
        }
        // The four edges that run along this axis, each bridged between the two faces that meet
        // there.
        for (const int edge : {0, u, v, u + v}) {
            AddQuad(surface, vertex(edge, second), vertex(edge + along, second), vertex(edge + along, third),
                    vertex(edge, third));
        }
    }
    return surface;
}

Surface Wedge(Vec3 size) {
    const auto corner = [&](float x, float y, float z) { return Vec3(x, y, z) * size * 0.5f; };
    const auto across = [&](Vec2 from, Vec2 to) {  // (y, z) at both ends
        return std::array{corner(-1, from.x, from.y), corner(1, from.x, from.y), corner(1, to.x, to.y),
                          corner(-1, to.x, to.y)};
    };
    Surface surface;
    AddFace(surface, {0, -1, 0}, across({-1, -1}, {-1, 1}));
    AddFace(surface, {0, 0, 1}, across({-1, 1}, {1, 1}));
    // The slope climbs from the bottom edge at -z to the top edge at +z. Its normal is at right
    // angles to (0, size.y, size.z) and points up.
    AddFace(surface, glm::normalize(Vec3(0, size.z, -size.y)), across({-1, -1}, {1, 1}));
    for (const float x : {-1.0f, 1.0f}) {
        AddFace(surface, {x, 0, 0}, std::array{corner(x, -1, -1), corner(x, -1, 1), corner(x, 1, 1)});
    }
    return surface;
}

Surface Quad(Vec2 size) {
    Surface surface;
    for (const Vec2& uv : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)}) {
        // Lies flat and faces up, with the texture's (0, 0) at -x, +z.
        AddVertex(surface, {(uv.x - 0.5f) * size.x, 0, (0.5f - uv.y) * size.y}, {0, 1, 0}, uv);
    }
    AddQuad(surface, 0, 1, 2, 3);
    return surface;
}

Surface Spin(const Outline& profile, int sides) {
    // Starting half a side round puts a flat face, not an edge, towards the axes.
    const float start = 90 + 180.0f / static_cast<float>(sides);
    // The path stays on the axis and only turns, so the profile's x is the radius. With 4 sides it
    // starts at 135 degrees, and the corners fall on the diagonals.
    return Sweep(profile, Arc({0, 0}, 0, start, start + 360, sides));
}

Surface SpinRoundRectangle(const Outline& profile, Vec2 halfSize, int stepsPerCorner) {
    Outline path;
    float angle = 0;
    for (const Vec2& corner : {Vec2(1, 1), Vec2(-1, 1), Vec2(-1, -1), Vec2(1, -1)}) {
        // Each corner turns on the spot, so the profile's x counts outwards from the rectangle and
        // adds to its half size. The straight sides arise between one corner's last point and the
        // next one's first, which have the same normal.
        std::ranges::copy(Arc(corner * halfSize, 0, angle, angle + 90, stepsPerCorner), std::back_inserter(path));
        angle += 90;
    }
    path.push_back(path.front());
    Surface surface = Sweep(profile, path);
    // The profile's ends only reach the rectangle, which leaves it open.
    for (const auto& [end, facing] : {profile.front(), profile.back()}) {
        const float x = halfSize.x, z = halfSize.y;
        AddFace(surface, {0, facing.y, 0},
                std::array{Vec3(x, end.y, z), Vec3(-x, end.y, z), Vec3(-x, end.y, -z), Vec3(x, end.y, -z)});
    }
    return surface;
}

Surface Prism(std::vector<Vec2> plan, float height) {
    // Shade's outward normals and Triangulate both need an anticlockwise plan.
    if (TwiceSignedArea(plan) < 0) std::ranges::reverse(plan);
    const float top = height / 2;
    // With x at 0 the wall stands exactly on the plan.
    Surface surface = Sweep({{{0, -top}, {1, 0}}, {{0, top}, {1, 0}}}, Shade(plan, true));
    const auto triangles = Triangulate(plan);
    for (const float side : {-1.0f, 1.0f}) {
        const auto first = static_cast<Index>(surface.vertices.size());
        for (const Vec2& point : plan) {
            // The lids have vertices of their own, which keeps the rim sharp. Their texture
            // coordinates are in the plan's units and do not stop at 1.
            AddVertex(surface, {point.x, side * top, point.y}, {0, side, 0}, {point.x, -point.y});
        }
        for (const auto [a, b, c] : triangles) AddTriangle(surface, first + a, first + b, first + c);
    }
    return surface;
}

Surface Tube(std::span<const Vec3> points, float radius, int sides) {
    std::vector<Vec3> path(points.begin(), points.end());
    path.erase(std::unique(path.begin(), path.end()), path.end());
    // Unlike Shade, a path without any length gives an empty surface and no exception.
    if (path.size() < 2) return {};

    const std::size_t last = path.size() - 1;
    const auto leg = [&](std::size_t i) { return glm::normalize(path[i + 1] - path[i]); };
    const Outline circle = Arc({0, 0}, 1, 0, 360, sides);
    Surface surface;
    // Any direction will do that is not nearly parallel to the first leg, since its part along the
    // leg is taken out below.
    Vec3 across = std::abs(leg(0).y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    for (std::size_t i = 0; i <= last; ++i) {
        // The ring stands at the mean of the two legs. The slight extra weight keeps the sum from
        // vanishing where the path turns straight back.
        const Vec3 along = glm::normalize(leg(i > 0 ? i - 1 : 0) + leg(std::min(i, last - 1)) * 1.001f);
        // Each ring starts where the one before did, so that the tube never twists.
        across = glm::normalize(across - along * glm::dot(across, along));
        for (const auto& [_, direction] : circle) {
            const Vec3 outward = across * direction.x + glm::cross(along, across) * direction.y;
            AddVertex(surface, path[i] + outward * radius, outward);
        }
    }
    Weave(surface, circle.size());

    for (const std::size_t end : {std::size_t{0}, last}) {
        std::vector<Vec3> rim(sides);
        // Leaves out the ring's last vertex, which repeats the first.
        for (int i = 0; i < sides; ++i) rim[i] = surface.vertices[end * circle.size() + i].position;
        AddFace(surface, end == 0 ? -leg(0) : leg(last - 1), rim);
    }
    return surface;
}

}  // namespace mall::surfaces

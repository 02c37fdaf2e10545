/*
 * Builds the lists from which one camera's picture is drawn: shadow casters, solid parts,
 * see-through parts and flats. Gather first sets the view, the camera's frustum and the sun's,
 * then lets the showing renderers submit themselves, and sorts at the end. Renderers answer
 * through AddMesh, AddFlat and AddQuads, which cull against those frustums, so the view has to be
 * complete before the first of them is called. All flats share one vertex list and one index list,
 * and each flat is a run of the indices.
 */
#include "engine/graphics/render_queue.h"

#include <algorithm>
#include <tuple>

#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/animation/animator.h"
#include "engine/errors.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/quality.h"

namespace mall {
namespace {

// How far from its animator a moving part, or its shadow, may be.
constexpr float kAnimatedReach = 8;
constexpr float kLowestCaster = 0.06f;    // rugs and floor markings throw no shadow
constexpr float kLongestShadow = 25;      // along the sun's rays
constexpr float kShadowSpanStep = 4;      // the shadowed area grows in steps, so that its texels keep their size
constexpr float kNearestShadowed = 0.4f;  // of the way from the camera to the ground

// A tint with alpha below 1 is enough, even on a material that is not transparent. AddMesh then
// also keeps the part from casting a shadow.
bool IsSeeThrough(const Look& look) { return look.transparent || look.onTop || look.color.a < 1; }

// Serves both as the test in BatchesWith and as a sort key in Sort, which is what brings parts
// that can share a call next to each other.
auto BatchKey(const RenderQueue::Part& part) {
    return std::tuple(part.look.texture.get(), part.mesh.get(), part.slot, part.mirrored, part.look.unlit);
}

// The corners of the part of the view that gets shadows: from some way out down to the ground at y = 0.
Bounds ShadowedView(const Camera& camera, float shadowDistance, const Mat4& sunView) {
    Bounds area;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        const Ray ray = camera.ViewportPointToRay(corner);
        // A level or rising ray never comes down to y = 0, so it is followed for the whole shadow
        // distance. From a height of 10 with direction.y at -0.5 the ground is 20 away; a shadow
        // distance of 15 cuts that to 15, and the near point lies at 6.
        const bool meetsGround = ray.direction.y < 0 && ray.origin.y > 0;
        const float reach = meetsGround ? std::min(-ray.origin.y / ray.direction.y, shadowDistance) : shadowDistance;
        area.Add(sunView * Vec4(ray.At(reach), 1));
        area.Add(sunView * Vec4(ray.At(reach * kNearestShadowed), 1));
    }
    return area;
}

}  // namespace

Frustum::Frustum(const Mat4& viewProjection) {
    for (int axis = 0; axis < 3; ++axis) {
        // Inside the view -w <= x <= w holds in clip space, and likewise for y and z. Each half of
        // that is one plane, with its normal pointing inwards. The planes stay unnormalized
        // because only the sign of a result is used.
        planes_[2 * axis] = glm::row(viewProjection, 3) + glm::row(viewProjection, axis);
        planes_[2 * axis + 1] = glm::row(viewProjection, 3) - glm::row(viewProjection, axis);
    }
}

bool Frustum::TouchesOnItsWay(const Bounds& box, Vec3 move) const {
    const Vec3 center = box.Center(), half = box.Size() * 0.5f;
    return !box.Empty() && std::ranges::all_of(planes_, [&](const Vec4& plane) {
        const Vec3 inwards(plane);
        // Measures the box's innermost corner, and counts the move only if it leads inwards. For
        // the plane x >= 0, a box with centre -3 and half size 1 gives -2 and is out; moved by 5
        // it gives 3 and touches.
        const float reach = glm::dot(glm::abs(inwards), half) + std::max(glm::dot(inwards, move), 0.0f);
        return glm::dot(inwards, center) + reach + plane.w >= 0;
    });
}

bool RenderQueue::Part::BatchesWith(const Part& other) const {
    // Weights and masks belong to a single part, so such a part is always drawn alone.
    const auto plain = [](const Part& part) { return part.weights.empty() && !part.look.masked; };
    return BatchKey(*this) == BatchKey(other) && plain(*this) && plain(other) && look.onTop == other.look.onTop &&
           look.tiling == other.look.tiling && look.offset == other.look.offset;
}

void RenderQueue::Part::Morph(std::vector<MeshVertex>& result) const {
    const Mesh::Slot& atRest = mesh->Slots()[slot];
    result = atRest.vertices;
    // Shapes beyond the shorter of the two lists are ignored. Only positions move, the normals
    // stay as at rest, and each morph needs an offset for every vertex.
    for (std::size_t shape = 0; shape < std::min(weights.size(), atRest.morphs.size()); ++shape) {
        const float share = weights[shape] / MeshRenderer::kFullWeight;
        for (std::size_t i = 0; i < result.size(); ++i) result[i].position += atRest.morphs[shape][i] * share;
    }
}

void RenderQueue::Gather(const Camera& camera) {
    for (auto* parts : {&casters_, &solid_, &seeThrough_}) parts->clear();
    flats_.clear();
    flatVertices_.clear();
    flatIndices_.clear();

    view_ = {.position = camera.Position(),
             .rotation = camera.node().Rotation(),
             .viewProjection = camera.ProjectionMatrix() * camera.ViewMatrix(),
             .lighting = Lighting::Current()};
    frustum_ = Frustum(view_.viewProjection);
    AimSun(camera);
    // Comes before the renderers submit, because AddMesh copies the world matrix and a later
    // movement would miss this picture.
    Animator::PoseAll(
        [this](Vec3 position) { return IsVisible({position - kAnimatedReach, position + kAnimatedReach}); });

    for (Renderer* renderer : Renderer::Showing()) {
        if (camera.Sees(renderer->node().layer)) Guarded([&] { renderer->Submit(*this); });
    }
    Sort();
}

void RenderQueue::AddMesh(const MeshRenderer& renderer, std::span<const float> weights) {
    const Mat4& matrix = renderer.node().WorldMatrix();
    const Bounds bounds = renderer.mesh->Reach().Transformed(matrix);
    const bool seen = IsVisible(bounds);
    // An object outside the view may still throw its shadow into it, so the two questions are
    // asked separately.
    const bool casts = renderer.castsShadow && ShadowsTheView(bounds);
    if (!seen && !casts) return;

    // A negative determinant means that an odd number of axes is flipped, which reverses the
    // winding of the triangles. A scale of (-1, 1, 1) is mirrored, (-1, -1, 1) is not.
    const float volume = glm::determinant(glm::mat3(matrix));
    // Weights that are all zero become no weights, so that the part can batch and its shadow can
    // use the stored outline. Otherwise the span still points at the caller's floats, which must
    // last until the picture is drawn.
    if (std::ranges::all_of(weights, [](float weight) { return weight == 0; })) weights = {};
    for (int slot = 0; slot < std::ssize(renderer.mesh->Slots()); ++slot) {
        const Part part{.mesh = renderer.mesh,
                        .slot = slot,
                        .matrix = matrix,
                        .mirrored = volume < 0,
                        .look = renderer.CurrentLook(slot),
                        .weights = weights,
                        .sortingOrder = renderer.sortingOrder,
                        .distance = DistanceTo(bounds.Center())};
        const bool seeThrough = IsSeeThrough(part.look);
        if (seen) (seeThrough ? seeThrough_ : solid_).push_back(part);
        if (casts && !seeThrough) casters_.push_back(part);
    }
}

void RenderQueue::AddFlat(const DrawList& list, const Mat4& matrix, FlatOptions options) {
    const auto firstVertex = static_cast<std::uint32_t>(flatVertices_.size());
    Bounds bounds;
    for (const DrawVertex& vertex : list.Vertices()) {
        flatVertices_.push_back({matrix * Vec4(vertex.position, 0, 1), vertex.uv, vertex.color});
        bounds.Add(flatVertices_.back().position);
    }
    // The vertices were added while measuring, so a list out of view is taken off again. An empty
    // list ends here too.
    if (!IsVisible(bounds)) return flatVertices_.resize(firstVertex);

    const auto firstIndex = static_cast<std::uint32_t>(flatIndices_.size());
    // The list counts from its own first vertex: with 40 vertices already stored, its index 3
    // becomes 43.
    for (const std::uint32_t index : list.Indices()) flatIndices_.push_back(firstVertex + index);
    for (const DrawList::Command& command : list.Commands()) {
        flats_.push_back(
            {command.texture, options, DistanceTo(matrix[3]), firstIndex + command.firstIndex, command.indexCount});
    }
}

void RenderQueue::AddQuads(const TexturePtr& texture, std::span<const WorldVertex> corners, FlatOptions options) {
    Bounds bounds;
    for (const WorldVertex& corner : corners) bounds.Add(corner.position);
    if (!IsVisible(bounds)) return;

    const auto firstIndex = static_cast<std::uint32_t>(flatIndices_.size());
    auto corner = static_cast<std::uint32_t>(flatVertices_.size());
    flatVertices_.insert(flatVertices_.end(), corners.begin(), corners.end());
    // Corners 4 to 7 become the triangles 4 5 6 and 4 6 7. Fewer than four left over at the end
    // get no triangle.
    for (; corner + 4 <= flatVertices_.size(); corner += 4) {
        flatIndices_.insert(flatIndices_.end(), {corner, corner + 1, corner + 2, corner, corner + 2, corner + 3});
    }
    const auto indexCount = static_cast<std::uint32_t>(flatIndices_.size()) - firstIndex;
    // All the quads share one distance, so among themselves they are drawn in the order given.
    flats_.push_back({texture, options, DistanceTo(bounds.Center()), firstIndex, indexCount});
}

// The sun's view moves in whole texels: otherwise every shadow's edge would crawl as the camera follows the player.
void RenderQueue::AimSun(const Camera& camera) {
    const Mat4 sunView = glm::mat4_cast(glm::conjugate(LookRotation(view_.lighting.sunDirection)));
    const Bounds area = ShadowedView(camera, view_.lighting.shadowDistance, sunView);
    // Rounds up to whole steps and adds a spare one, which leaves room for the snapping below. A
    // width of 21 becomes (6 + 1) * 4 = 28, with texels of 28 / 1024.
    const Vec2 span = (glm::ceil(Vec2(area.Size()) / kShadowSpanStep) + 1.0f) * kShadowSpanStep;
    const Vec2 texel = span / static_cast<float>(kShadowMapSize);
    const Vec2 min = glm::floor((Vec2(area.Center()) - span / 2.0f) / texel) * texel, max = min + span;
    // The near side is drawn back towards the sun by the longest shadow, to take in casters that
    // stand before the shadowed area.
    view_.sunViewProjection =
        glm::orthoLH_NO(min.x, max.x, min.y, max.y, area.min.z - kLongestShadow, area.max.z + kShadowSpanStep) *
        sunView;
    view_.shadowTexelSize = std::max(texel.x, texel.y);
    sunFrustum_ = Frustum(view_.sunViewProjection);
}

bool RenderQueue::ShadowsTheView(const Bounds& caster) const {
    if (Quality::Current().level == Quality::kLowest) return false;
    if (view_.lighting.shadowDistance <= 0 || caster.Size().y < kLowestCaster) return false;
    const Vec3 sun = Normalized(view_.lighting.sunDirection);
    // The way along the ray until the box's top comes down to y = 0. A top at 3 with sun.y at -0.6
    // gives 5; a top at 30 would give 50 and is cut to 25. A level or rising sun gets the full
    // length.
    const float length = sun.y < 0 ? std::clamp(caster.max.y / -sun.y, 0.0f, kLongestShadow) : kLongestShadow;
    return frustum_.TouchesOnItsWay(caster, sun * length) && sunFrustum_.Touches(caster);
}

void RenderQueue::Sort() {
    // Small things first: they mostly stand on large ones, whose hidden pixels then need no shading.
    std::ranges::sort(solid_, {}, [](const Part& part) {
        const Vec3 size = part.mesh->Reach().Size();
        // The footprint comes from the mesh at rest, not from the part's scale, so parts of one
        // mesh are never torn apart by it.
        return std::pair(size.x * size.z, BatchKey(part));
    });
    // The negated distance puts the farthest first, so that nearer things blend over it.
    std::ranges::sort(seeThrough_, {},
                      [](const Part& part) { return std::tuple(part.look.onTop, part.sortingOrder, -part.distance); });
    std::ranges::sort(flats_, {}, [](const Flat& flat) {
        // Commands of one list have equal distances, and this sort does not keep the order of
        // equals. The first index does, so a list's later commands stay on top.
        return std::tuple(flat.options.onTop, flat.options.sortingOrder, -flat.distance, flat.firstIndex);
    });
}

// Depth along the camera's line of sight, not the straight distance; it is negative behind the
// camera.
float RenderQueue::DistanceTo(Vec3 point) const { return glm::dot(point - view_.position, view_.rotation * kForward); }

}  // namespace mall

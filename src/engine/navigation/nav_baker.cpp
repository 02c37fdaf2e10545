/*
 * Turns the colliders below a node into a Detour mesh. They are sorted into floors and obstacles,
 * filled into a grid of voxel columns, and reduced by Recast to open space, regions, outlines and
 * polygons with sampled heights, which Detour then packs. Each stage reads what the one before it
 * made, and owning pointers free the stages in between. A failed step throws, while a lack of
 * walkable ground gives null.
 */
#include "engine/navigation/nav_baker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/errors.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"

namespace mall {
namespace {

// Heights are counted in levels of this size: a step of 0.3 m is 6 of them, an agent of 1.6 m is
// 32.
constexpr float kCellHeight = 0.05f;
// In metres, or square metres.
constexpr float kSmallestIsland = 2;
constexpr float kSmallestRegion = 9;
constexpr float kLongestEdge = 12;
constexpr float kHeightSampleSpacing = 1;
constexpr float kOutlineErrorInCells = 1.1f;

// Ramps are an area of their own, so that no polygon bends over the foot or the head of one.
constexpr unsigned char kLevelArea = RC_WALKABLE_AREA;
constexpr unsigned char kRampArea = RC_WALKABLE_AREA - 1;
constexpr float kLevelNormalY = 0.999f;

template <auto Free>
struct Freeing {
    void operator()(auto* object) const { Free(object); }
};
using Heightfield = std::unique_ptr<rcHeightfield, Freeing<rcFreeHeightField>>;
using OpenSpace = std::unique_ptr<rcCompactHeightfield, Freeing<rcFreeCompactHeightfield>>;
using Outlines = std::unique_ptr<rcContourSet, Freeing<rcFreeContourSet>>;
using Polygons = std::unique_ptr<rcPolyMesh, Freeing<rcFreePolyMesh>>;
using Heights = std::unique_ptr<rcPolyMeshDetail, Freeing<rcFreePolyMeshDetail>>;

void Check(bool succeeded) {
    if (succeeded) return;
    if (Errors::RanOutOfMemory()) throw std::bad_alloc();
    throw std::runtime_error("The navigation mesh is too large to bake");
}

class Baker {
public:
    explicit Baker(const NavMeshSettings& settings) : settings_(settings) { RouteNavigationAllocations(); }

    DetourPtr<dtNavMesh> Bake(const Node& root) {
        Gather(root);
        // Obstacles alone make no mesh, and FloorExtent needs a first floor to start from.
        if (floors_.empty()) return nullptr;

        // The voxels are freed at the end of this statement, before the polygons are traced.
        const OpenSpace space = FindOpenSpace(*Voxelize());
        const Polygons polygons = TracePolygons(*space);
        // Floors that are too steep, or too narrow once the agent's radius is taken off, can leave
        // no polygon. Detour would refuse to build from none.
        if (polygons->npolys == 0) return nullptr;
        return Assemble(*polygons, *SampleHeights(*polygons, *space));
    }

private:
    int Cells(float metres) const { return static_cast<int>(std::lround(metres / settings_.cellSize)); }
    // Dividing twice by the cell size turns an area into a count: at 0.15 m, 2 square metres are
    // 89 cells and 9 are 400.
    int SquareCells(float squareMetres) const { return Cells(squareMetres / settings_.cellSize); }
    static int Levels(float metres) { return static_cast<int>(std::lround(metres / kCellHeight)); }

    void Gather(const Node& root) {
        for (const auto collider : root.GetAllInChildren<Collider>(Search::IncludeInactive)) {
            if (collider->isTrigger || collider->navigation == NavRole::Ignored || collider->IsPartOfBody()) continue;
            (collider->navigation == NavRole::Floor ? floors_ : obstacles_)
                .push_back(Thickened(collider->WorldShape()));
        }
    }

    // Shapes are sampled at the centres of cells: none may slip between two, nor a seam between floors fall on one.
    Shape Thickened(Shape shape) const {
        constexpr float kSeamOverlap = 1e-3f;
        // Half a width. At cells of 0.15 m it is 0.1125, so a wall is at least 0.225 m thick, more
        // than the 0.212 m between cell centres on the diagonal, and is met at any angle.
        const float thinnest = settings_.cellSize * 0.75f;
        if (auto* box = std::get_if<OrientedBox>(&shape)) {
            box->halfSize = glm::max(box->halfSize + Vec3{kSeamOverlap, 0, kSeamOverlap}, Vec3{thinnest, 0, thinnest});
        } else {
            std::get<Capsule>(shape).radius = std::max(std::get<Capsule>(shape).radius, thinnest);
        }
        return shape;
    }

    Extent FloorExtent() const {
        Extent whole = ExtentOf(floors_.front());
        for (const Shape& floor : floors_) {
            const Extent extent = ExtentOf(floor);
            whole = {glm::min(whole.min, extent.min), glm::max(whole.max, extent.max)};
        }
        // From a whole metre, so that floors at round heights come out exact.
        whole.min.y = std::floor(whole.min.y) - 1;
        whole.max.y += settings_.agentHeight;
        return whole;
    }

    Heightfield Voxelize() {
        const Extent extent = FloorExtent();
        const Vec3 size = extent.max - extent.min;
        Heightfield field(Made(rcAllocHeightfield()));
        // Cells rounds to the nearest and may drop up to half a cell, hence one more: 10 m at 0.15
        // m gives 67 + 1 cells, or 10.2 m.
        Check(rcCreateHeightfield(&context_, *field, Cells(size.x) + 1, Cells(size.z) + 1, Floats(extent.min),
                                  Floats(extent.max), settings_.cellSize, kCellHeight));
        // Floors first: Recast would make the top of an obstacle walkable if a floor were added under it.
        for (const Shape& floor : floors_) Fill(*field, floor, NavRole::Floor);
        for (const Shape& obstacle : obstacles_) Fill(*field, obstacle, NavRole::Obstacle);
        // The order counts. This carries a floor's area up to a low ledge above it, for which the
        // floor must still be walkable; the next filter then clears the floor under that ledge for
        // want of headroom.
        rcFilterLowHangingWalkableObstacles(&context_, Levels(settings_.stepHeight), *field);
        rcFilterWalkableLowHeightSpans(&context_, Levels(settings_.agentHeight), *field);
        return field;
    }

    // Solid columns rather than the triangles of a surface, which would leave a room inside every large box.
    void Fill(rcHeightfield& field, const Shape& shape, NavRole role) {
        // An obstacle no higher than this, a mat or a kerb, takes on the area of the floor beneath.
        const int walkedOver = role == NavRole::Floor ? 0 : Levels(settings_.stepHeight);
        const Vec3 origin = ToVec3(field.bmin);
        const Extent extent = ExtentOf(shape);
        const Vec3 from = extent.min - origin;
        const Vec3 to = extent.max - origin;
        // One cell wider on each side, to make up for rounding; Cross decides which columns are
        // really hit. Clamping to the field leaves out the parts of obstacles that reach beyond
        // the floors.
        for (int z = std::max(Cells(from.z) - 1, 0); z < std::min(Cells(to.z) + 1, field.height); ++z) {
            for (int x = std::max(Cells(from.x) - 1, 0); x < std::min(Cells(to.x) + 1, field.width); ++x) {
                const Vec3 foot = origin + Vec3{x + 0.5f, 0, z + 0.5f} * field.cs;
                // The line points down from the bottom of the field, so it enters a shape at its
                // top, and distances to what lies above are negative. A slab between 1 m and 1.2 m
                // up has enter -1.2 and leave -1, and fills levels 20 to 24.
                const auto column = Cross(shape, foot, -kUp);
                if (!column || Levels(-column->enter) <= 0) continue;

                const int top = std::min(Levels(-column->enter), RC_SPAN_MAX_HEIGHT);
                // At least one level below the top, so that a sheet thinner than a level still
                // makes a span. The top is 1 or more here, which keeps the range valid.
                const int bottom = std::clamp(Levels(-column->leave), 0, top - 1);
                // Where spans merge with tops no more than walkedOver apart, Recast keeps the
                // higher area: with 6 levels, a mat 2 levels above the floor stays walkable, while
                // a counter 20 above it does not.
                Check(rcAddSpan(&context_, field, x, z, bottom, top, AreaOf(role, column->normal), walkedOver));
            }
        }
    }

    // With a limit of 45 degrees the least normal.y is about 0.707: a slope of 10 degrees (0.985)
    // is a ramp, one of 50 (0.643) cannot be walked on.
    unsigned char AreaOf(NavRole role, Vec3 normal) const {
        if (role != NavRole::Floor || normal.y < steepestNormalY_) return RC_NULL_AREA;
        return normal.y < kLevelNormalY ? kRampArea : kLevelArea;
    }

    OpenSpace FindOpenSpace(rcHeightfield& field) {
        OpenSpace space(Made(rcAllocCompactHeightfield()));
        Check(rcBuildCompactHeightfield(&context_, Levels(settings_.agentHeight), Levels(settings_.stepHeight), field,
                                        *space));
        // Goes before the distances and regions, which are to cover only what is left after
        // keeping clear of the edges.
        Check(rcErodeWalkableArea(&context_, Cells(settings_.agentRadius), *space));
        Check(rcBuildDistanceField(&context_, *space));
        // Watershed regions, which need the distance field above. Isolated ones under the first
        // size are dropped; those under the second are merged into a neighbour where possible.
        Check(rcBuildRegions(&context_, *space, 0, SquareCells(kSmallestIsland), SquareCells(kSmallestRegion)));
        return space;
    }

    Polygons TracePolygons(rcCompactHeightfield& space) {
        const Outlines outlines(Made(rcAllocContourSet()));
        Check(rcBuildContours(&context_, space, kOutlineErrorInCells, Cells(kLongestEdge), *outlines));
        Polygons polygons(Made(rcAllocPolyMesh()));
        Check(rcBuildPolyMesh(&context_, *outlines, DT_VERTS_PER_POLYGON, *polygons));
        // Queries pass over polygons that have no flag.
        std::fill_n(polygons->flags, polygons->npolys, 1);
        return polygons;
    }

    Heights SampleHeights(const rcPolyMesh& polygons, const rcCompactHeightfield& space) {
        Heights heights(Made(rcAllocPolyMeshDetail()));
        Check(rcBuildPolyMeshDetail(&context_, polygons, space, kHeightSampleSpacing, kCellHeight, *heights));
        // Recast leaves these a level above the ground.
        for (int i = 0; i < heights->nverts; ++i) heights->verts[3 * i + 1] -= kCellHeight;
        return heights;
    }

    DetourPtr<dtNavMesh> Assemble(const rcPolyMesh& polygons, const rcPolyMeshDetail& heights) const {
        // Only borrows the arrays: dtCreateNavMeshData copies them into one block, so the Recast
        // objects may go afterwards.
        dtNavMeshCreateParams params{.verts = polygons.verts,
                                     .vertCount = polygons.nverts,
                                     .polys = polygons.polys,
                                     .polyFlags = polygons.flags,
                                     .polyAreas = polygons.areas,
                                     .polyCount = polygons.npolys,
                                     .nvp = polygons.nvp,
                                     .detailMeshes = heights.meshes,
                                     .detailVerts = heights.verts,
                                     .detailVertsCount = heights.nverts,
                                     .detailTris = heights.tris,
                                     .detailTriCount = heights.ntris,
                                     .walkableHeight = settings_.agentHeight,
                                     .walkableRadius = settings_.agentRadius,
                                     .walkableClimb = settings_.stepHeight,
                                     .cs = polygons.cs,
                                     .ch = polygons.ch,
                                     .buildBvTree = true};
        rcVcopy(params.bmin, polygons.bmin);
        rcVcopy(params.bmax, polygons.bmax);

        unsigned char* data = nullptr;
        int size = 0;
        Check(dtCreateNavMeshData(&params, &data, &size));
        DetourPtr<dtNavMesh> mesh(Made(dtAllocNavMesh()));
        // With this flag the mesh takes over the data once init succeeds, and frees it along with
        // itself.
        Check(dtStatusSucceed(mesh->init(data, size, DT_TILE_FREE_DATA)));
        return mesh;
    }

    NavMeshSettings settings_;
    // Reads settings_, which must therefore stay declared before it.
    float steepestNormalY_ = std::cos(glm::radians(settings_.slopeLimit));
    rcContext context_{false};
    std::vector<Shape> floors_;
    std::vector<Shape> obstacles_;
};

}  // namespace

DetourPtr<dtNavMesh> BakeNavMesh(const Node& root, const NavMeshSettings& settings) {
    return Baker(settings).Bake(root);
}

}  // namespace mall

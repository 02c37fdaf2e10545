// What one camera sees in one picture: gathered from the renderers, culled, and sorted into drawing order.
// It knows no graphics library. It points into the scene, so it is good only until the game runs on.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/graphics/lighting.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"

namespace mall {

class Camera;
class MeshRenderer;

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection = Mat4(1));
    // May answer true for a box just outside a corner, but never false for one inside.
    bool Touches(const Bounds& box) const { return TouchesOnItsWay(box, Vec3(0)); }
    // The same for all the places that the box passes as it is moved.
    bool TouchesOnItsWay(const Bounds& box, Vec3 move) const;

private:
    std::array<Vec4, 6> planes_;
};

struct WorldVertex {
    Vec3 position{0};
    Vec2 uv{0};
    Pixel color = kWhitePixel;
};

struct FlatOptions {
    int sortingOrder = 0;
    bool onTop = false;  // is never hidden by what stands in front
};

class RenderQueue {
public:
    static constexpr int kShadowMapSize = 1024;

    struct View {
        Vec3 position;
        Quat rotation;
        Mat4 viewProjection;
        Mat4 sunViewProjection;
        float shadowTexelSize = 0;  // in the world
        Lighting lighting;
    };

    // One slot of a mesh, at one place.
    struct Part {
        MeshPtr mesh;
        int slot = 0;
        Mat4 matrix;
        bool mirrored = false;
        Look look;
        std::span<const float> weights;  // empty when every blend shape is at rest
        int sortingOrder = 0;
        float distance = 0;

        // True when the two differ only in place and tint, and so can be drawn in one call.
        bool BatchesWith(const Part& other) const;
        // The slot's vertices, moved by the weights.
        void Morph(std::vector<MeshVertex>& result) const;
    };

    // A run of FlatIndices(): unlit, see-through and two-sided.
    struct Flat {
        TexturePtr texture;
        FlatOptions options;
        float distance = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    // Starts afresh, keeping its memory.
    void Gather(const Camera& camera);

    // ---- For renderers

    const View& GetView() const { return view_; }
    bool IsVisible(const Bounds& worldBounds) const { return frustum_.Touches(worldBounds); }

    void AddMesh(const MeshRenderer& renderer, std::span<const float> weights);
    // The list lies in the matrix's XY plane, and is copied.
    void AddFlat(const DrawList& list, const Mat4& matrix, FlatOptions options = {});
    // Four corners to a quad, going round it.
    void AddQuads(const TexturePtr& texture, std::span<const WorldVertex> corners, FlatOptions options = {});

    // ---- For whoever draws, in this order

    std::span<const Part> ShadowCasters() const { return casters_; }
    std::span<const Part> Solid() const { return solid_; }
    std::span<const Part> SeeThrough() const { return seeThrough_; }
    std::span<const Flat> Flats() const { return flats_; }
    std::span<const WorldVertex> FlatVertices() const { return flatVertices_; }
    std::span<const std::uint32_t> FlatIndices() const { return flatIndices_; }

private:
    void AimSun(const Camera& camera);
    bool ShadowsTheView(const Bounds& caster) const;
    void Sort();
    float DistanceTo(Vec3 point) const;

    View view_;
    Frustum frustum_;
    Frustum sunFrustum_;
    std::vector<Part> casters_;
    std::vector<Part> solid_;
    std::vector<Part> seeThrough_;
    std::vector<Flat> flats_;
    std::vector<WorldVertex> flatVertices_;
    std::vector<std::uint32_t> flatIndices_;
};

}  // namespace mall

#include "content/prefabs/fittings/sliding_door.h"

#include "content/models/palettes.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"

namespace mall::prefabs {
namespace {

// Low enough not to hide whoever stands behind it.
constexpr float kHeight = 1.5f;
constexpr float kSensorReach = 1.8f;
// The share of a leaf that still shows when it has slid into the jamb.
constexpr float kOpenShare = 0.12f;

// Blend shape 0 parts them.
void Leaves(MeshBuilder& m, float width, Color frame) {
    constexpr float kBar = 0.12f;
    const float leaf = width / 2;
    const Pose squeezed{.move = kRight * (leaf * (1 - kOpenShare) / 2), .scale = {kOpenShare, 1, 1}};
    m.Box({leaf / 2, kHeight / 2, 0}, {leaf, kHeight, 0.05f}, paint::kGlass, 0)
        .Fade(paint::kSky)
        .Morph(0, squeezed)
        .MirrorX();
    m.Box({leaf / 2, kBar / 2, 0}, {leaf, kBar, kBar}, frame, 0).Morph(0, squeezed).Repeat(2, kUp * kHeight).MirrorX();
    m.Box({kBar / 2, kHeight / 2, 0}, {kBar, kHeight, kBar}, frame, 0)
        .Morph(0, {.move = squeezed.move * 2.0f})
        .MirrorX();
    m.Quad(kUp * 0.02f, {width, 0.2f}, paint::kSteel);
}

}  // namespace

AutomaticDoor& AddSlidingDoor(Node& parent, Vec3 at, float width, Color frame) {
    MeshRenderer& leaves = AddModel(parent, "SlidingDoor", at, Model(Leaves, width, frame));
    leaves.node().Add<BoxCollider>(Vec3{width, 2, 2 * kSensorReach}, kUp).isTrigger = true;

    auto& door = leaves.node().Add<AutomaticDoor>();
    door.doorSkinnedMeshRenderers = {leaves};
    return door;
}

}  // namespace mall::prefabs

/*
 * Ties a shared mesh to a node. The mesh itself stays untouched: tint and blend shape weights live
 * in the renderer, and Submit hands them to the queue.
 */
#include "engine/graphics/mesh_renderer.h"

#include "engine/graphics/render_queue.h"
#include "engine/tween/tweens.h"

namespace mall {

MeshRenderer::MeshRenderer(MeshPtr shown, MaterialPtr material) : mesh(std::move(shown)) {
    if (material) SetSharedMaterial(std::move(material));
}

MeshRenderer& MeshRenderer::Tint(Color color) {
    properties.Set("_Color", color);
    return *this;
}

float MeshRenderer::GetBlendShapeWeight(int index) const {
    // A weight that was never set reads as 0, without growing the list.
    return index < std::ssize(weights_) ? weights_.at(index) : 0;
}

void MeshRenderer::SetBlendShapeWeight(int index, float weight) {
    // Grows only as far as needed, with zeros in between; a negative index throws at the access
    // below.
    if (index >= std::ssize(weights_)) weights_.resize(index + 1);
    weights_.at(index) = weight;
}

Tween MeshRenderer::TweenBlendShape(int index, float to, float duration) {
    return Tweens::Property(
        this, [=, this] { return GetBlendShapeWeight(index); },
        [=, this](float weight) { SetBlendShapeWeight(index, weight); }, to, duration);
}

Bounds MeshRenderer::WorldBounds() const {
    // Uses the bounds at rest, so the current weights don't widen the result.
    return mesh ? mesh->LocalBounds().Transformed(node().WorldMatrix()) : Bounds{};
}

void MeshRenderer::Submit(RenderQueue& queue) {
    if (mesh) queue.AddMesh(*this, weights_);
}

MeshRenderer& AddModel(Node& parent, std::string name, Vec3 localPosition, MeshPtr mesh, MaterialPtr material) {
    return parent.AddChild(std::move(name), localPosition).Add<MeshRenderer>(std::move(mesh), std::move(material));
}

}  // namespace mall

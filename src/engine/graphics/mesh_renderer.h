#pragma once

#include <string>
#include <vector>

#include "engine/graphics/mesh.h"
#include "engine/graphics/renderer.h"

namespace mall {

class MeshRenderer : public Renderer {
public:
    static constexpr float kFullWeight = 100;

    MeshPtr mesh;
    bool castsShadow = true;

    explicit MeshRenderer(MeshPtr shown = {}, MaterialPtr material = {});

    // Multiplies the mesh's colours. Tinted copies of a mesh are still drawn together.
    MeshRenderer& Tint(Color color);

    // Weights run from 0 to kFullWeight and may overshoot. One that the mesh has no shape for is kept but shows
    // nothing.
    int BlendShapeCount() const { return mesh ? mesh->BlendShapeCount() : 0; }
    float GetBlendShapeWeight(int index) const;
    void SetBlendShapeWeight(int index, float weight);
    Tween TweenBlendShape(int index, float to, float duration);

    Bounds WorldBounds() const;

    void Submit(RenderQueue& queue) override;

private:
    std::vector<float> weights_;
};

// A new child that shows the mesh.
MeshRenderer& AddModel(Node& parent, std::string name, Vec3 localPosition, MeshPtr mesh, MaterialPtr material = {});

}  // namespace mall

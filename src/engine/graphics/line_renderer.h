#pragma once

#include <vector>

#include "engine/graphics/renderer.h"

namespace mall {

// A ribbon through points of the world. It faces the camera, and is tinted by its material's colour.
class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1;
    Color startColor = kWhite;
    Color endColor = kWhite;

    void Submit(RenderQueue& queue) override;
};

}  // namespace mall

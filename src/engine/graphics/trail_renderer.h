#pragma once

#include <deque>

#include "engine/graphics/renderer.h"

namespace mall {

// "Start" is the end at the node.
struct TrailStyle {
    float time = 0.5f;  // how long a point of the trail lasts
    float startWidth = 0.3f;
    float endWidth = 0;
    float widthMultiplier = 1;
    Color startColor = kWhite;
    Color endColor = kWhite.WithAlpha(0);
    float minVertexDistance = 0.1f;
    bool liesFlat = false;      // on the ground, like a tyre mark, instead of facing the camera
    bool autodestruct = false;  // destroys its node once the trail has run out
};

// A ribbon along the way its node has come, tinted by its material's colour. Deactivation clears it.
class TrailRenderer : public Renderer {
public:
    TrailStyle style;
    bool emitting = true;

    explicit TrailRenderer(const TrailStyle& initial = {}) : style(initial) {}

    int PositionCount() const { return static_cast<int>(points_.size()); }
    void Clear() { points_.clear(); }

    void LateUpdate() override;
    void OnDisable() override;
    void Submit(RenderQueue& queue) override;

private:
    struct Point {
        Vec3 position;
        double time;
    };

    std::deque<Point> points_;  // newest first
    bool hasMoved_ = false;
};

}  // namespace mall

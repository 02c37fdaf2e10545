// A camera that is dragged over the ground and pinched towards it. It never turns.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace mall {

class Camera;

// Sits beside the Camera. The ground is the level of its node's parent, and is measured in that parent's x and z.
class TouchCamera final : public Component {
public:
    // Where the middle of the view may go.
    Vec2 boundaryMin{0}, boundaryMax{0};
    // One shift of the bounds for each stage.
    std::vector<Vec2> boundaryOffsets;
    // From the middle of the view.
    float minDistance = 10, maxDistance = 100;

    // Stays true for as long as the finger's release is being delivered.
    bool IsDragging() const { return isDragging_; }
    // Shifts the bounds once, at the first call that finds a map being played.
    void SetBoundaryOffsets();

    void OnValidate() override;
    void Update() override;
    void OnDisable() override;

private:
    void FollowFinger();
    void Glide();
    void Zoom(float factor);
    void Pan(Vec3 way);
    void Place(Vec3 focus, float distance);

    float Distance() const;
    Vec3 Focus() const;
    Vec3 GroundAt(Vec2 pixel) const;

    Ref<Camera> camera_;
    Vec2 pressedAt_{0};
    Vec3 velocity_{0};
    bool isHeld_ = false;
    bool isDragging_ = false;
    bool boundaryOffsetsSet_ = false;
};

}  // namespace mall

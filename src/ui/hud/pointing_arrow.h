// The arrow that floats over what a lesson, a camera show or the exit points at.
//
// It hangs tip down a little above its target. A lesson's arrow, which a new player must see, also keeps clear of the
// HUD: where the HUD or the screen's edge would cut it there, it swings round the target, about the camera's line of
// sight, so that on the screen it still points at the target, and it glides to the least of the swings it tries, one
// step apart, at which the whole arrow lies on the screen and clear of the HUD. Where none is clear, as when the
// target itself is under the HUD or off the screen, it hangs straight down. Any other arrow stays where it is hung, and
// an arrow back from the pool is such a one until told otherwise.
#pragma once

#include <optional>

#include "engine/graphics/bounds.h"
#include "engine/widgets/rect_transform.h"

namespace mall {

class Camera;

class PointingArrow final : public Component {
public:
    static constexpr float kReach = 2;              // from the tip to what it points at
    static constexpr float kSwingStep = 15;         // degrees between the swings tried
    static constexpr float kTurnRate = 12;          // per second, as a share of the way left
    static constexpr float kScreenMargin = 0.015f;  // of the screen's width, from its sides and from the HUD

    // What the arrow takes up in its own node's frame, tip at the origin and pointing down, bobbing included.
    Bounds extent;

    // Takes an arrow from the pool and hangs it straight over `target`, where it stays.
    static Node& Spawn(Vec3 target);
    // Takes an arrow from the pool and hangs it over `target`, swinging clear of the HUD.
    static Node& SpawnClearOfHud(Vec3 target);

    // Hangs it over `target`, already swung to where it is clear.
    void PointAt(Vec3 target);
    // For an arrow left where it is hung, what lies that far under its tip.
    Vec3 Target() const;
    bool Swings() const { return swings_; }

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The box, in pixels from the bottom left corner, around the arrow swung that many degrees; nothing where part of
    // it is behind the camera.
    std::optional<Rect> OnScreen(const Camera& camera, float swing) const;

private:
    // The swing it should have now: the smallest that is clear, the one it has among equals.
    float BestSwing() const;
    void Pose(float swing);

    // As an arrow put where it hangs by hand, and left there.
    void Forget();

    Vec3 target_{0};
    float swing_ = 0;  // degrees about the camera's line of sight to the target
    bool swings_ = false;
};

}  // namespace mall

// Virtual cameras are points of view that draw nothing. A CameraBrain steers the real camera to the one that is live,
// and blends when another takes over.
#pragma once

#include <optional>

#include "engine/scene/node.h"
#include "engine/tween/ease.h"

namespace mall {

// Live while it is the enabled one of the highest priority; of equals, the one enabled last.
class VirtualCamera : public Component {
public:
    int priority = 10;
    float fieldOfView = 60;

    // With neither, the camera stays wherever its node is put.
    Ref<Node> follow;
    Ref<Node> lookAt;
    Vec3 followOffset;        // in the world's axes
    float followDamping = 0;  // seconds to all but catch up with the target

    // The next frame puts the camera in its place without damping: for a target that was teleported.
    void Snap() { settled_ = false; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;

    void Track();
    Vec3 WantedPosition() const;

    bool settled_ = false;
};

// Beside a VirtualCamera, keeps it behind its follow target in the target's own axes, instead of at followOffset.
class ThirdPersonFollow : public Component {
public:
    Vec3 shoulderOffset;
    float cameraDistance = 2;
};

// Sits beside the Camera.
class CameraBrain : public Component {
public:
    // Read when a blend starts.
    float defaultBlendTime = 2;
    Curve defaultBlendCurve = Curve::EaseInOut();

    Ref<VirtualCamera> LiveCamera() const { return live_; }

    void OnValidate() override;
    void LateUpdate() override;

private:
    struct Viewpoint {
        Vec3 position;
        Quat rotation;
        float fieldOfView = 0;
    };

    struct Blend {
        Viewpoint from;
        Ref<VirtualCamera> source;  // keeps `from` moving, unless this blend cut another short
        float duration = 0;
        float elapsed = 0;
    };

    static Viewpoint Follow(VirtualCamera& camera);
    void SwitchTo(Ref<VirtualCamera> camera);
    Viewpoint BlendTowards(const Viewpoint& to);

    Ref<VirtualCamera> live_;
    std::optional<Viewpoint> shown_;
    std::optional<Blend> blend_;
};

}  // namespace mall

// An object of the scene that an ownership switches, and how it makes its entrance when just bought.
#pragma once

#include <vector>

#include "core/kinds/pool_object_type.h"
#include "engine/scene/node.h"

namespace mall {

class ParticleSystem;

struct SequentialAnimation {
    Ref<Node> scaleTransform;
    float duration = 0;
    float delay = 0;
};

struct ScaleAnimation {
    bool withScaleAnimation = false;
    Ref<Node> scaleTransform;  // the connected object, unless set
    float duration = 0;
    float delay = 0;
    // Parts that grow from nothing one by one, in place of the whole growing from half its size.
    std::vector<SequentialAnimation> sequentialAnimation;
};

struct OwnershipConnection {
    // The state the object takes. An entrance always shows it, so a connection that hides must have none.
    bool activation = true;
    Ref<Node> connectedObject;
    ScaleAnimation scaleAnimation;

    bool showWithCamera = false;
    bool zoomIn = false;
    Ref<Node> cameraTarget;  // the object itself, unless set
    bool rotatedCamera = false;
    Vec3 rotatedCameraOffset;

    // For a camera show without a scale animation: the object's own effect, or else a pooled one.
    Ref<ParticleSystem> particleSystem;
    PoolObjectType particleSystemPool = PoolObjectType::Any;

    bool HasEntrance() const { return scaleAnimation.withScaleAnimation || showWithCamera; }
};

}  // namespace mall

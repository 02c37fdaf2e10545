// Components that put a node somewhere, or keep it there.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/node.h"

namespace mall {

class Camera;

enum class Space { World, Self };

class TransformFollower final : public Component {
public:
    Ref<Node> target;
    bool useSmoothing = true;
    float smoothSpeed = 5;  // the share of the way that it would close in a second
    Vec3 offset{0};

    void Update() override;
};

// Holds another node at its own position.
class PositionLock final : public Component {
public:
    Ref<Node> lockObject;

    void Update() override { lockObject->SetPosition(Position()); }
};

// Keeps its node square to the main camera.
class LookAtCamera : public Component {
public:
    Ref<Node> cameraTransform;

    void Start() override;
    void Update() override { node().SetRotation(cameraTransform->Rotation()); }
};

// A few times a second, sets its target down on the highest ground within reach above or below it.
class GroundAdjuster final : public Component {
public:
    Ref<Node> target;  // its own node, unless set
    float rayDistance = 1;
    std::uint32_t groundLayer = 0;  // a bit for each layer; the ground layer, unless set
    float heightOffset = 0;

    void Start() override;

private:
    void UpdateGround() const;
};

// When enabled, moves its target, and others with it.
class ObjectPlacer final : public Component {
public:
    Space space = Space::World;
    Vec3 pos{0};
    Ref<Node> target;
    std::vector<Ref<Node>> relativePlaceTransforms;

    void OnEnable() override;
};

class ObjectRotater final : public Component {
public:
    Space space = Space::World;
    Vec3 euler{0};
    Ref<Node> target;

    void OnEnable() override;
};

class DelayedEnablePositionSetter final : public Component {
public:
    float delay = 0;
    Vec3 locPosSet{0};

    void OnEnable() override;
};

}  // namespace mall

// Things that turn by themselves.
#pragma once

#include "engine/scene/node.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"

namespace mall {

// About one of its own axes, in degrees a second.
class easyRotate final : public Component {
public:
    Vec3 rotateWay;
    float speed = 0;

    void SetSpeed(float newSpeed) { speed = newSpeed; }

    void Update() override {
        node().SetLocalRotation(node().LocalRotation() * AngleAxis(speed * Time::Delta(), rotateWay));
    }
};

// The same, and it can be turned back to how it started.
class EasyRotate final : public Component {
public:
    Vec3 axis;
    float angle = 0;

    void SetDefaultRotation() const { node().SetEulerAngles(defaultRotation_); }

    void Start() override { defaultRotation_ = node().EulerAngles(); }
    void Update() override { node().SetLocalRotation(node().LocalRotation() * AngleAxis(angle * Time::Delta(), axis)); }

private:
    Vec3 defaultRotation_;
};

// Turns to `rotateDirection` times `rotateSpeed`, and on by as much in every further `duration`.
class DoRotate final : public Component {
public:
    float duration = 1;
    Vec3 rotateDirection;
    float rotateSpeed = 0;
    bool isLocal = false;

    void OnEnable() override {
        const Vec3 angles = rotateDirection * rotateSpeed;
        const Tween turn =
            isLocal ? Tweens::LocalRotate(node(), angles, duration) : Tweens::Rotate(node(), angles, duration);
        turn.SetEase(Ease::Linear).SetLoops(kLoopForever, LoopType::Incremental);
    }

    void OnDisable() override { Tweens::Kill(node()); }
};

// Turns about the vertical and bobs, each once in `duration`. Disabling it puts the node back.
class DoRotateAndInfiltration final : public Component {
public:
    float duration = 1;
    bool isLocal = false;
    float UpMove = 1;

    void OnEnable() override {
        defaultPosition_ = node().LocalPosition();
        defaultAngle_ = node().LocalEulerAngles();
        Tweens::Rotate(node(), {0, 360, 0}, duration, RotateMode::WorldAxisAdd)
            .SetEase(Ease::Linear)
            .SetLoops(kLoopForever, LoopType::Incremental);
        const Tween bob = isLocal ? Tweens::LocalMove(node(), Axis::Y, UpMove, duration)
                                  : Tweens::Move(node(), Axis::Y, UpMove, duration);
        bob.SetRelative().SetEase(Ease::InOutSine).SetLoops(kLoopForever, LoopType::Yoyo);
    }

    void OnDisable() override {
        Tweens::Kill(node());
        node().SetLocalPosition(defaultPosition_).SetLocalEulerAngles(defaultAngle_);
    }

private:
    Vec3 defaultPosition_, defaultAngle_;
};

}  // namespace mall

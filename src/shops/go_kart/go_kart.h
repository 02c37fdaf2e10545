// One kart: a seat that laps the track and then wants servicing.
//
//     free -> boarding -> waiting for the start zone -> lapping -> unloading -> under maintenance -> free
//
// The node follows the spline. Its first child is the body, which drifts, rolls and bounces about it.
#pragma once

#include <vector>

#include "customers/shop_roles.h"
#include "engine/tween/tween.h"
#include "world/areas/chair_base.h"

namespace mall {

class GoKartPathManager;
class SplineFollower;
class Task;

class GoKart final : public ChairBase, public IKart {
public:
    // ---- Set by the scene. The spline ends beside `movePoint`, which must not ride along.

    Ref<SplineFollower> splineFollower;
    // The maintenance that falls due after every ride.
    std::vector<Ref<Task>> activeTasks;

    float forwardDuration = 10;
    float startPercent = 0;
    float endPercent = 1;
    // The share of the track that must be free of other karts before this one starts.
    float minSpacing = 0.15f;

    // Angles are in degrees. Speeds and rates say how quickly a value follows its target.
    float maxDriftAngle = 15;
    float maxDriftOffset = 0.3f;
    float driftSmoothSpeed = 5;
    float driftRecoverySpeed = 3;
    // The speed factor only shapes the bounce and the pitch: a lap always takes its full time.
    float minSpeedMultiplier = 0.5f;
    float speedRecoveryRate = 2;
    float suspensionBounceAmount = 0.05f;
    float suspensionBounceFrequency = 8;  // radians a second
    float suspensionPitchAmount = 3;
    float suspensionRollAmount = 5;
    float seatTiltMultiplier = 0.6f;

    // ---- State

    bool isRiding = false;
    // The nearest one above the kart, if any.
    Ref<GoKartPathManager> pathManager;

    Ref<Node> kartBody() const;
    bool needsMaintenance() const;
    bool isAvailable() const;
    float GetSplinePosition() const;
    float GetCurrentSpeedMultiplier() const { return motion_.speedMultiplier; }

    // The whole ride, until the customer has been sent on.
    Job Sit(Ref<Customer> customer) override;
    Job Leave() override;
    // Straight back to the start, free. The rider is the caller's to remove; maintenance stays as it is.
    void ResetForUpgrade();

    void OnValidate() override;
    void Start() override;

private:
    // Each trails what the track asks of it.
    struct Motion {
        float driftAngle = 0;
        float driftOffset = 0;
        float speedMultiplier = 1;
        float suspensionPitch = 0;
    };

    Routine Board(Ref<Customer> customer);
    Routine RideSequence(Ref<Customer> customer);
    Routine WaitForPathClear();
    Routine MoveAlongSpline(float from, float to, float duration);

    void DriveTo(float percent);
    void ApplyDriftEffect(float turnedDegrees);
    void ApplySuspensionEffect(Node& body);
    void ApplyCustomerSeatEffect();
    void ResetDriftState();
    void ResetEffectsSmooth();

    Motion motion_;
    float rideTime_ = 0;
    CancelSource ride_;
};

// The karts that are out on one track.
class GoKartPathManager final : public Component {
public:
    std::vector<Ref<GoKart>> activeKarts;

    void RegisterKart(Ref<GoKart> kart);
    void UnregisterKart(Ref<GoKart> kart) { std::erase(activeKarts, kart); }
    void ClearActiveKarts() { activeKarts.clear(); }
    // Whether every other kart has left the first `minSpacing` of the track.
    bool IsPathClear(Ref<GoKart> requestingKart, float minSpacing) const;
};

// A piece that swings between the pose it was built in and a broken one. The scene says when.
class GoKartPlatform final : public Component {
public:
    Vec3 upLocalPosition;
    Vec3 upLocalEulerAngles;
    Vec3 brokenLocalPosition;
    Vec3 brokenLocalEulerAngles;
    float tweenDuration = 0.5f;
    Ease moveEase = Ease::InOutQuad;
    Ease rotateEase = Ease::InOutQuad;

    // The pose last asked for.
    bool IsBroken() const { return isBroken_; }

    Tween TweenToNormal() { return TweenTo(false); }
    Tween TweenToBroken() { return TweenTo(true); }
    void GoToNormal() { TweenToNormal(); }
    void GoToBroken() { TweenToBroken(); }
    void SetNormalImmediate() { SetAtOnce(false); }
    void SetBrokenImmediate() { SetAtOnce(true); }
    void KillActiveTweens();

    void OnValidate() override;
    void OnDestroy() override { KillActiveTweens(); }

private:
    Tween TweenTo(bool broken);
    void SetAtOnce(bool broken);

    bool isBroken_ = false;
    Tween moveTween_;
    Tween rotateTween_;
};

}  // namespace mall

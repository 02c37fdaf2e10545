// What brings a ridden vehicle to life: the stack shifting about, wheels, rocking, trails and the driver's clothes.
#pragma once

#include <vector>

#include "engine/graphics/material.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "player/skins/skin_config.h"

namespace mall {

class Animator;
class Booster;
class Renderer;
class TrailRenderer;
class easyRotate;

struct WheelGroup {
    std::vector<Ref<easyRotate>> wheels;

    void RotateWheels(float speed) const;
    void SetWheelSpeed(float speed) const;
    void StopWheels() const;
    // Slows them down first.
    void StopWheels(float time, Ease ease) const;
};

// Wheels or rotors whose speed follows the player's walking.
struct PoweredWheels {
    WheelGroup droneWheelRotater;
    float idleWheelSpeed = 0;

protected:
    // Both in multiples of the idle speed.
    void Spin(float standing, float walking) const;
};

// Moves the carried stack between its place at rest and its place under way.
class BoosterRider : public Component {
public:
    Ref<Node> storageTransform;
    Vec3 storagePosition, storageRotation;
    Vec3 storagePositionOnMove, storageRotationOnMove;

    // At the start and the end of every ride.
    virtual void Equip(Booster& booster);
    virtual void Drop();
    virtual void OnMove() { MoveStorage(storagePositionOnMove, storageRotationOnMove); }
    virtual void OnStop() { MoveStorage(storagePosition, storageRotation); }

    void OnValidate() override { Require(storageTransform, "a rider needs a holder for the stack"); }

private:
    void MoveStorage(Vec3 position, Vec3 rotation);

    Ref<Booster> booster_;
};

class ShoppingCartRider final : public BoosterRider, public PoweredWheels {
public:
    void Update() override { Spin(0, 1); }
};

class HoverboardRider final : public Component, public PoweredWheels {
public:
    void Update() override { Spin(0, 1); }
};

class DroneRider final : public Component, public PoweredWheels {
public:
    void Update() override { Spin(1, 2); }
};

// Rocks about its Z axis under way. At rest its first child comes to the driver's hand.
class ToyhorseRider final : public BoosterRider {
public:
    Vec3 toyHorseRotationIdle;
    Ref<Node> leftHand;

    void OnMove() override;
    void OnStop() override;
    void Drop() override;

    void OnCreate() override;
    void Update() override;

private:
    bool isStopped_ = true;
    Vec3 locPosCached_;
};

// Dresses a driver in the skin that the player wears.
class BoosterPlayerSkinChanger final : public Component {
public:
    SkinVisuals skinVisualDictionary;

    void ChangePlayerSkin(const SkinConfig& skinConfig) { skinVisualDictionary.Show(skinConfig.skinID); }

    void OnEnable() override;
    void Start() override;
};

// Shows off a parked skateboard: it bobs and turns for as long as this is enabled.
class SkateBoardAnimator final : public Component {
public:
    float skateUpY = 0, skateDownY = 0;

    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    Routine Bob();
    Routine Spin();
};

// A board under the player's own feet, with no booster behind it.
class SkateboardRider final : public Component {
public:
    Ref<TrailRenderer> trail;
    std::vector<Ref<Node>> wheels;
    float wheelSpeed = 1;  // degrees a second
    Ref<Renderer> lightRenderer;

    void GetVehicle() { UseSkateboard(true); }
    void DropVehicle() { UseSkateboard(false); }
    void UseSkateboard(bool use);
    // Around a change of skin, which may move the board.
    void OnPreLoadPlayerSkin();
    void OnLoadPlayerSkin() { StartRoutine(RestorePlacement()); }

    void OnCreate() override;
    void OnDisable() override;

private:
    void OnMove() { SetMoving(true); }
    void OnStop() { SetMoving(false); }
    void SetMoving(bool moving);
    Routine RestorePlacement();

    Ref<Animator> animator_;
    std::vector<MaterialPtr> tempMats_;
    Vec3 cachedLocPos_, cachedScale_{1};
    Quat cachedLocRot_;
};

// Squashes a tyre, whose model is at a scale of 100, while it is driven.
class TireManipulateAnim final : public Component {
public:
    float VerticalShapeAmount = 1, horizontalShapeAmount = 1;

    void Shape(bool driving);
};

// The tracks of a vehicle, one for each wheel that leaves any. They share a material of their own, to fade by.
class VehicleTrail final : public Component {
public:
    MaterialPtr trailMat;
    std::vector<Ref<TrailRenderer>> renderers;

    // Leaves the tracks behind, to fade after the delay and be destroyed.
    void TrailDie(float delay);

    void OnValidate() override { Require(trailMat, "a trail needs a material"); }
    void Start() override;
};

using VellmarTrail = VehicleTrail;     // two tracks
using MotorcycleTrail = VehicleTrail;  // one

}  // namespace mall

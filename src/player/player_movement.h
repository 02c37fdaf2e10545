// The player's controller. There is one in each map scene, and none elsewhere.
//
// A walking player is a character controller, which slides along walls; a standing one is a rigid body, which falls.
// All of it happens in the physics step. The root never turns: the visual does, and the player walks where it faces.
#pragma once

#include "core/kinds/pool_object_type.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace mall {

class Animator;
class Booster;
class BoxCollider;
class CharacterController;
class Joystick;
class RigidBody;
class Storage;
struct SkinConfig;

class PlayerMovement final : public Component {
public:
    static inline Ref<PlayerMovement> instance;
    static Ref<PlayerMovement> Instance() { return instance; }

    Ref<Joystick> joystick;
    float speed = 5;  // units a second; boosters and the wing change it
    // The share of the remaining turn that would be made in a second.
    float rotationSpeed = 0.1f;
    // Its yaw is "up" on the joystick. The main camera, unless set.
    Ref<Node> cameraTransform;

    Ref<Node> characterVisualTransform;
    Ref<Node> characterRenderer;  // hidden during a ride
    Ref<Animator> playerAnimator;
    Ref<Node> boosterParent;  // turns with the visual
    // The stack in the hands, and where it hangs between rides.
    Ref<Storage> storage;
    Ref<Node> defaultStorageParent;

    // Found on the node. The controller is optional.
    Ref<RigidBody> rb;
    Ref<CharacterController> characterController;
    Ref<BoxCollider> boxCollider;
    // The friction of the box inside an elevator.
    float elevatorPhysicMaterial = 10;

    bool Footprint = false;
    PoolObjectType footprintPoolType = PoolObjectType::Footprints;
    float footprintOffsetY = 1.132f;  // a height in the world
    float footprintStepTimer = 0.25f;

    // Where a player who has fallen off the map comes back. Without one, where they were created.
    Ref<Node> respawnPoint;
    bool IsAdsShowing = false;

    // Others only read these.
    bool isWalking = false;
    bool wasMoveBlocked = false;
    bool wingSpeedBoost = false;
    Ref<mall::Booster> Booster;  // the one being ridden

    // A walk that a block cuts short raises MoveBlockedEvent, and no OnStop.
    Event<> OnMove, OnStop;
    Event<> MoveBlockedEvent, MoveReleasedEvent;

    bool IsMoving() const { return isWalking; }
    bool IsBooster() const { return static_cast<bool>(Booster); }

    void Cheer();
    void SetCarry(bool value);
    // The player has no working pose, so tasks may say this freely.
    void SetWorkAnimation(bool isActive) {}
    void SetRendererStatus(bool isActive);
    void ChangeMoveGenderBlend(const SkinConfig& skinConfig);

    void UseBooster(mall::Booster& booster, Ref<Node> boosterStorageParent);
    void DropBooster();
    // For good, and in place of a booster's speed.
    void ChangeInitialSpeedWithWing();

    void OnValidate() override;
    void OnCreate() override;
    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    bool IsMoveBlocked() const;
    void Block();
    void SetWalking(bool walking);
    void SetMode(bool useCharacterController);
    void MoveWithCharacterController();
    void MoveWithRigidbody();
    void NewRotate(Vec3 direction);
    void StopAtObstacle(Collider& other);
    void HangStackOn(Ref<Node> parent);
    Job LayFootprints(int walk);

    bool isUsingCharacterController_ = false;
    float initialSpeed_ = 0;
    float defaultFriction_ = 1;
    Vec3 defaultSpawnPosition_;
    int walkCount_ = 0;  // tells a trail of footprints that its walk is over
};

// Puts the player where it stands itself, as soon as there is one.
class PlayerPlacer final : public Component {
public:
    void Start() override { StartRoutine(Place()); }

private:
    Routine Place();
};

}  // namespace mall

/*
 * Moves the player in the physics step by the joystick, and keeps the figure, the carried stack
 * and the speed in line with the booster and the wing. FixedUpdate first asks whether an ad, a
 * busy camera or a popup blocks movement, then either turns and moves through the character
 * controller or hands the root to the rigid body. SetWalking turns a change of state into events,
 * animation and footprints. Speeds are worked out from initialSpeed_, taken in OnCreate, so
 * bonuses replace one another and do not add up.
 */
#include "player/player_movement.h"

#include "core/kinds/layers.h"
#include "core/pool.h"
#include "core/static_routines.h"
#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/log.h"
#include "engine/physics/bodies.h"
#include "engine/physics/physics.h"
#include "engine/time.h"
#include "player/boosters/booster.h"
#include "player/joystick.h"
#include "player/player_base.h"
#include "player/skins/skin_config.h"
#include "ui/camera/camera_manager.h"
#include "ui/popups/popup_manager.h"
#include "world/storage/storage.h"

namespace mall {

namespace {

constexpr AnimatorId kIsWalking = "isWalking", kIsCarry = "isCarry", kCheer = "Cheer", kGenderWalk = "genderWalk",
                     kWingActive = "wingActive";

constexpr float kPlayerJoystickThreshold = 0.0001f;
// From a speed of 5, a ride gives 6.75 and the wing 6.5. With both, the wing's speed holds.
constexpr float kBoosterSpeedFactor = 1.35f;
constexpr float kWingSpeedFactor = 1.3f;
constexpr float kGroundReach = 0.2f;
constexpr float kFallSpeed = 20;
constexpr float kLowestHeight = -2;

}  // namespace

void PlayerMovement::OnValidate() {
    rb = node().Get<RigidBody>();
    characterController = node().Get<CharacterController>();
    boxCollider = node().Get<BoxCollider>();
    Require(rb && boxCollider, "the player needs a rigid body and a box collider");
    Require(joystick, "the player needs a joystick");
    Require(characterVisualTransform && characterRenderer && playerAnimator, "the player needs a figure");
    Require(storage && defaultStorageParent, "the player needs a stack to carry");
}

void PlayerMovement::OnCreate() {
    instance = this;
    defaultSpawnPosition_ = Position();
    defaultFriction_ = boxCollider->friction;
    initialSpeed_ = speed;
    rb->OnCollisionEnter.Add(this, &PlayerMovement::StopAtObstacle);
}

void PlayerMovement::Start() {
    if (const auto camera = Camera::Main(); camera && !cameraTransform) cameraTransform = camera->node();
    joystick->Reset();
    // The flag for the mode starts as false, so this first call does switch the colliders.
    SetMode(true);
}

void PlayerMovement::FixedUpdate() {
    if (IsMoveBlocked()) return Block();
    if (wasMoveBlocked) MoveReleasedEvent.Raise();
    wasMoveBlocked = false;

    if (joystick->HandleDistance > kPlayerJoystickThreshold) {
        MoveWithCharacterController();
        SetWalking(true);
    } else {
        SetWalking(false);
        MoveWithRigidbody();
    }

    if (Position().y < kLowestHeight)
        node().SetPosition(respawnPoint ? respawnPoint->Position() : defaultSpawnPosition_);
}

// ---- Walking and standing

bool PlayerMovement::IsMoveBlocked() const {
    if (IsAdsShowing) {
        Log::Info("IsMoveBlocked: Movement is blocked because ads are showing.");
        return true;
    }
    if (const auto cameras = CameraManager::instance; cameras && cameras->IsCameraBusy()) {
        Log::Info("IsMoveBlocked: came show order.");
        return true;
    }
    const auto popups = PopupManager::instance;
    return popups && !popups->popupOrderList.empty();
}

void PlayerMovement::Block() {
    // Cleared directly and not through SetWalking. If the stick is still held when the block ends,
    // that counts as a new walk and raises OnMove again.
    isWalking = false;
    playerAnimator->SetBool(kIsWalking, false);
    if (!wasMoveBlocked) MoveBlockedEvent.Raise();
    wasMoveBlocked = true;
}

void PlayerMovement::SetWalking(bool walking) {
    if (walking == isWalking) return;
    isWalking = walking;
    (walking ? OnMove : OnStop).Raise();
    // The number ends a trail that slept through a short stop. If walk 3 stops and walk 4 begins
    // within one footprintStepTimer, the old trail wakes to find isWalking true, but 3 is not 4,
    // so two trails never run side by side.
    if (walking && Footprint) LayFootprints(++walkCount_);
    playerAnimator->SetBool(kIsWalking, walking);
    if (Booster) Booster->BoosterMoving(walking);
}

// One collider is switched on before the other goes off, so that no trigger loses sight of the player.
void PlayerMovement::SetMode(bool useCharacterController) {
    if (useCharacterController == isUsingCharacterController_) return;
    isUsingCharacterController_ = useCharacterController;
    boxCollider->SetEnabled(true);
    if (characterController) characterController->SetEnabled(useCharacterController);
    boxCollider->SetEnabled(!useCharacterController);
    // A kinematic body is not driven by gravity or contacts, which would otherwise work against
    // the controller's moves.
    rb->isKinematic = useCharacterController;
}

void PlayerMovement::MoveWithCharacterController() {
    SetMode(true);
    // Any deflection is full speed.
    const Vec3 direction = Normalized({joystick->Horizontal(), 0, joystick->Vertical()});
    // The turn comes first, because the step below goes along the visual's forward and not along
    // the stick. A sharp change of direction is therefore walked as a curve.
    NewRotate(direction);
    if (!characterController) return;

    const float stride = Length(direction) * (speed + speed / 100) * Time::kPhysicsStep;
    characterController->Move(characterVisualTransform->Forward() * stride);
    // The kinematic body does not fall by itself, so when nothing solid lies within 0.2 below the
    // root, the controller is pushed down at 20 units a second.
    if (const auto ground = Physics::Raycast({Position(), -kUp}, kGroundReach, {.ignoreTriggers = true})) {
        Log::Info("Collider bulundu: {}", ground->collider->node().name);
    } else {
        characterController->Move(-kUp * kFallSpeed * Time::Delta());
    }
}

void PlayerMovement::NewRotate(Vec3 direction) {
    if (Length(direction) < kPlayerJoystickThreshold) return;
    const float cameraYaw = cameraTransform ? cameraTransform->EulerAngles().y : 0;
    const float yaw = characterVisualTransform->EulerAngles().y;
    // DeltaAngle takes the short way round: with the camera at 10 degrees, the stick pushed up and
    // the figure at 350, the turn is 20 and not -340. The share made in one step is clamped to 1,
    // so a long step cannot overshoot.
    const float turn = DeltaAngle(yaw, cameraYaw + YawOf(direction));
    characterVisualTransform->SetEulerAngles({0, yaw + turn * Clamp01(Time::Delta() * rotationSpeed), 0});
}

void PlayerMovement::MoveWithRigidbody() {
    // The body has to stop being kinematic before its velocity counts. Keeping y lets a fall go on
    // while the sideways motion ends.
    SetMode(false);
    rb->velocity = {0, rb->velocity.y, 0};
}

Job PlayerMovement::LayFootprints(int walk) {
    while (isWalking && walk == walkCount_ && !Booster && !wingSpeedBoost) {
        Node& print = Pool::instance->Get(footprintPoolType);
        print.SetPosition(WithY(Position(), footprintOffsetY)).SetRotation(characterVisualTransform->Rotation());
        print.Get<Footstep>()->UpdateFootstep();
        co_await WaitSeconds(footprintStepTimer);
    }
}

// ---- Contacts

void PlayerMovement::OnTriggerEnter(Collider& other) {
    if (other.node().layer == kElevatorLayer) boxCollider->friction = elevatorPhysicMaterial;
}

void PlayerMovement::OnTriggerExit(Collider& other) {
    if (other.node().layer == kElevatorLayer) boxCollider->friction = defaultFriction_;
}

void PlayerMovement::StopAtObstacle(Collider& other) {
    if (other.node().layer == kObstacleLayer) rb->velocity = {};
}

// ---- Looks

void PlayerMovement::Cheer() { playerAnimator->SetTrigger(kCheer); }

void PlayerMovement::SetCarry(bool value) {
    playerAnimator->SetBool(kIsCarry, value);
    if (Booster) Booster->CurrentBoosterAnimator().DriverAnimator->SetBool(kIsCarry, value);
}

void PlayerMovement::SetRendererStatus(bool isActive) { characterRenderer->SetActive(isActive); }

void PlayerMovement::ChangeMoveGenderBlend(const SkinConfig& skinConfig) {
    playerAnimator->SetFloat(kGenderWalk, skinConfig.isMale ? 1 : 0);
}

// ---- Boosters and the wing

void PlayerMovement::UseBooster(mall::Booster& booster, Ref<Node> boosterStorageParent) {
    SetRendererStatus(false);
    // Set before the stack is hung, because SetCarry passes the pose on to the driver of the
    // current booster.
    Booster = booster;
    if (!wingSpeedBoost) speed = initialSpeed_ * kBoosterSpeedFactor;
    HangStackOn(boosterStorageParent);
}

void PlayerMovement::DropBooster() {
    SetRendererStatus(true);
    // Cleared before the stack is hung, so that SetCarry no longer reaches the booster's driver.
    // Footprints that the ride ended start again with the next walk, not here.
    Booster = nullptr;
    if (wingSpeedBoost) {
        playerAnimator->SetBool(kWingActive, true);
    } else {
        speed = initialSpeed_;
    }
    HangStackOn(defaultStorageParent);
    playerAnimator->SetBool(kIsWalking, isWalking);
}

void PlayerMovement::HangStackOn(Ref<Node> parent) {
    Node& stack = storage->node();
    stack.SetParent(parent, Keep::LocalPose);
    stack.SetLocalPosition({}).SetLocalEulerAngles({});
    const Ref<Storage> cart = PlayerBase::instance ? PlayerBase::instance->cartStorage : nullptr;
    // Goods in the cart count as carrying too, even when the hands are empty.
    SetCarry(!storage->IsEmpty() || (cart && !cart->IsEmpty()));
}

void PlayerMovement::ChangeInitialSpeedWithWing() {
    wingSpeedBoost = true;
    speed = initialSpeed_ * kWingSpeedFactor;
    playerAnimator->SetBool(kWingActive, true);
}

Routine PlayerPlacer::Place() {
    co_await CoroutineUtils::WaitUntilBool([] { return static_cast<bool>(PlayerMovement::instance); });
    // This does not move the fallback for falls: defaultSpawnPosition_ was taken in OnCreate,
    // before the player is placed.
    PlayerMovement::instance->node().SetPosition(Position());
}

}  // namespace mall

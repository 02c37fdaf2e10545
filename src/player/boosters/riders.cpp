/*
 * Animates vehicles, mostly while they are ridden. A BoosterRider listens to its Booster between
 * Equip and Drop, while the skateboard listens to the player directly; both switch between a
 * moving and a resting state on those events. Wheels on rotators have their speed set, and the
 * rest is done with tweens. Endless tweens are killed before new ones start on the same node,
 * since they would not end by themselves.
 */
#include "player/boosters/riders.h"

#include "engine/animation/animator.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/routines/waits.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "player/boosters/booster.h"
#include "player/player_movement.h"
#include "player/skins/skin_controller.h"
#include "player/skins/skin_panel.h"
#include "ui/effects/rotators.h"

namespace mall {

namespace {

constexpr float kStorageSeconds = 0.25f;
constexpr Vec3 kRock{0, 0, 10};
constexpr float kRockSeconds = 0.25f, kSettleSeconds = 0.15f;
constexpr float kHandFollowRate = 20;
constexpr float kBobSeconds = 2, kSpinSeconds = 4;
constexpr float kTireScale = 100;
constexpr float kDyingTrailFactor = 5, kTrailFadeSeconds = 0.4f;

constexpr AnimatorId kIsMove = "isMove";

}  // namespace

// ---- Wheels

void WheelGroup::RotateWheels(float speed) const {
    for (const Ref<easyRotate> wheel : wheels) wheel->SetEnabled(true);
    // StopWheels leaves the rotators disabled, so they are enabled above; a speed alone would not
    // turn them.
    SetWheelSpeed(speed);
}

void WheelGroup::SetWheelSpeed(float speed) const {
    for (const Ref<easyRotate> wheel : wheels) wheel->speed = speed;
}

void WheelGroup::StopWheels() const {
    for (const Ref<easyRotate> wheel : wheels) wheel->SetEnabled(false);
}

void WheelGroup::StopWheels(float time, Ease ease) const {
    // The first wheel's speed is the starting point for all: with wheels at 90 and 45, both slow
    // down from 90. The list must not be empty, as at(0) throws. The callbacks copy the group, so
    // they do not rely on this object lasting.
    const Ref<easyRotate> first = wheels.at(0);
    Tweens::Float(first, first->speed, 0, time, [group = *this](float speed) { group.SetWheelSpeed(speed); })
        .SetEase(ease)
        .OnComplete(first, [group = *this] { group.StopWheels(); });
}

void PoweredWheels::Spin(float standing, float walking) const {
    // With an idle speed of 200, a drone's factors of 1 and 2 give 200 standing and 400 walking,
    // and a cart's 0 and 1 give 0 and 200.
    droneWheelRotater.SetWheelSpeed(idleWheelSpeed * (PlayerMovement::instance->isWalking ? walking : standing));
}

// ---- Boosters

void BoosterRider::Equip(Booster& booster) {
    booster_ = booster;
    booster.OnMove.Add(this, &BoosterRider::OnMove);
    booster.OnStop.Add(this, &BoosterRider::OnStop);
    // Puts the stack at its resting place at once, so a new ride does not begin from where the
    // last one left it.
    storageTransform->SetLocalPosition(storagePosition).SetLocalEulerAngles(storageRotation);
}

void BoosterRider::Drop() {
    if (!booster_) return;
    booster_->OnMove.RemoveAll(this);
    booster_->OnStop.RemoveAll(this);
}

void BoosterRider::MoveStorage(Vec3 position, Vec3 rotation) {
    // Brings the earlier move and turn to their ends, so the new ones start from a full pose and
    // not from halfway.
    Tweens::Complete(storageTransform);
    Tweens::LocalMove(storageTransform, position, kStorageSeconds).SetEase(Ease::OutSine);
    Tweens::LocalRotate(storageTransform, rotation, kStorageSeconds).SetEase(Ease::OutSine);
}

// Taken before Update first moves the child; under way it is drawn back to this place.
void ToyhorseRider::OnCreate() { locPosCached_ = node().Child(0).LocalPosition(); }

void ToyhorseRider::OnMove() {
    BoosterRider::OnMove();
    isStopped_ = false;
    // A walk that a popup cut short has left the horse rocking.
    Tweens::Kill(node());
    // The yoyo returns to wherever it began, so it must begin at the idle rotation. The horse then
    // swings between 0 and 10 degrees from idle about Z.
    node().SetLocalEulerAngles(toyHorseRotationIdle);
    Tweens::LocalRotate(node(), toyHorseRotationIdle + kRock, kRockSeconds)
        .SetEase(Ease::InOutSine)
        .SetLoops(kLoopForever, LoopType::Yoyo);
}

void ToyhorseRider::OnStop() {
    BoosterRider::OnStop();
    isStopped_ = true;
    Tweens::Kill(node());
    Tweens::LocalRotate(node(), toyHorseRotationIdle, kSettleSeconds);
}

// A ride that ends under way must not leave the next one rocking on the spot.
void ToyhorseRider::Drop() {
    BoosterRider::Drop();
    OnStop();
}

void ToyhorseRider::Update() {
    Node& held = node().Child(0);
    // The hand is given in world space and the child's position in this node's, hence the
    // conversion. It is redone every frame because the hand and the horse both move.
    const Vec3 target = isStopped_ ? node().InverseTransformPoint(leftHand->Position()) : locPosCached_;
    // Closes a share of the gap each frame: a frame of 0.02 seconds covers 0.4 of what is left.
    held.SetLocalPosition(Lerp(held.LocalPosition(), target, Time::Delta() * kHandFollowRate));
}

void BoosterPlayerSkinChanger::OnEnable() {
    // Catches up with the skin chosen already; the subscription in Start brings the later choices.
    const auto skins = SkinController::instance;
    if (skins && skins->skinPanel->CurrentSelectedSkin) ChangePlayerSkin(*skins->skinPanel->CurrentSelectedSkin);
}

void BoosterPlayerSkinChanger::Start() {
    if (const auto skins = SkinController::instance) {
        skins->skinPanel->OnSkinSelected.Add(this, &BoosterPlayerSkinChanger::ChangePlayerSkin);
    }
}

// ---- The skateboard

void SkateBoardAnimator::OnEnable() {
    StartRoutine(Bob());
    StartRoutine(Spin());
}

Routine SkateBoardAnimator::Bob() {
    while (true) {
        co_await Tweens::LocalMove(node(), Axis::Y, skateUpY, kBobSeconds);
        co_await Tweens::LocalMove(node(), Axis::Y, skateDownY, kBobSeconds);
    }
}

Routine SkateBoardAnimator::Spin() {
    while (true) {
        // A full turn ends facing the way it began, so Beyond360 is needed for it to turn at all.
        co_await Tweens::LocalRotate(node(), {0, -360, 0}, kSpinSeconds, RotateMode::Beyond360).SetEase(Ease::Linear);
    }
}

void SkateboardRider::OnCreate() {
    tempMats_ = lightRenderer->sharedMaterials;
    animator_ = node().GetInChildren<Animator>();
}

void SkateboardRider::OnDisable() {
    StopAllRoutines();
    if (lightRenderer) lightRenderer->sharedMaterials = tempMats_;
}

void SkateboardRider::UseSkateboard(bool use) {
    PlayerMovement& player = *PlayerMovement::instance;
    // Unsubscribing first, whichever way it goes, keeps repeated calls with true from leaving two
    // sets of handlers.
    player.OnMove.RemoveAll(this);
    player.OnStop.RemoveAll(this);
    trail->node().SetActive(false);
    node().SetActive(use);
    if (!use) return;

    player.OnMove.Add(this, &SkateboardRider::OnMove);
    player.OnStop.Add(this, &SkateboardRider::OnStop);
    OnStop();
}

void SkateboardRider::SetMoving(bool moving) {
    trail->node().SetActive(moving);
    animator_->SetBool(kIsMove, moving);
    for (const Ref<Node> wheel : wheels) {
        Tweens::Kill(wheel);
        if (!moving) continue;
        // The time follows from the speed: at 720 degrees a second a turn takes half a second.
        // Incremental loops carry on from the last angle.
        Tweens::LocalRotate(wheel, {0, 0, -360}, wheelSpeed, RotateMode::Beyond360)
            .SetSpeedBased()
            .SetEase(Ease::Linear)
            .SetLoops(kLoopForever, LoopType::Incremental);
    }
}

void SkateboardRider::OnPreLoadPlayerSkin() {
    cachedLocPos_ = node().LocalPosition();
    cachedLocRot_ = node().LocalRotation();
    cachedScale_ = node().LocalScale();
}

Routine SkateboardRider::RestorePlacement() {
    // The new skin may place the board first, and the saved placement then goes on top.
    // OnPreLoadPlayerSkin must have run before, or the fields' initial values are applied.
    co_await WaitPhysicsSteps();
    node().SetLocalPosition(cachedLocPos_).SetLocalRotation(cachedLocRot_).SetLocalScale(cachedScale_);
}

// ---- Tyres and tracks

void TireManipulateAnim::Shape(bool driving) {
    // Amounts of 0.9 and 1.1 give 90 in height and 110 along Z, while X keeps its scale. At rest
    // all three go back to 100.
    const Vec3 squashed{node().LocalScale().x, VerticalShapeAmount * kTireScale, horizontalShapeAmount * kTireScale};
    node().SetLocalScale(driving ? squashed : Vec3(kTireScale));
}

void VehicleTrail::Start() {
    // Fading changes the material itself, so the tracks get a copy; otherwise everything using the
    // original would fade too.
    trailMat = Material::Make(*trailMat);
    for (const Ref<TrailRenderer> renderer : renderers) renderer->sharedMaterials = {trailMat};
}

void VehicleTrail::TrailDie(float delay) {
    // Detached first, so that the tracks no longer follow the vehicle or vanish with it.
    node().SetParent(nullptr);
    // Keeps the tracks from running out before the fade: a trail time of 0.5 seconds becomes 2.5.
    for (const Ref<TrailRenderer> renderer : renderers) renderer->style.time *= kDyingTrailFactor;
    Tweens::Float(this, trailMat->color.a, 0, kTrailFadeSeconds, [this](float alpha) { trailMat->color.a = alpha; })
        .SetDelay(delay)
        .OnComplete(this, [this] { Destroy(node()); });
}

}  // namespace mall

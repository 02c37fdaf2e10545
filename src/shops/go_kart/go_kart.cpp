/*
 * Takes a customer through a ride: boarding, waiting for a clear start, one run along the spline,
 * and leaving, after which the kart's tasks are made ready again. The run is a tween of the spline
 * percentage; at each step the chassis moves, and its change of heading drives the sway of the
 * body and the seat. Karts with the same path manager see one another only while registered there.
 * An upgrade cancels the token that the ride's waits share and puts the kart back at its start.
 * Platforms, at the end, move between a raised and a broken pose.
 */
#include "shops/go_kart/go_kart.h"

#include <algorithm>
#include <cmath>

#include "core/pool.h"
#include "customers/customer.h"
#include "engine/animation/animator.h"
#include "engine/animation/noise.h"
#include "engine/animation/spline.h"
#include "engine/log.h"
#include "engine/text/point_text.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "world/areas/area.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

constexpr AnimatorId kIsRiding = "isRiding";

constexpr float kStartZoneCheckSeconds = 0.5f;
constexpr float kPauseAtFinishSeconds = 1;
constexpr float kSettleSeconds = 0.3f;
constexpr float kHopHeight = 1;
constexpr float kHopSeconds = 0.35f;

// Turns are measured in degrees a frame.
constexpr float kSharpestTurn = 5;
constexpr float kDriftPerTurn = 2;
// A turn of 4 degrees in a frame aims for 8 degrees of drift and a slide of 0.2, before the limits
// apply.
constexpr float kSlidePerTurn = 0.05f;
constexpr float kPitchRate = 3;
constexpr float kRattleRate = 10;

// Closes part of the gap in each frame: at a rate of 3 and a frame of 0.02 seconds, 6 percent of
// it.
void Follow(float& value, float target, float rate) { value = Lerp(value, target, rate * Time::Delta()); }

}  // namespace

void GoKart::OnValidate() {
    ChairBase::OnValidate();
    if (!splineFollower) splineFollower = node().Get<SplineFollower>();
    Require(splineFollower, "needs a follower");
}

void GoKart::Start() { pathManager = node().GetInParent<GoKartPathManager>(); }

// The first child is what sways, while the node above it follows the spline. Without a child the
// kart rides without body effects.
Ref<Node> GoKart::kartBody() const { return node().ChildCount() > 0 ? &node().Child(0) : nullptr; }

// A kart without tasks never needs maintenance, as all_of holds for an empty list.
bool GoKart::needsMaintenance() const { return !std::ranges::all_of(activeTasks, &Task::taskCompleted); }

bool GoKart::isAvailable() const {
    return !needsMaintenance() && !IsOccupied && !isRiding && node().IsActiveInHierarchy();
}

float GoKart::GetSplinePosition() const { return splineFollower->GetPercent(); }

// ---- A ride

Job GoKart::Sit(Ref<Customer> customer) {
    Log::Info("[GoKart] Sit started for {}", customer->node().name);
    if (!movePoint) co_return Log::Error("[GoKart] movePoint is NULL!");
    if (!sittingPoint) co_return Log::Error("[GoKart] sittingPoint is NULL!");

    // Kept for the whole ride, because ResetForUpgrade replaces ride_. Asking ride_ again after a
    // wait could give the token of the next ride, which is not cancelled.
    const CancelToken ride = ride_.Token();
    co_await Board(customer);
    // The walk and the sitting down do not take the token, so a cancellation during them is
    // noticed here.
    ride.ThrowIfCancelled();
    co_await RideSequence(customer);
    co_await Leave();
    ride.ThrowIfCancelled();

    // The kart stays occupied until the rider is off, so isAvailable refuses it in the meantime.
    IsOccupied = false;
    for (const Ref<Task> task : activeTasks) task->TaskReady();
}

Routine GoKart::Board(Ref<Customer> customer) {
    Occupy(customer);
    Log::Info("[GoKart] Moving customer to movePoint: {0}", PointText(movePoint->Position()));
    co_await customer->WalkTo(movePoint->Position());
    Log::Info("[GoKart] Customer reached movePoint");
    Log::Info("[GoKart] Customer sitting at sittingPoint: {0}", PointText(sittingPoint->Position()));
    co_await customer->Sit(sittingPoint, true, false);
    Log::Info("[GoKart] Customer sit complete");
}

Routine GoKart::RideSequence(Ref<Customer> customer) {
    Log::Info("[GoKart] RideSequence started");
    isRiding = true;
    Log::Info("[GoKart] Waiting for path to be clear...");
    co_await WaitForPathClear();

    Log::Info("[GoKart] Path is clear, starting ride");
    // Registered only now, because a kart still waiting near the start would itself block the
    // others. Nothing may wait between the check and this line, or two karts could both find the
    // path clear.
    if (pathManager) pathManager->RegisterKart(this);
    customer->GetAnimator()->SetBool(kIsRiding, true);
    Log::Info("[GoKart] Riding animation triggered");
    co_await MoveAlongSpline(startPercent, endPercent, forwardDuration);
    co_await WaitSeconds(kPauseAtFinishSeconds, ride_.Token());

    customer->GetAnimator()->SetBool(kIsRiding, false);
    if (pathManager) pathManager->UnregisterKart(this);
    isRiding = false;
}

// Looks again every half second. Without a path manager the kart sets off at once.
Routine GoKart::WaitForPathClear() {
    while (pathManager && !pathManager->IsPathClear(this, minSpacing)) {
        co_await WaitSeconds(kStartZoneCheckSeconds, ride_.Token());
    }
}

Job GoKart::Leave() {
    const Ref<Customer> rider = CurrentCustomer ? CurrentCustomer : cachedCurrentCustomer;
    rider->StandUp();
    rider->node().SetParent(Pool::Instance()->Taken);
    rider->ResetCustomer();
    co_await Tweens::Jump(rider->node(), movePoint->Position(), kHopHeight, 1, kHopSeconds).UntilDone(ride_.Token());
    rider->RouteOn(area->ownershipType);
    CurrentCustomer = nullptr;
}

void GoKart::ResetForUpgrade() {
    // The source is swapped for a fresh one before the old one is cancelled, so whatever runs in
    // response already finds ride_ ready for the next ride.
    std::exchange(ride_, {}).Cancel();
    // Relies on isRiding, so it has to come before the flags are cleared.
    if (isRiding && pathManager) pathManager->UnregisterKart(this);
    CurrentCustomer = nullptr;
    isRiding = IsOccupied = false;

    // The tweens go first, since one still running would overwrite the pose that is restored
    // below.
    Tweens::Kill(splineFollower);
    if (const Ref<Node> body = kartBody()) Tweens::Kill(body);
    Tweens::Kill(sittingPoint);
    ResetDriftState();
    splineFollower->SetPercent(startPercent);
}

// ---- Motion

Routine GoKart::MoveAlongSpline(float from, float to, float duration) {
    rideTime_ = 0;
    ResetDriftState();

    const CancelToken ride = ride_.Token();
    // The tween belongs to the follower, which is how ResetForUpgrade finds it and kills it.
    const Tween lap = Tweens::Float(splineFollower, from, to, duration, [this](float percent) { DriveTo(percent); });
    co_await lap.SetEase(Ease::InOutQuad).SetLink(this).UntilDone(ride);
    // Keeps a cancelled run from starting the settling tweens on a kart that has already been
    // reset.
    ride.ThrowIfCancelled();
    ResetEffectsSmooth();
}

void GoKart::DriveTo(float percent) {
    const Node& chassis = splineFollower->node();
    // Read before the follower moves, so that the difference is the turn made in this step.
    // DeltaAngle takes the short way round: from 359 to 2 degrees is a turn of 3, not of -357.
    const float previousYaw = chassis.EulerAngles().y;
    rideTime_ += Time::Delta();
    splineFollower->SetPercent(percent);

    if (const Ref<Node> body = kartBody()) {
        ApplyDriftEffect(DeltaAngle(previousYaw, chassis.EulerAngles().y));
        ApplySuspensionEffect(*body);
    }
    ApplyCustomerSeatEffect();
}

// A turn of 2.5 degrees is half the sharpest, so the multiplier heads for halfway between 1 and
// its minimum. It shapes the pitch and the bounce; the pace along the spline comes from the tween
// alone.
void GoKart::ApplyDriftEffect(float turnedDegrees) {
    const float sharpness = std::abs(turnedDegrees) / kSharpestTurn;
    Follow(motion_.speedMultiplier, Lerp(1, minSpeedMultiplier, sharpness), speedRecoveryRate);

    const float drift = std::clamp(kDriftPerTurn * turnedDegrees, -maxDriftAngle, maxDriftAngle);
    // A growing drift builds at one rate and a fading one recovers at another. The sideways slide
    // shares the rate, so the two stay in step.
    const float rate = std::abs(drift) > std::abs(motion_.driftAngle) ? driftSmoothSpeed : driftRecoverySpeed;
    Follow(motion_.driftAngle, drift, rate);
    Follow(motion_.driftOffset, std::clamp(kSlidePerTurn * turnedDegrees, -maxDriftOffset, maxDriftOffset), rate);
}

void GoKart::ApplySuspensionEffect(Node& body) {
    Follow(motion_.suspensionPitch, (1 - motion_.speedMultiplier) * suspensionPitchAmount, kPitchRate);
    // At full drift the roll is maxDriftAngle plus suspensionRollAmount, and it shrinks in
    // proportion below that. maxDriftAngle must not be zero, as it is the divisor.
    const float roll = motion_.driftAngle * (1 + suspensionRollAmount / maxDriftAngle);
    body.SetLocalEulerAngles({motion_.suspensionPitch, -motion_.driftAngle / 2, roll});

    // The multiplier falls in sharp turns, so the kart bounces less there, while the rattle keeps
    // its strength.
    const float bounce = motion_.speedMultiplier * std::sin(rideTime_ * suspensionBounceFrequency);
    const float rattle = PerlinNoise(rideTime_ * kRattleRate, 0) / 2;
    body.SetLocalPosition({motion_.driftOffset, suspensionBounceAmount * (bounce + rattle), 0});
}

void GoKart::ApplyCustomerSeatEffect() {
    if (!sittingPoint) return;
    sittingPoint->SetLocalEulerAngles({motion_.suspensionPitch / 2, 0, motion_.driftAngle * seatTiltMultiplier});
}

// Snaps everything level at once, for the start of a run and for an upgrade.
void GoKart::ResetDriftState() {
    motion_ = {};
    if (const Ref<Node> body = kartBody()) body->SetLocalPosition({}).SetLocalRotation({});
    if (sittingPoint) sittingPoint->SetLocalRotation({});
}

// Eases back to level in 0.3 seconds, which fits within the pause of 1 second at the finish. The
// motion values are left as they are, since the next run clears them.
void GoKart::ResetEffectsSmooth() {
    if (const Ref<Node> body = kartBody()) {
        Tweens::LocalMove(body, Vec3{}, kSettleSeconds);
        Tweens::LocalRotate(body, Vec3{}, kSettleSeconds);
    }
    if (sittingPoint) Tweens::LocalRotate(sittingPoint, Vec3{}, kSettleSeconds);
}

// ---- GoKartPathManager

void GoKartPathManager::RegisterKart(Ref<GoKart> kart) {
    if (std::ranges::count(activeKarts, kart) == 0) activeKarts.push_back(kart);
}

bool GoKartPathManager::IsPathClear(Ref<GoKart> requestingKart, float minSpacing) const {
    // Measured from the start of the spline, not from the kart that asks. With a minSpacing of
    // 0.2, a kart at 0.15 blocks the start and one at 0.25 does not. Empty entries are passed
    // over.
    return std::ranges::none_of(activeKarts, [&](Ref<GoKart> kart) {
        return kart && kart != requestingKart && kart->GetSplinePosition() < minSpacing;
    });
}

// ---- GoKartPlatform

void GoKartPlatform::OnValidate() {
    // The pose in the scene is taken as the raised one, so the platform must stand raised when
    // this runs.
    upLocalPosition = node().LocalPosition();
    upLocalEulerAngles = node().LocalEulerAngles();
}

// The state changes at the start of the movement, not at its end. Both tweens last equally long,
// so waiting for the returned rotation covers the move too.
Tween GoKartPlatform::TweenTo(bool broken) {
    KillActiveTweens();
    isBroken_ = broken;
    moveTween_ = Tweens::LocalMove(node(), broken ? brokenLocalPosition : upLocalPosition, tweenDuration);
    rotateTween_ = Tweens::LocalRotate(node(), broken ? brokenLocalEulerAngles : upLocalEulerAngles, tweenDuration);
    moveTween_.SetEase(moveEase);
    return rotateTween_.SetEase(rotateEase);
}

void GoKartPlatform::SetAtOnce(bool broken) {
    // A tween left running would pull the platform away from the pose set here.
    KillActiveTweens();
    isBroken_ = broken;
    node().SetLocalPosition(broken ? brokenLocalPosition : upLocalPosition);
    node().SetLocalEulerAngles(broken ? brokenLocalEulerAngles : upLocalEulerAngles);
}

void GoKartPlatform::KillActiveTweens() {
    moveTween_.Kill();
    rotateTween_.Kill();
}

}  // namespace mall

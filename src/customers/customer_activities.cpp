/*
 * Plays out a customer's stay at a massage seat, a cash machine or a kart as coroutines. The
 * massage and cash machine routines share one shape: switch an animator bool on, wait, run a
 * counted loop of up and down strokes, then switch the bool off. The ride leaves the movement to
 * the kart and keeps only the riding flag, the roaming state and the shop count.
 */
#include "customers/customer_activities.h"

#include "core/static_routines.h"
#include "customers/shop_roles.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/text/numbers.h"
#include "engine/tween/tweens.h"

namespace mall {
namespace {

constexpr AnimatorId kMassage = "massage";
constexpr AnimatorId kMassagePose = "MassagePose";
constexpr AnimatorId kAtm = "atm";

constexpr float kTimePerBounce = 0.3f;
constexpr float kMachineStrokeSeconds = 0.2f;
constexpr float kCustomerStrokeSeconds = 0.15f;
constexpr float kReclineSeconds = 0.2f;

// Rounds to whole bounces: 3 seconds gives 10, and 0.1 gives 0, which skips the loop.
int BouncesIn(float time) { return RoundToInt(time / kTimePerBounce); }

// The target is measured from the height at the call, so each stroke has to finish before the
// opposite one starts, or the node drifts.
Tween Raise(Ref<Node> node, float rise, float seconds) {
    return Tweens::Move(node, Axis::Y, node->Position().y + rise, seconds);
}

}  // namespace

Routine CustomerMassage::CustomerMassageAnimation(float massageTime, Ref<MeshRenderer> seatRenderer) {
    const Ref<Animator> animator = cachedComponent->GetAnimator();
    animator->SetBool(kMassage, true);
    co_await StaticRoutines::WaitUntilOptimized([=] { return animator->IsInState(kMassagePose); });

    // Not awaited, so the seat reclines during the first stroke.
    seatRenderer->TweenBlendShape(0, MeshRenderer::kFullWeight, kReclineSeconds);
    for (int left = BouncesIn(massageTime); left > 0; --left) {
        co_await MassageTweenToUp(seatRenderer->node());
        co_await MassageTweenToDown(seatRenderer->node());
    }
    animator->SetBool(kMassage, false);
}

Tween CustomerMassage::Bounce(Ref<Node> seat, float rise) {
    // Nobody awaits this tween. It must stay shorter than the seat's, because the next stroke
    // reads the customer's height as soon as the seat's is over.
    Raise(node(), rise, kCustomerStrokeSeconds);
    return Raise(seat, rise, kMachineStrokeSeconds);
}

Routine CustomerATM::CustomerATMAnimation(float massageTime, Ref<Node> part) {
    const Ref<Animator> animator = cachedComponent->GetAnimator();
    animator->SetFloat(CustomerVisualing::kIdleBlend, 1);
    animator->SetBool(kAtm, true);
    co_await StaticRoutines::wait_03;

    for (int left = BouncesIn(massageTime); left > 0; --left) {
        co_await ATMTweenToUp(part);
        co_await ATMTweenToDown(part);
    }
    animator->SetBool(kAtm, false);
}

Tween CustomerATM::ATMTweenToUp(Ref<Node> part) const { return Raise(part, upValue, kMachineStrokeSeconds); }

Tween CustomerATM::ATMTweenToDown(Ref<Node> part) const { return Raise(part, -upValue, kMachineStrokeSeconds); }

Routine CustomerRide::Ride(Ref<IKart> kart) {
    isRiding_ = true;
    cachedComponent->roamingState = CustomerRoamingState::Riding;
    co_await kart->Sit(cachedComponent);
    isRiding_ = false;
    ++cachedComponent->ShopCount;
}

// A ride cut short may never reach the line that clears the flag, so it is cleared here too.
void CustomerRide::OnDisable() {
    SideComponent::OnDisable();
    isRiding_ = false;
}

}  // namespace mall

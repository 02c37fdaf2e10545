/*
 * Runs the small side jobs around the player's figure, apart from walking itself. The IK weights
 * are tweened here and copied to the animator's rig before it poses. A footprint shows one of its
 * pictures, fades and goes back to the pool. The wing raises the speed once, and the exit trigger
 * takes one kind of goods from the hands.
 */
#include "player/player_base.h"

#include "core/pool.h"
#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/image.h"
#include "player/player_movement.h"
#include "world/storage/player_storage.h"

namespace mall {

namespace {

constexpr float kIkFadeSeconds = 0.2f;
constexpr float kFootprintSeconds = 2;
constexpr float kFootprintFadeSeconds = 0.5f;

void Pin(IkRig::Limb& limb, Ref<Node> target, float weight) {
    // Without a target the limb is left as it was, so a target has to stay set while its weight
    // fades out.
    if (!target) return;
    limb.positionWeight = limb.rotationWeight = weight;
    limb.position = target->Position();
    limb.rotation = target->Rotation();
}

}  // namespace

void PlayerIK::Start() {
    animator_ = node().Get<Animator>();
    if (animator_) animator_->onIk.Add(this, &PlayerIK::IKVoid);
}

void PlayerIK::IKVoid() {
    if (!animator_) return;
    IkRig& rig = animator_->ik;
    Pin(rig[IkGoal::RightHand], rightHandObj, weightHandR);
    Pin(rig[IkGoal::LeftHand], leftHandObj, weightHandL);
    Pin(rig[IkGoal::RightFoot], rightFootObj, weightFootR);
    Pin(rig[IkGoal::LeftFoot], leftFootObj, weightFootL);
    if (headLookObj) {
        rig.lookAtWeight = weightHeadLook;
        rig.lookAtPosition = headLookObj->Position();
    }
}

void PlayerIK::FadeWeights(float weight) {
    for (float* field : {&weightHandR, &weightHandL, &weightFootR, &weightFootL, &weightHeadLook}) {
        Tweens::Field(this, *field, weight, kIkFadeSeconds);
    }
}

// The index is shared by all prints: with two pictures it alternates between 0 and 1 from one
// print to the next.
void Footstep::UpdateFootstep() {
    *index_ = (*index_ + 1) % renderers.size();
    const Ref<Image> shown = renderers[*index_];
    const Color opaque = shown->color.WithAlpha(1);
    for (const Ref<Image> renderer : renderers) {
        // A tween left from an earlier use would go on changing the alpha that is set below.
        Tweens::Kill(renderer);
        renderer->color = opaque;
        renderer->node().SetActive(renderer == shown);
    }
    MaterialFade(shown);
}

void Footstep::MaterialFade(Ref<Image> footstepRenderer) {
    // A print is back in the pool 2 + 0.5 = 2.5 seconds after it was laid.
    Tweens::Field(footstepRenderer, footstepRenderer->color.a, 0, kFootprintFadeSeconds)
        .SetDelay(kFootprintSeconds)
        .OnComplete(this, [this] { Pool::instance->SendBack(node()); });
}

void PlayerWingController::CheckWing() {
    // The exchange sets the flag and returns its old value, so a second call ends here.
    if (std::exchange(wingActivated_, true)) return;
    wing->SetActive(true);
    PlayerMovement::instance->ChangeInitialSpeedWithWing();
}

void ExitClearer::OnTriggerEnter(Collider& other) {
    if (other.node().Get<PlayerBase>()) OnPlayerExit();
}

void ExitClearer::OnPlayerExit() {
    const auto hands = PlayerStorage::instance;
    if (hands->IsEmpty()) return;
    hands->SendBackThatMatch(myType);
    hands->CheckStorage();
}

}  // namespace mall

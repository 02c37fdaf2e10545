/*
 * Animates nodes by scale, transparency and blend shapes. Where a resting scale is remembered, the
 * tweens aim at it or start from it, so an animation cut off halfway does not change the node's
 * size for good. The task bar is driven by calls instead of by being enabled: it leaves its parent
 * when its task appears, and a completed shrink leads to the step that puts it back.
 */
#include "ui/effects/flourishes.h"

#include "core/helpers/component_extensions.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/image.h"
#include "ui/effects/material_effects.h"

namespace mall {

namespace {

constexpr float kBarLingerSeconds = 0.5f;

}  // namespace

void DoScale::OnEnable() {
    node().SetLocalScale(initialScale_);
    const Sequence cycle = Tweens::MakeSequence(node());
    cycle.Append(Tweens::Scale(node(), scaleTarget, duration).SetEase(easeType));
    if (returnToInitial) cycle.Append(Tweens::Scale(node(), initialScale_, duration).SetEase(easeType));
    if (loopDelay > 0) cycle.AppendInterval(loopDelay);
    scaleTween_ = cycle.SetLoops(loopCount, loopType);
}

void ScaleUpOnEnable::OnEnable() {
    scaleTween_ = Tweens::Scale(node().SetLocalScale(0), 1, scaleTime).SetEase(Ease::OutBounce, overShoot);
}

void ScaleUpOnEnable::OnDisable() {
    scaleTween_.Kill();
    node().SetLocalScale(1);
}

void BreathScaleMultiplied::OnEnable() {
    Invoke("OnEnableDelayed", delay, [this] { Breathe(); });
}

void BreathScaleMultiplied::Breathe() {
    // Read only now, after the delay, so that an entrance playing meanwhile can settle first. With
    // a speed of 1.25, each half of the breath takes 0.8 seconds.
    cachedScale_ = node().LocalScale();
    Tweens::Scale(node(), cachedScale_ * scale, 1 / speed).SetLoops(kLoopForever, LoopType::Yoyo);
}

void BreathScaleMultiplied::OnDisable() {
    CancelInvoke();
    Tweens::Kill(node());
    // Zero means that Breathe has not run yet, so there is no scale to give back.
    if (cachedScale_ != Vec3(0)) node().SetLocalScale(cachedScale_);
}

void DelayedBreathScaleMultipliedEnabler::OnEnable() {
    Invoke("OnEnableDelayed", delay, [this] { node().Parent()->Get<BreathScaleMultiplied>()->SetEnabled(true); });
}

void Entrance::Announce(const Tween& tween) {
    tween.SetEase(ease).OnStart(this, [this] { OnTweenStart.Raise(); }).OnComplete(this, [this] {
        OnTweenComplete.Raise();
    });
}

void AnimativeElement::OnEnable() {
    // Taken once, before the node is first shrunk to zero; on a later enable the node may have
    // been left at some size halfway.
    if (locScaleCache == Vec3(0)) locScaleCache = node().LocalScale();
    Tweens::Kill(node().SetLocalScale(0));
    // Multiplying by the game speed keeps the real duration the same: at double speed 0.4 becomes
    // 0.8 game seconds, which again last 0.4 real ones.
    Announce(Tweens::Scale(node(), locScaleCache, time * Time::Scale()).SetDelay(delay));
}

void AlphaAnimativeElement::OnEnable() {
    image->color.a = alphaStart;
    Tweens::Kill(image);
    Announce(Tweens::Field(image, image->color.a, alphaEnd, time));
}

void PressScaleFeedback::OnCreate() {
    if (!target) target = node();
    baseScale_ = target->LocalScale();
}

void PressScaleFeedback::OnPointerDown(const PointerEvent& event) {
    if (!target) return;
    isPressed_ = true;
    tween_.Kill();
    tween_ = Tweens::Scale(target, baseScale_ * pressedScale, pressDuration).SetEase(pressEase);
}

void PressScaleFeedback::ReleaseToBase() {
    // A finger that slides off and then lifts can bring both an exit and a release; only the first
    // finds the flag set, so the spring is not restarted.
    if (!std::exchange(isPressed_, false) || !target) return;
    tween_.Kill();
    tween_ = Tweens::Scale(target, baseScale_, releaseDuration).SetEase(releaseEase, releaseOvershoot);
}

void PressScaleFeedback::OnDisable() {
    isPressed_ = false;
    tween_.Kill();
    if (target) target->SetLocalScale(baseScale_);
}

void StarAnimation::OnEnable() {
    node().SetLocalScale(0);
    StartRoutine(StarAnimationCO());
}

Routine StarAnimation::StarAnimationCO() {
    // Drawn anew for each half, so stars that start together fall out of step.
    const auto aWhile = [] { return Random::Range(1.0f, 1.5f); };
    while (true) {
        co_await Tweens::Scale(node(), 1, aWhile()).SetEase(Ease::InOutBounce);
        co_await Tweens::Scale(node(), 0, aWhile()).SetEase(Ease::Linear);
    }
}

void StarAnimation::OnDisable() {
    StopAllRoutines();
    Tweens::Kill(node());
}

void BlendshapeOpener::OnValidate() {
    if (!renderer) renderer = node().Get<MeshRenderer>();
    Require(renderer, "has no mesh to open");
}

void BlendshapeOpener::OnEnable() { TweenEveryShape(MeshRenderer::kFullWeight, delay); }

void BlendshapeOpener::TweenEveryShape(float weight, float wait) const {
    for (int shape = 0; shape < renderer->BlendShapeCount(); ++shape) {
        TweenExtensions::DOBlendShape(renderer, shape, weight, duration).SetDelay(wait);
    }
}

void BlendshapePlayer::OnEnable() {
    if (onEnable) BlendshapeOpener::OnEnable();
}

void TaskFillPolish::OnValidate() {
    Require(transformToAnimate && completeParticleSystem, "lacks its bar or its burst");
    // Only x is kept, because the grow tween takes a single number; the bar needs the same scale
    // on every axis.
    iniScaleTransformToAnimate_ = transformToAnimate->LocalScale().x;
    parent_ = node().Parent();
}

void TaskFillPolish::OnCreate() {
    // A bar that TaskAppear has already put on a task must not be hidden again by its creation.
    if (needsDisable && !isOnTask) node().SetActive(false);
}

void TaskFillPolish::TaskAppear() {
    isOnTask = true;
    if (needsDisable) node().SetActive(true);
    node().SetParent(nullptr);
    if (reception) return;

    scaleTween_.Kill();
    scaleTween_ = Tweens::Scale(transformToAnimate->SetLocalScale(0), iniScaleTransformToAnimate_, growDuration)
                      .SetEase(Ease::OutBack, growOvershoot);
}

void TaskFillPolish::TaskComplete() {
    completeParticleSystem->Play();
    scaleTween_.Kill();
    // In this mode the shrink and OnComplete are skipped, so the node stays detached until
    // ReturnToParent.
    if (reception) return;

    const auto linger = [this] {
        // Counted in real time from the end of the shrink, so the node stays active for half a
        // second after the bar is gone, at any game speed.
        Tweens::DelayedCall(this, kBarLingerSeconds, [this] { OnComplete(); }).SetUnscaled();
    };
    scaleTween_ = Tweens::Scale(transformToAnimate, 0, shrinkDuration)
                      .SetEase(Ease::InBack, shrinkOvershoot)
                      .OnComplete(this, linger);
}

void TaskFillPolish::OnComplete() {
    if (needsDisable) node().SetActive(false);
    node().SetParent(parent_);
    if (fillImage) SpriteFillExtensions::SetFillAmount(*fillImage, 0);
    isOnTask = false;
}

void TaskFillPolish::ReturnToParent() {
    if (!parent_) return;
    scaleTween_.Kill();
    node().SetParent(parent_);
}

}  // namespace mall

/*
 * Reads and writes engine components on behalf of game code, and builds tweens that drive one
 * value of a component each. The plain helpers act at once and keep nothing. The tween builders
 * hand the engine a target, an end value and often a getter and a setter; these capture references
 * by value, so they still work after the builder has returned. Several builders also read or
 * change the component during the call itself, so its state at that moment matters.
 */
#include "core/helpers/component_extensions.h"

#include "core/helpers/transform_extensions.h"
#include "core/kinds/layers.h"
#include "engine/animation/animator.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/trail_renderer.h"
#include "engine/physics/collider.h"
#include "engine/random.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_view.h"

namespace mall {

namespace {

// The setter keeps the pointer, not a copy of the text, so the name must outlive the tween, as a
// string literal does.
Tween TweenProperty(Ref<Renderer> renderer, const char* name, float to, float duration) {
    return Tweens::Property(
        renderer, [=] { return renderer->properties.GetFloat(name); },
        [=](float value) { renderer->properties.Set(name, value); }, to, duration);
}

}  // namespace

bool ColliderExtensions::IsPlayerCollider(Ref<Collider> collider) {
    return collider && collider->node().layer == kPlayerLayer;
}

// The offset is drawn in the box's own space, so the node's rotation and scale shape the result
// too. A size of 4 gives offsets from -2 to 2 around the centre.
Vec3 ColliderExtensions::GetRandomPointInsideCollider(const BoxCollider& box) {
    const auto within = [](float size) { return Random::Range(-size / 2, size / 2); };
    const Vec3 offset{within(box.Size().x), within(box.Size().y), within(box.Size().z)};
    return box.node().TransformPoint(box.Center() + offset);
}

void ColliderExtensions::CopyComponentInto(const BoxCollider& source, BoxCollider& destination) {
    destination.isTrigger = source.isTrigger;
    destination.SetCenter(source.Center());
    destination.SetSize(source.Size());
}

bool RenderExtensions::IsPositionInsideCamera(Vec3 position, Ref<Camera> camera) {
    const Vec3 point = (camera ? camera : Camera::Main())->WorldToViewportPoint(position);
    // The view spans 0 to 1 on both axes, borders excluded. A point behind the camera can land in
    // that range too, hence the test on z.
    return point.x > 0 && point.x < 1 && point.y > 0 && point.y < 1 && point.z > 0;
}

TrailRenderer& RenderExtensions::CopyTrailRenderer(const TrailRenderer& source, Node& destination) {
    TrailRenderer& copy = destination.Add<TrailRenderer>(source.style);
    copy.sharedMaterials = source.sharedMaterials;
    return copy;
}

void AnimatorExtensions::PlayCurrentState(Animator& animator, int layer, float normalizedTime) {
    animator.Play(animator.CurrentState(layer).name, layer, normalizedTime);
}

Tween TweenExtensions::DOBlendShape(Ref<MeshRenderer> mesh, int index, float target, float duration) {
    return DOBlendShape(mesh, index, mesh->GetBlendShapeWeight(index), target, duration);
}

Tween TweenExtensions::DOBlendShape(Ref<MeshRenderer> mesh, int index, float from, float target, float duration) {
    // Applied during the call, so the shape already shows this weight before the tween's first
    // step.
    mesh->SetBlendShapeWeight(index, from);
    return Tweens::Float(mesh, from, target, duration, [=](float weight) { mesh->SetBlendShapeWeight(index, weight); });
}

Tween TweenExtensions::DOLayerWeight(Ref<Animator> animator, int layerIndex, float targetWeight, float duration) {
    return Tweens::Property(
        animator, [=] { return animator->GetLayerWeight(layerIndex); },
        [=](float weight) { animator->SetLayerWeight(layerIndex, weight); }, targetWeight, duration);
}

Tween TweenExtensions::DOHeartBeat(Ref<Node> node, Vec3 maxScale, float scaleUpTiming, float scaleDownTiming) {
    // Read once, so every beat returns to the same scale. With rest 1 and maximum 1.2, a beat runs
    // 1.2, 1.1, 1.2, 1.
    const Vec3 rest = node->LocalScale();
    return Tweens::MakeSequence(node)
        .Append(Tweens::Scale(node, maxScale, scaleUpTiming))
        .Append(Tweens::Scale(node, (maxScale + rest) / 2.0f, scaleDownTiming / 2))
        .Append(Tweens::Scale(node, maxScale, scaleUpTiming))
        .Append(Tweens::Scale(node, rest, scaleDownTiming))
        .SetLoops(kLoopForever);
}

// The present scale becomes the end value, so the node must be at full size when this is called.
// OutBack overshoots that size briefly before settling.
Tween TweenExtensions::PopAnimation(Ref<Node> node, float duration) {
    return Tweens::Scale(node, node->LocalScale(), duration).From(Vec3(0)).SetEase(Ease::OutBack);
}

Tween TweenExtensions::DOFillAmount(Ref<Renderer> sprite, float fillAmount, float duration) {
    // The property runs against the fill: 0 gives 360, 0.25 gives 270 and 1 gives 0.
    return TweenProperty(sprite, "_Arc2", 360 - 360 * Clamp01(fillAmount), duration);
}

Tween TweenExtensions::DOVerticalFillAmount(Ref<Renderer> sprite, float fillAmount, float duration) {
    return TweenProperty(sprite, "_FillPercentage", Clamp01(fillAmount), duration);
}

Tween TweenExtensions::DOFillAmount(Ref<Image> image, float fillAmount, float duration) {
    return Tweens::Field(image, image->fillAmount, Clamp01(fillAmount), duration);
}

Tween TweenExtensions::DOScrollToVertical(Ref<ScrollView> view, Ref<RectTransform> target, float duration,
                                          float offset) {
    // The target's position is read below, during this call, so the layout has to be up to date
    // first.
    Layout::Rebuild(view->node());
    const Ref<RectTransform> content = view->content;
    const auto getHeight = [=] { return content->AnchoredPosition().y; };
    const auto setHeight = [=](float height) { TransformExtensions::SetAnchoredPos(*content, Axis::Y, height); };
    // The content moves opposite to the target's place in it: a target at -300 with an offset of
    // 50 scrolls the content to 350.
    return Tweens::Property(view, getHeight, setHeight, offset - target->AnchoredPosition().y, duration)
        .SetEase(Ease::InOutQuint);
}

}  // namespace mall

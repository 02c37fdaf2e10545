// Ready-made tweens, and small questions to colliders, renderers and animators.
#pragma once

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace mall {

class Animator;
class BoxCollider;
class Camera;
class Collider;
class Image;
class MeshRenderer;
class RectTransform;
class Renderer;
class ScrollView;
class TrailRenderer;

struct ColliderExtensions {
    static bool IsPlayerCollider(Ref<Collider> collider);
    // In the world.
    static Vec3 GetRandomPointInsideCollider(const BoxCollider& box);
    static void CopyComponentInto(const BoxCollider& source, BoxCollider& destination);
};

struct RenderExtensions {
    // Of the main camera, unless another is given.
    static bool IsPositionInsideCamera(Vec3 position, Ref<Camera> camera = {});
    static TrailRenderer& CopyTrailRenderer(const TrailRenderer& source, Node& destination);
};

struct AnimatorExtensions {
    static void PlayCurrentState(Animator& animator, int layer, float normalizedTime);
};

// The first argument is the tween's target.
struct TweenExtensions {
    // Starts from the weight that the shape has now, not at the first step.
    static Tween DOBlendShape(Ref<MeshRenderer> mesh, int index, float target, float duration);
    static Tween DOBlendShape(Ref<MeshRenderer> mesh, int index, float from, float target, float duration);
    static Tween DOLayerWeight(Ref<Animator> animator, int layerIndex, float targetWeight, float duration);

    // A double beat, for ever.
    static Tween DOHeartBeat(Ref<Node> node, Vec3 maxScale, float scaleUpTiming, float scaleDownTiming);
    // Grows from nothing to the scale it has now.
    static Tween PopAnimation(Ref<Node> node, float duration);

    // A sprite in the world fills like a clock, or from the bottom up.
    static Tween DOFillAmount(Ref<Renderer> sprite, float fillAmount, float duration);
    static Tween DOVerticalFillAmount(Ref<Renderer> sprite, float fillAmount, float duration);
    static Tween DOFillAmount(Ref<Image> image, float fillAmount, float duration);

    // Scrolls until the target, a child of the content, is at the height `offset`.
    static Tween DOScrollToVertical(Ref<ScrollView> view, Ref<RectTransform> target, float duration, float offset);
};

}  // namespace mall

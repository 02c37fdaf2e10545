// Pops, pulses and twinkles to drop on a node. Each starts when it is enabled.
#pragma once

#include "engine/event.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/widgets/pointer_events.h"

namespace mall {

class Image;
class MeshRenderer;
class ParticleSystem;
class Renderer;

// To a scale, and perhaps back and a pause, over and over.
class DoScale final : public Component {
public:
    Vec3 scaleTarget{1};
    float duration = 1;
    float loopDelay = 0;
    bool returnToInitial = false;
    int loopCount = kLoopForever;
    LoopType loopType = LoopType::Restart;
    Ease easeType = Ease::Linear;

    void OnCreate() override { initialScale_ = node().LocalScale(); }
    void OnEnable() override;
    void OnDisable() override { scaleTween_.Kill(); }

private:
    Tween scaleTween_;
    Vec3 initialScale_;
};

// Bounces from nothing to a scale of one.
class ScaleUpOnEnable final : public Component {
public:
    float overShoot = 2.5f;
    float scaleTime = 0.25f;

    void OnEnable() override;
    void OnDisable() override;

private:
    Tween scaleTween_;
};

// Swells and shrinks about whatever scale the node has after the delay.
class BreathScaleMultiplied final : public Component {
public:
    float scale = 1.1f;
    float speed = 1.25f;  // swells or shrinks a second
    float delay = 0;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Breathe();

    Vec3 cachedScale_{0};
};

// Sets its parent breathing.
class DelayedBreathScaleMultipliedEnabler final : public Component {
public:
    float delay = 0.5f;

    void OnEnable() override;
};

// The base of the two entrances.
class Entrance : public Component {
public:
    float time = 0.4f;
    Ease ease = Ease::OutBack;
    Event<> OnTweenStart, OnTweenComplete;

protected:
    void Announce(const Tween& tween);
};

// Pops in to the scale that it was first seen with; at once while the game is stopped.
class AnimativeElement final : public Entrance {
public:
    Vec3 locScaleCache{0};
    float delay = 0;

    void OnEnable() override;
};

class AlphaAnimativeElement final : public Entrance {
public:
    Ref<Image> image;
    float alphaStart = 0;
    float alphaEnd = 1;

    void OnEnable() override;
};

// Squashes under a finger and springs back.
class PressScaleFeedback final : public Component, public PressHandler {
public:
    float pressedScale = 0.8f;
    float pressDuration = 0.08f;
    Ease pressEase = Ease::OutQuad;
    float releaseDuration = 0.4f;
    Ease releaseEase = Ease::OutBack;
    float releaseOvershoot = kDefaultOvershoot;
    Ref<Node> target;  // its own node, unless set

    void OnCreate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override { ReleaseToBase(); }
    void OnPointerExit(const PointerEvent& event) override { ReleaseToBase(); }

private:
    void ReleaseToBase();

    Tween tween_;
    Vec3 baseScale_;
    bool isPressed_ = false;
};

class StarAnimation final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine StarAnimationCO();
};

// Opens every blend shape of a mesh: lids and doors.
class BlendshapeOpener : public Component {
public:
    Ref<MeshRenderer> renderer;  // the one beside it, unless set
    float duration = 0.5f;
    float delay = 0.5f;

    void OnValidate() override;
    void OnEnable() override;

protected:
    void TweenEveryShape(float weight, float wait) const;
};

// The same, and to any weight on request.
class BlendshapePlayer final : public BlendshapeOpener {
public:
    bool onEnable = true;

    void PlayBlendshape(int value) const { TweenEveryShape(static_cast<float>(value), 0); }

    void OnEnable() override;
};

// A task's bar, which pops up when the task is ready and shrinks away when it is done. In between it hangs at the top
// of the scene, so that it stays put while the task moves.
class TaskFillPolish final : public Component {
public:
    Ref<Renderer> fillImage;  // optional
    Ref<Node> transformToAnimate;
    Ref<ParticleSystem> completeParticleSystem;
    float growDuration = 0.15f;
    float shrinkDuration = 0.2f;
    float growOvershoot = 2.5f;
    float shrinkOvershoot = 2;
    bool needsDisable = false;  // inactive between tasks
    bool reception = false;     // neither grows nor shrinks
    bool isOnTask = false;

    void TaskAppear();
    void TaskComplete();
    void ReturnToParent();

    void OnValidate() override;
    void OnCreate() override;

private:
    void OnComplete();

    Tween scaleTween_;
    float iniScaleTransformToAnimate_ = 1;
    Ref<Node> parent_;
};

}  // namespace mall

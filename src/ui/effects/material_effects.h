// Swapping, scrolling, fading and filling what renderers show.
#pragma once

#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace mall {

// The base of those that work on one renderer: the one beside them, unless another is set.
class RendererEditor : public Component {
public:
    Ref<Renderer> renderer;

    void OnValidate() override;
};

// Slides a texture along, each loop going on from where the last ended. Disabling it puts the texture back.
class EasyMaterialOffsetter final : public RendererEditor {
public:
    Vec2 offsetDirection{0};
    float speed = 1;  // texture widths a second
    int loopAmount = kLoopForever;
    Ease ease = Ease::Linear;
    int materialIndex = 0;
    bool playOnEnable = false;

    void Offset();
    void StopOffset();

    void OnCreate() override { previousOffset_ = TextureOffset(); }
    void OnEnable() override;
    void OnDisable() override { StopOffset(); }

private:
    Vec2& TextureOffset() const { return renderer->InstanceMaterial(materialIndex).offset; }

    Vec2 previousOffset_{0};
};

class Sea final : public RendererEditor {
public:
    float waveSpeed = 0.0003f;  // texture widths a frame

    void Update() override;

private:
    float offsetX_ = 0;
};

class MatSetter final : public RendererEditor {
public:
    std::vector<MaterialPtr> sharedMats;

    void OnEnable() override;
};

class SharedMaterialSetter final : public RendererEditor {
public:
    // A renderer with a single material keeps it.
    void SetSharedMaterial1(MaterialPtr material);
};

// Both act at once.
class TransparentTweener final : public Component {
public:
    MaterialPtr mat;

    void SetAlphaTo_08f(float duration) { mat->color.a = 0.1f; }
    void SetAlphaTo_1f(float duration) { mat->color.a = 1; }
};

// Sprites in the world that fill like a clock, or from the bottom up. Amounts are clamped to 0..1.
struct SpriteFillExtensions {
    static void InitializeForFill(Renderer& sprite) { SetFillAmount(sprite, 0); }
    static void SetFillAmount(Renderer& sprite, float fillAmount);
    // Anticlockwise.
    static void SetFillAmountInverse(Renderer& sprite, float fillAmount);
    static void SetVerticalFillAmount(Renderer& sprite, float fillAmount);

    // The other two ways are among the TweenExtensions.
    static Tween DOFillAmountInverse(Ref<Renderer> sprite, float fillAmount, float duration);
    static void DOKillFillAmount(Ref<Renderer> sprite);
};

struct WorldBubbleSorting {
    static constexpr int MinOrder = 10;

    // Raises a bubble's renderers together until the lowest is at MinOrder.
    static void Lift(Ref<Node> root);
};

}  // namespace mall

/*
 * Changes what a renderer shows, either through its materials, by swapping them or moving their
 * texture offset, or through its property values, which hold the fill of a sprite. Tweens run
 * under an owner, the component or the renderer, and killing by that owner is what stops them.
 * Bubble sorting stands apart and only shifts drawing orders.
 */
#include "ui/effects/material_effects.h"

#include <algorithm>

#include "engine/tween/tweens.h"

namespace mall {

namespace {

// The degrees that are cut away.
float ArcOf(float fillAmount) { return 360 - 360 * Clamp01(fillAmount); }

}  // namespace

void RendererEditor::OnValidate() {
    if (!renderer) renderer = node().Get<Renderer>();
    Require(renderer, "has no renderer");
}

void EasyMaterialOffsetter::OnEnable() {
    if (playOnEnable) Offset();
}

// With speed-based timing the last argument is a rate, so an offsetDirection of (1, 0) at speed
// 0.5 takes 2 seconds a loop.
void EasyMaterialOffsetter::Offset() {
    Tweens::Property(
        this, [this] { return TextureOffset(); }, [this](Vec2 offset) { TextureOffset() = offset; }, offsetDirection,
        speed)
        .SetLink(renderer)
        .SetSpeedBased()
        .SetEase(ease)
        .SetLoops(loopAmount, LoopType::Incremental);
}

void EasyMaterialOffsetter::StopOffset() {
    // The tween goes first, since its next step would write over the restored offset.
    Tweens::Kill(this);
    if (renderer) TextureOffset() = previousOffset_;
}

void Sea::Update() {
    // Wrapping at 1 keeps the offset from growing without end; at 0.0003 a frame, one lap takes
    // about 3333 frames.
    offsetX_ = Repeat(offsetX_ + waveSpeed, 1);
    renderer->InstanceMaterial().offset = {offsetX_, 0};
}

void MatSetter::OnEnable() {
    renderer->sharedMaterials = sharedMats;
    renderer->SetEnabled(true);
}

void SharedMaterialSetter::SetSharedMaterial1(MaterialPtr material) {
    if (renderer->sharedMaterials.size() < 2) return;
    Tweens::Kill(renderer);
    renderer->SetSharedMaterial(std::move(material), 1);
}

// An amount of 0.25 cuts 270 degrees away.
void SpriteFillExtensions::SetFillAmount(Renderer& sprite, float fillAmount) {
    sprite.properties.Set("_Arc2", ArcOf(fillAmount));
}

void SpriteFillExtensions::SetFillAmountInverse(Renderer& sprite, float fillAmount) {
    sprite.properties.Set("_Arc1", ArcOf(fillAmount));
}

void SpriteFillExtensions::SetVerticalFillAmount(Renderer& sprite, float fillAmount) {
    sprite.properties.Set("_FillPercentage", Clamp01(fillAmount));
}

// Runs in degrees from the present _Arc1, so a fillAmount of 0.75 ends at 90. The sprite is the
// owner, which is how DOKillFillAmount finds the tween.
Tween SpriteFillExtensions::DOFillAmountInverse(Ref<Renderer> sprite, float fillAmount, float duration) {
    return Tweens::Property(
        sprite, [sprite] { return sprite->properties.GetFloat("_Arc1"); },
        [sprite](float arc) { sprite->properties.Set("_Arc1", arc); }, ArcOf(fillAmount), duration);
}

void SpriteFillExtensions::DOKillFillAmount(Ref<Renderer> sprite) { Tweens::Kill(sprite); }

void WorldBubbleSorting::Lift(Ref<Node> root) {
    if (!root) return;
    const auto renderers = root->GetAllInChildren<Renderer>(Search::IncludeInactive);
    // Starting at MinOrder keeps the shift from going below zero: orders 3 and 5 become 10 and 12,
    // while 12 and 15 stay.
    int lowest = MinOrder;
    for (const Ref<Renderer> renderer : renderers) lowest = std::min(lowest, renderer->sortingOrder);
    for (const Ref<Renderer> renderer : renderers) renderer->sortingOrder += MinOrder - lowest;
}

}  // namespace mall

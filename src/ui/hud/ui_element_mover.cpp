/*
 * Sends a burst of pooled icons from one rectangle to another and credits the whole value when the
 * burst is due to land. MoveEffect lifts the icons' holder to the front, starts a tween sequence
 * for each icon and sets a single delayed call to Land. The icons and the credit run side by side
 * on the same two durations, so a change to one timing has to reach both.
 */
#include "ui/hud/ui_element_mover.h"

#include "core/pool.h"
#include "economy/levels/progress_manager.h"
#include "economy/money/currency_manager.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/rect_transform.h"

namespace mall {
namespace {

// Caps the icons, not the reward: a value of 100 flies 15 icons and still credits 100.
constexpr int kMostIcons = 15;
constexpr float kHopReach = 250;
constexpr float kHopSeconds = 0.5f;
constexpr float kFlightSeconds = 0.5f;
constexpr float kImageScale = 1.5f;

// The -1 lets a node without a parent lose the comparison in KeepIconsInFront.
int SiblingIndexOfParent(const Node& node) { return node.Parent() ? node.Parent()->SiblingIndex() : -1; }

Tween MoveAnchored(RectTransform& icon, Vec2 to, float seconds) {
    // The lambdas hold the icon by reference, so it has to outlive the tween.
    return Tweens::Property(
        icon, [&icon] { return icon.AnchoredPosition(); }, [&icon](Vec2 at) { icon.SetAnchoredPosition(at); }, to,
        seconds);
}

// Stars go to the level's progress instead of the wallet, and a kind of icon not listed here
// credits nothing.
void Credit(PoolObjectType icon, int total) {
    const auto pay = [total](CurrencyType currency) {
        CurrencyManager::instance->ChangeCurrencyValue(currency, total);
    };
    switch (icon) {
        case PoolObjectType::MoneyUI: return pay(CurrencyType::Money);
        case PoolObjectType::GemUI: return pay(CurrencyType::Gem);
        case PoolObjectType::TokenUI: return pay(CurrencyType::Token);
        case PoolObjectType::StarUI: return ProgressManager::instance->AddProgress(ProgressType::Level, total);
        default: return;
    }
}

}  // namespace

void UIElementMover::OnValidate() {
    Require(rectTransform && uiElementMoverParent, "the mover needs its rectangle and a holder for its icons");
}

void UIElementMover::MoveEffect(Ref<RectTransform> startTransform, Ref<RectTransform> targetTransform, int value,
                                PoolObjectType poolObjectType, bool visualOnly) {
    KeepIconsInFront(startTransform->node(), targetTransform->node());
    Log::Info("++flymoney {}", value);
    if (value < 1) return;

    for (int i = 0; i < std::min(value, kMostIcons); ++i) {
        PopMoveTween(TakeIcon(poolObjectType, startTransform->AnchoredPosition()), *targetTransform);
    }
    // Pays once, 0.5 + 0.5 s after the start, however many icons fly; no icon carries an amount of
    // its own.
    Tweens::DelayedCall(this, kHopSeconds + kFlightSeconds, [=] { Land(poolObjectType, value, visualOnly); });
}

void UIElementMover::KeepIconsInFront(const Node& source, const Node& target) {
    const int own = uiElementMoverParent->SiblingIndex();
    const int frontmost = std::max(SiblingIndexOfParent(source), SiblingIndexOfParent(target));
    // With the holder at 2 and the two parents at 4 and 1, the holder goes to 5. The indices can
    // be compared only where the holder and those parents are siblings.
    if (frontmost >= own) uiElementMoverParent->SetSiblingIndex(frontmost + 1);
}

RectTransform& UIElementMover::TakeIcon(PoolObjectType poolObjectType, Vec2 position) {
    Node& icon = Pool::instance->Get(poolObjectType);
    icon.SetParent(uiElementMoverParent, Keep::LocalPose);
    icon.SetLocalPosition({}).SetLocalRotation({}).SetLocalScale(1);

    RectTransform& rect = RectTransform::Of(icon);
    rect.SetAnchoredPosition(position);
    return rect;
}

void UIElementMover::PopMoveTween(RectTransform& icon, const RectTransform& target) {
    const Vec2 hop{Random::Range(-kHopReach, kHopReach), Random::Range(-kHopReach, kHopReach)};
    // Read once, at the start, so the icons do not follow a counter that moves during the burst.
    const Vec2 counter = uiElementMoverParent->InverseTransformPoint(target.Position());
    const Ref<Node> object = icon.node();

    const Sequence flight = Tweens::MakeSequence(object)
                                .Append(MoveAnchored(icon, icon.AnchoredPosition() + hop, kHopSeconds))
                                .Append(MoveAnchored(icon, counter, kFlightSeconds).SetEase(Ease::Linear));
    if (object->ChildCount() > 0) {
        // The icon's last burst shrank this child to 0, so its scale is set afresh.
        Node& image = object->Child(0).SetLocalScale(kImageScale);
        flight.Join(Tweens::Scale(image, 0.0f, kFlightSeconds).SetEase(Ease::InExpo));
    }
    flight.OnComplete(this, [object] { Pool::instance->SendBack(object); });
}

void UIElementMover::Land(PoolObjectType poolObjectType, int total, bool visualOnly) {
    Log::Info("Final Total Given: {}{}", total, visualOnly ? " (prepaid, visual only)" : "");
    // A visual burst shows a reward that was paid beforehand; crediting it here would pay twice.
    if (!visualOnly) Credit(poolObjectType, total);
}

}  // namespace mall

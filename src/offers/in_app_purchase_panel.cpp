/*
 * Opens the shop list at its top or scrolls it to the cash offers, and announces the closing. A
 * request made while the shop is closed waits in scrollToCashOffers_ until OnEnable.
 */
#include "offers/in_app_purchase_panel.h"

#include "core/settings/sound_manager.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_view.h"
#include "kit/zav_kit.h"

namespace mall {

namespace {

constexpr float kScrollSeconds = 0.4f;

}  // namespace

void InAppPurchasePanel::OnEnable() {
    kit::ZavKit::LogShopEntered();
    scrollToCashOffers_ ? CenterGemOptionFromCashOffers() : ResetScrollToTop();
    SoundManager::instance->PlaySound(SoundTypes::Shop_Panel);
}

// A map that is being taken down has nobody left to go on.
void InAppPurchasePanel::OnDisable() {
    // Switching off this node itself clears its own active flag; when a parent goes, the flag
    // stays set and nothing is raised.
    if (!node().IsActiveSelf()) OnClose().Raise();
}

void InAppPurchasePanel::SetScrollToCashOffers(bool scroll) {
    // Only a change from false to true scrolls, so repeated requests do not restart the movement.
    const bool wasSet = std::exchange(scrollToCashOffers_, scroll);
    if (scroll && !wasSet && IsActiveAndEnabled()) CenterGemOptionFromCashOffers();
}

void InAppPurchasePanel::CenterGemOptionFromCashOffers() {
    CenterGemOption(cashOffers, kScrollSeconds);
    Invoke("ClearScrollFlag", kScrollSeconds, [this] { scrollToCashOffers_ = false; });
}

void InAppPurchasePanel::CenterGemOption(Ref<RectTransform> targetItem, float duration) const {
    Layout::Rebuild(node());
    const RectTransform& content = *scrollRect->content;
    const float viewHeight = scrollRect->rect().Size().y;
    const float travel = content.Size().y - viewHeight;
    const float centre = targetItem->node().LocalPosition().y + targetItem->LocalRect().Center().y;
    const float depth = content.LocalRect().max.y - centre;
    // Position 1 is the top. With content 2000 high, a view of 800 and a target 1000 down, 1 -
    // (1000 - 400) / 1200 gives 0.5. Content that fits has no travel and stays at 1.
    const float goal = travel > 0 ? Clamp01(1 - (depth - viewHeight / 2) / travel) : 1;

    const Vec2 from = scrollRect->NormalizedPosition();
    Tweens::Between(scrollRect, from, {from.x, goal}, duration, [view = scrollRect](Vec2 position) {
        view->SetNormalizedPosition(position);
    }).SetEase(Ease::InOutQuad);
}

void InAppPurchasePanel::ResetScrollToTop() const {
    Layout::Rebuild(node());
    scrollRect->SetNormalizedPosition({scrollRect->NormalizedPosition().x, 1});
}

}  // namespace mall

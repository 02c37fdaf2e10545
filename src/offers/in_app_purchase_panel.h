// The shop panel. Other features send the player here when gems run short, and go on when it closes.
#pragma once

#include "engine/event.h"
#include "engine/per_run.h"
#include "engine/scene/component.h"

namespace mall {

class RectTransform;
class ScrollView;

class InAppPurchasePanel final : public Component {
public:
    // Each time the shop closes.
    static Event<>& OnClose() { return *onClose_; }

    Ref<ScrollView> scrollRect;
    Ref<RectTransform> cashOffers;

    // Whether the shop is to open on its cash offers instead of at the top. An open shop scrolls there at once.
    bool scrollToCashOffers() const { return scrollToCashOffers_; }
    void SetScrollToCashOffers(bool scroll);

    void CenterGemOptionFromCashOffers();
    // The target is a child of the scrolling content.
    void CenterGemOption(Ref<RectTransform> targetItem, float duration) const;
    void ResetScrollToTop() const;

    void OnValidate() override { Require(scrollRect && cashOffers, "has no list of offers"); }
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline PerRun<Event<>> onClose_;

    bool scrollToCashOffers_ = false;
};

}  // namespace mall

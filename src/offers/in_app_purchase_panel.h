// The shop panel.
#pragma once

#include "engine/event.h"
#include "engine/per_run.h"
#include "engine/scene/component.h"

namespace mall {

class InAppPurchasePanel final : public Component {
public:
    // Each time the shop closes.
    static Event<>& OnClose() { return *onClose_; }

    // Whether the shop is to open on its cash offers instead of at the top.
    bool scrollToCashOffers() const { return scrollToCashOffers_; }
    void SetScrollToCashOffers(bool scroll) { scrollToCashOffers_ = scroll; }

    void OnDisable() override { OnClose().Raise(); }

private:
    static inline PerRun<Event<>> onClose_;

    bool scrollToCashOffers_ = false;
};

}  // namespace mall

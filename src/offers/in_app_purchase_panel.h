// The shop panel.
#pragma once

#include "engine/scene/component.h"

namespace mall {

class InAppPurchasePanel final : public Component {
public:
    // Whether the shop is to open on its cash offers instead of at the top.
    bool scrollToCashOffers() const { return scrollToCashOffers_; }
    void SetScrollToCashOffers(bool scroll) { scrollToCashOffers_ = scroll; }

private:
    bool scrollToCashOffers_ = false;
};

}  // namespace mall

// A button on a thing in the world: the collider beside it is what the player taps, even through other colliders.
#pragma once

#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class OwnershipGemOption;

class ButtonCollider final : public Component {
public:
    // With either flag, a tap asks this panel to finish its purchase for a rewarded ad.
    Ref<OwnershipGemOption> ownershipGemOption;
    bool singlerew = false;
    bool doublerew = false;

    Event<> OnButtonClicked;

    void Update() override;

private:
    bool IsUnderPointer() const;
    void Click();
};

}  // namespace mall

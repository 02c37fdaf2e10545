/*
 * Makes a scene object with a collider act as a button that can also trigger gem purchases.
 */
#include "ui/buttons/button_collider.h"

#include <algorithm>

#include "economy/ownership/premium_options.h"
#include "engine/graphics/camera.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/tween/tweens.h"
#include "engine/widgets/input.h"

namespace mall {

// Fires on the press, not on the release.
void ButtonCollider::Update() {
    if (Input::PointerWentDown() && IsUnderPointer()) Click();
}

bool ButtonCollider::IsUnderPointer() const {
    const Ray ray = Camera::Main()->ScreenPointToRay(Input::PointerPosition());
    // Looks through all hits, not just the nearest, so a collider in front does not block the
    // press, and overlapping buttons may each react.
    return std::ranges::any_of(Physics::RaycastAll(ray),
                               [this](const RaycastHit& hit) { return &hit.collider->node() == &node(); });
}

void ButtonCollider::Click() {
    Tweens::MakeSequence(node())
        .Append(Tweens::Scale(node(), 1.25f, 0.1f).SetEase(Ease::InOutBack))
        .Append(Tweens::Scale(node(), 1, 0.2f).SetEase(Ease::InOutBack));
    // The two flags are independent, and neither waits for the animation. Listeners are told after
    // the purchase calls, even with neither flag set.
    if (singlerew) ownershipGemOption->BuyRewGemSingleButton(true);
    if (doublerew) ownershipGemOption->BuyRewGemDoubleButton(true);
    OnButtonClicked.Raise();
}

}  // namespace mall

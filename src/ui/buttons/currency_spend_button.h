// The price button of a panel. It colours the price by what the player holds, and tells its panel whether a click
// can be paid for; the spending is the panel's. A click that cannot be paid for opens the shop's cash offers.
#pragma once

#include "core/kinds/economy_types.h"
#include "engine/event.h"
#include "engine/scene/component.h"

namespace mall {

class Button;
class ButtonCollider;
class Text;

class CurrencySpendButton final : public Component {
public:
    // On the screen, in the world, or both.
    Ref<Button> button;
    Ref<ButtonCollider> buttonCollider;
    int neededValue = 0;
    Ref<Text> currencyValue;
    CurrencyType currencyType = CurrencyType::Gem;
    // With whether the player can pay. Clicks within half a second of the last are dropped.
    Event<bool> OnButtonClicked;
    // As of the last check.
    bool isSpendActive = false;

    void SetButton(int value);
    // For a panel that has set `neededValue` itself.
    void CheckIsClickable();

    void OnValidate() override { Require(currencyValue, "a spend button needs a text for its price"); }
    void OnEnable() override;
    void OnDisable() override { UnsubscribeListeners(); }

private:
    bool CanPay() const;
    void SubscribeListeners();
    void UnsubscribeListeners();
    void CurrencyUpdated(CurrencyType updatedCurrencyType, int value);
    void ButtonClick();
    Job DisableClickBlock();

    bool clickBlocked_ = false;
};

}  // namespace mall

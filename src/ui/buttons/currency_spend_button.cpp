/*
 * Keeps a price label in step with the player's currency and passes clicks on with a yes or no.
 * Enabling the component checks the price, then listens for currency changes and for clicks from
 * the screen button, the world collider or both; disabling it drops those listeners. Each accepted
 * click checks the money afresh and does not rely on the last colouring.
 */
#include "ui/buttons/currency_spend_button.h"

#include "core/static_routines.h"
#include "economy/money/currency_manager.h"
#include "engine/widgets/controls.h"
#include "ui/buttons/button_collider.h"
#include "ui/hud/ui_manager.h"

namespace mall {

void CurrencySpendButton::OnEnable() {
    CheckIsClickable();
    SubscribeListeners();
}

void CurrencySpendButton::SetButton(int value) {
    neededValue = value;
    CheckIsClickable();
}

void CurrencySpendButton::CheckIsClickable() {
    const UIColorData colors = UIManager::instance ? UIManager::instance->uiColorData : UIColorData();
    isSpendActive = CanPay();
    currencyValue->color = isSpendActive ? colors.positiveWhiteTextColor : colors.negativeRedTextColor;
    currencyValue->text = std::to_string(neededValue);
}

bool CurrencySpendButton::CanPay() const {
    return CurrencyManager::instance->GetWholeValue(currencyType) >= neededValue;
}

void CurrencySpendButton::SubscribeListeners() {
    CurrencyManager::instance->OnCurrencyUpdated.Add(this, &CurrencySpendButton::CurrencyUpdated);
    if (button) button->onClick.Add(this, &CurrencySpendButton::ButtonClick);
    if (buttonCollider) buttonCollider->OnButtonClicked.Add(this, &CurrencySpendButton::ButtonClick);
}

void CurrencySpendButton::UnsubscribeListeners() {
    if (CurrencyManager::instance) CurrencyManager::instance->OnCurrencyUpdated.RemoveAll(this);
    if (button) button->onClick.RemoveAll(this);
    if (buttonCollider) buttonCollider->OnButtonClicked.RemoveAll(this);
}

void CurrencySpendButton::CurrencyUpdated(CurrencyType updatedCurrencyType, int value) {
    if (updatedCurrencyType == currencyType) CheckIsClickable();
}

void CurrencySpendButton::ButtonClick() {
    // The exchange hands back the old flag: the first click reads false and goes on, and one that
    // comes before the wait ends reads true and is dropped.
    if (std::exchange(clickBlocked_, true)) return;
    DisableClickBlock();

    // Read before the event, because a listener may spend the money at once. Holding 100 at a
    // price of 80, the player drops to 20, and a check made afterwards would open the cash offers
    // on a paid click.
    const bool canPay = CanPay();
    OnButtonClicked.Raise(canPay);
    if (!canPay && UIManager::instance) UIManager::instance->OpenCashOffers();
}

// A job, so that it finishes even if the click closes the panel.
Job CurrencySpendButton::DisableClickBlock() {
    co_await StaticRoutines::wait_05;
    clickBlocked_ = false;
}

}  // namespace mall

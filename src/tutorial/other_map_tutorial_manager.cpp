#include "tutorial/other_map_tutorial_manager.h"

#include "core/save_manager.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_base.h"
#include "economy/ownership/ownership_payment.h"
#include "engine/storage/prefs.h"

namespace mall {

bool OtherMapTutorialManager::OwnsLaterShop() const {
    return firstOwnership->OwnedProp() || secondOwnership->OwnedProp();
}

bool OtherMapTutorialManager::IsOpened() const {
    return IsTutorialAlreadyDone(Tutorial::ShopOpenTutorial) || shopOpenOwnership->OwnedProp();
}

Routine OtherMapTutorialManager::StartSequence() {
    if (IsOpened() || OwnsLaterShop()) {
        firstOwnership->node().SetActive(true);
        SetPlayerPosSoon();
    }
    co_await WaitUntilHidden(introObject);
    if (firstOwnership->OwnedProp()) firstOwnership->node().SetActive(true);
    co_await WaitUntilHidden(fakeLoading);
    CheckMustTutorials();
}

void OtherMapTutorialManager::CheckMustTutorials() {
    if (!IsOpened() && !OwnsLaterShop()) return StartFromNothing();

    // Whoever owns a later shop has what comes before it too, if only for this scene.
    for (const Ref<OwnershipBase> earlier : {shopOpenOwnership, firstOwnership}) {
        if (OwnsLaterShop() && !earlier->OwnedProp()) earlier->UnlockOwnership(false);
    }
    ShowMallOpen();
}

// The starting money is laid out anew, so whatever an earlier try made of it goes.
void OtherMapTutorialManager::StartFromNothing() {
    CurrencyManager::instance->SetCurrencyValue(CurrencyType::Money, 0);
    Prefs::DeleteKey(SaveManager::GetOwnershipPaymentKey(shopOpenOwnership->GetOwnershipID()));
    shopOpenOwnership->paymentPoint->OwnershipPaymentSpendUpdate();
    StartStep(Tutorial::ShopOpenTutorial);
}

Routine OtherMapTutorialManager::AfterShopOpen() {
    co_await StartStep(Tutorial::BurgerTutorial);
    SetMallColliders(true);
}

}  // namespace mall

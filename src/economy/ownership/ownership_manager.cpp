/*
 * Keeps the registry of the scene's ownerships, carries out purchases and runs the payment on a
 * pad. PaymentTween raises the amount due while Instalments takes it from the wallet, and
 * CheckPauseResume holds the tween whenever the player walks. SetOwnershipUnlocked completes a
 * plain purchase at once, but one with a choice waits for SetOwnershipWithOptions. Both end in
 * AnnouncePurchase, whose event makes waiting ownerships check their requirements again. The
 * manager also sizes the money bag and ties the first interstitial to the purchase of a chosen
 * ownership.
 */
#include "economy/ownership/ownership_manager.h"

#include <algorithm>
#include <cmath>

#include "core/save_manager.h"
#include "core/settings/zav_vibration.h"
#include "economy/maps/playerstats.h"
#include "economy/money/currency_manager.h"
#include "economy/money/money_manager.h"
#include "economy/ownership/ownership_payment.h"
#include "economy/ownership/payment_vfx.h"
#include "economy/ownership/premium_options.h"
#include "economy/ownership/shop_option_panel.h"
#include "engine/log.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/tween/tweens.h"
#include "kit/ads/interstitial_controller.h"
#include "kit/zav_kit.h"
#include "player/player_movement.h"
#include "services/ad_manager.h"
#include "services/event_manager.h"
#include "services/vezo_razuvu_durezi.h"
#include "ui/popups/popup_manager.h"

namespace mall {
namespace {

constexpr const char* kPaymentTweenId = "PaymentTween";
constexpr float kPaymentSecondsPerDigit = 0.8f;
constexpr float kPaymentPulseSeconds = 0.1f;

constexpr int kMoneyBagStep = 100;
constexpr int kMoneyBagRoundsUpAbove = 25;

// Rounds to hundreds, going up only when the rest is above 25, and never below 100: 325 gives 300,
// 326 gives 400 and 10 gives 100. The sum is done in double and then clamped, so that a value near
// the largest int cannot overflow when rounded up.
int RoundToMoneyBag(int value) {
    const int rest = value % kMoneyBagStep;
    const double rounded = 1.0 * value - rest + (rest > kMoneyBagRoundsUpAbove ? kMoneyBagStep : 0);
    return std::max(SaturateToInt(rounded), kMoneyBagStep);
}

// Every ownership is built with a pad; one that has lost it is shown in the log, not silently skipped.
bool HasActivePaymentPoint(const OwnershipBase& ownership) {
    if (!ownership.paymentPoint) Log::Warning("payment point null for: {}", ownership.node().name);
    return ownership.IsPaymentPointActive();
}

int CurrentStage() {
    if (Playerstats::instance) return Playerstats::instance->currentStage();
    // Without a Playerstats instance the saved stage is used, and the last opened stage if none
    // was saved.
    return Prefs::GetInt(Playerstats::kCurrentStagePref, Prefs::GetInt(SaveManager::kLastOpenedStagePref));
}

// One run of the payment tween. The tween says how much is due; this takes it, as far as there is Money.
struct Instalments {
    Ref<OwnershipPayment> point;
    float initialSpend = 0;
    float totalSpent = 0;

    void TakeWhatIsDue() {
        // Only whole units are taken; the fraction waits for a later update. With 10 paid before
        // this run, 2 taken in it and the tween at 13.7, the due is 1.
        const float due = std::floor(point->spend - initialSpend - totalSpent);
        if (due < 1) return;
        CurrencyManager& wallet = *CurrencyManager::instance;
        const float moved = std::min(due, wallet.GetSpendableValue(CurrencyType::Money));
        totalSpent += moved;
        if (moved >= 1) {
            wallet.ChangeCurrencyValue(CurrencyType::Money, -moved);
            OwnershipManager::lastPaidOwnership = point->GetBase();
        }
        // Pulls the pad back from the tween's value to what has really been paid, 13 in that case.
        // The tween computes its next value from initialSpend, so no progress is lost.
        point->SetSpend(initialSpend + totalSpent);
        point->StoreSpend();  // whatever flush takes the balance to the disk must take this along
    }
};

// The bills and the pulse that go with a payment.
void ShowPaying(Ref<OwnershipPayment> point) {
    ZavVibration::instance->StartVibration(
        point, [point] { return !point->IsPaymentOnProgress(); }, kPaymentPulseSeconds);
    if (const Ref<PaymentVFX> effect = MoneyManager::instance->GetPaymentVFX()) effect->PlayEffect(point->node());
}

void Suspend(const Tween& payment) {
    payment.Pause();
    if (const Ref<PaymentVFX> effect = MoneyManager::instance->GetPaymentVFX()) effect->StopEffect();
}

}  // namespace

void OwnershipManager::OnValidate() { Require(ownershipGemOption, "the ownership manager needs its gem option"); }

// ---- The registry

void OwnershipManager::AddOwnership(Ref<OwnershipBase> ownership) {
    // Adding the same ownership twice leaves one entry, so checks and totals do not count it
    // double.
    if (std::ranges::find(ownershipList_, ownership) == ownershipList_.end()) ownershipList_.push_back(ownership);
}

void OwnershipManager::RemoveOwnership(Ref<OwnershipBase> ownership) { std::erase(ownershipList_, ownership); }

bool OwnershipManager::IsAllOwnershipsIsChecked() const {
    // True for an empty registry as well. Otherwise it holds only after every ownership has
    // finished CheckAtStart, delays included.
    return std::ranges::all_of(ownershipList_, &OwnershipBase::IsCheckDone);
}

bool OwnershipManager::IsCheckRequirementListDone(const Ownerships& requirements) {
    // Reads the running Owned flags and not the save. An empty list passes, so an ownership that
    // requires nothing is revealed by its first check.
    return std::ranges::all_of(requirements, &OwnershipBase::Owned);
}

void OwnershipManager::CheckAllOwnerships() {
    for (const Ref<OwnershipBase> ownership : ownershipList_) ownership->CheckRequirements();
}

OwnershipManager::Ownerships OwnershipManager::Where(const std::function<bool(const OwnershipBase&)>& matches) const {
    Ownerships found;
    for (const Ref<OwnershipBase> ownership : ownershipList_) {
        if (matches(*ownership)) found.push_back(ownership);
    }
    return found;
}

OwnershipManager::Ownerships OwnershipManager::GetAllHelperOwnerships() const {
    return Where([](const OwnershipBase& each) { return each.isHelper && each.IsPaymentPointActive(); });
}

OwnershipManager::Ownerships OwnershipManager::GetOwnershipsExceptHelper() const {
    return Where([](const OwnershipBase& each) { return !each.isHelper && HasActivePaymentPoint(each); });
}

OwnershipManager::Ownerships OwnershipManager::GetLowerLevelOwnerships(const OwnershipBase& ownership) const {
    return Where([&](const OwnershipBase& each) { return each.IsLowerLevelOf(ownership); });
}

int OwnershipManager::GetTotalOwnedOwnershipExpCount() const {
    int total = 0;
    // An ownership whose option is still being chosen is counted too, as its Owned is already set.
    for (const Ref<OwnershipBase> owned : Where(&OwnershipBase::Owned)) total += owned->paymentPoint->exp;
    return total;
}

int OwnershipManager::GetMoneyBagValue(bool overwriteHighest) {
    const std::string key = fmt::format("{}highMoney", CurrentStage());
    // With overwriteHighest the stored record is the starting point and can only rise; without it
    // the record is replaced by the dearest pad now on show, or 0 if there is none. The record is
    // kept unrounded, one for each stage.
    int highest = overwriteHighest ? std::max(Prefs::GetInt(key), 0) : 0;
    for (const Ref<OwnershipBase> onShow : Where(HasActivePaymentPoint)) {
        highest = std::max(highest, SaturateToInt(onShow->GetOwnershipCost()));
    }
    Prefs::SetInt(key, highest);
    return RoundToMoneyBag(highest);
}

// ---- Buying

void OwnershipManager::SetOwnershipUnlocked(Ref<OwnershipBase> ownership) {
    // Covers repeated calls, including those made while the option panel is open.
    if (ownership->Owned) return;
    if (const auto withOptions = ownership.As<OwnershipWithOptions>(); withOptions && withOptions->HasChoice()) {
        return OfferOptions(withOptions);
    }
    ownership->OwnershipPaid(false);
    // Saved before the unlock, so that whatever listens to the purchase already finds it in the
    // save.
    SaveManager::SaveOwnership(ownership->GetOwnershipID(), 1);
    ownership->UnlockOwnership(true);
    AnnouncePurchase(*ownership, kNoOption);
}

void OwnershipManager::OfferOptions(Ref<OwnershipWithOptions> ownership) {
    // Set before the panel opens, so that a second call cannot start another purchase and a
    // pending reveal gives up. Nothing is saved until SetOwnershipWithOptions gets the choice.
    ownership->Owned = true;
    PopupManager::instance->ShowPopup(PopupType::ShopOptionPanel, Priority::Urgent);
    ownership->OnOptionsPanelOpened();
    WaitForShopOptions(ownership);
    ownership->OwnershipPaid(true);
}

Job OwnershipManager::WaitForShopOptions(Ref<OwnershipWithOptions> ownership) {
    // The panel may not exist yet right after ShowPopup, so its setup waits until there is an
    // instance.
    co_await WaitUntil([] { return ShopOptionPanel::Instance; });
    ShopOptionPanel::Instance->Setup(ownership);
}

void OwnershipManager::SetOwnershipWithOptions(Ref<OwnershipWithOptions> ownership, int selectedOptionIndex) {
    // The option is selected first, as the save below writes CurrentOptionNo. That number has to
    // be above 0, since a stored 0 reads as not bought; the event gets the index as it was passed
    // in.
    ownership->SelectOption(selectedOptionIndex, false);
    ownership->UnlockOwnership(true);
    SaveManager::SaveOwnership(ownership->GetOwnershipID(), ownership->CurrentOptionNo());
    AnnouncePurchase(*ownership, selectedOptionIndex);
}

void OwnershipManager::AnnouncePurchase(OwnershipBase& ownership, int optionIndex) {
    EventManager::instance->OwnershipUnlockEvent(ownership, optionIndex);
    // Comes last, when Owned is set and the save is written, because the subscribers' requirement
    // checks depend on it.
    OnUnlockOwnership.Raise();
}

void OwnershipManager::SpawnGemOption(Ref<OwnershipBase> ownership) { ownershipGemOption->SetPanel(ownership); }

void OwnershipManager::CloseGemOption() { ownershipGemOption->ClosePanel(); }

// ---- Paying

Tween OwnershipManager::PaymentTween(Ref<OwnershipPayment> point) {
    const float initialSpend = point->spend;
    const float remaining = point->cost - initialSpend;
    // The time grows with the number of digits and not with the price: 99 left takes 1.6 seconds
    // and 9999 takes 3.2. The added 1 keeps the logarithm at 0 when nothing is left to pay.
    const float seconds = std::log10(remaining + 1) * kPaymentSecondsPerDigit;

    const Tween tween =
        Tweens::Float(point, 0, remaining, seconds, [=](float x) { point->SetSpend(initialSpend + x); });
    tween.SetEase(Ease::InQuad).SetId(kPaymentTweenId);
    // The callback owns its Instalments and is mutable, so totalSpent carries over from one update
    // to the next.
    tween.OnUpdate(this, [this, payment = Instalments{point, initialSpend}]() mutable {
        payment.TakeWhatIsDue();
        if (CurrencyManager::instance->HasAnyCurrency(CurrencyType::Money)) return;
        // The gem option is offered only if this run took some Money before the wallet ran dry,
        // not to a player who came with none.
        if (payment.totalSpent > 0) SpawnGemOption(payment.point->GetBase());
        Tweens::KillId(kPaymentTweenId);
    });
    StartRoutine(CheckPauseResume(tween, point));
    return tween;
}

// Looks at the player once a frame, pausing the tween while they walk and resuming it when they
// stand still. It ends when the tween is finished or killed, or when the pad's payment is stopped.
Routine OwnershipManager::CheckPauseResume(Tween tween, Ref<OwnershipPayment> point) {
    while (tween.IsActive() && point->IsPaymentOnProgress()) {
        if (PlayerMovement::instance->isWalking) {
            Suspend(tween);
        } else {
            if (CurrencyManager::instance->HasAnyCurrency(CurrencyType::Money)) ShowPaying(point);
            tween.Play();
        }
        co_await NextFrame();
    }
    // However the loop ended, the payment effect must not go on playing.
    Suspend(tween);
}

// ---- The first interstitial

void OwnershipManager::SetInterOwnership() {
    if (!interTriggerOwnership && !interTriggerOwnershipDelayed) return;
    const Ref<OwnershipBase> trigger =
        AdManager::FirstInterDelayedArm ? interTriggerOwnershipDelayed : interTriggerOwnership;
    // Makes repeated calls harmless: the same trigger is never subscribed twice.
    if (trigger == subscribedInterTrigger_) return;

    if (subscribedInterTrigger_) {
        subscribedInterTrigger_->OnOwnershipBought.Remove(this, &OwnershipManager::InterOwnershipBought);
    }
    subscribedInterTrigger_ = trigger;
    // The arm in use may have no trigger set. Then the old subscription is gone, no new one is
    // made, and FirstInterTriggerPending answers false.
    if (trigger) trigger->OnOwnershipBought.Add(this, &OwnershipManager::InterOwnershipBought);

    Log::Info(Format("[FirstInter] FirstInterDelayed={0} trigger={1} owned={2} rcFrozen={3} firstInterShown={4}",
                     AdManager::FirstInterDelayedArm, trigger ? trigger->GetOwnershipID() : "none",
                     trigger && trigger->OwnedProp(), VezoRazuvuDurezi::IsSessionFrozen(),
                     Prefs::GetInt("firstInterShown")));
}

bool OwnershipManager::FirstInterTriggerPending() const {
    // Asks the save and not Owned, so a trigger bought in an earlier session is not pending, even
    // before its restore has run.
    return subscribedInterTrigger_ && !subscribedInterTrigger_->OwnedProp();
}

void OwnershipManager::InterOwnershipBought() {
    if (kit::InterstitialController* pacer = kit::ZavKit::Interstitials()) pacer->ShowFirstInterDelayed();
}

}  // namespace mall

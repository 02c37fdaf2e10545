/*
 * Runs a shop sale in which each row trades gems for money and a few rows, drawn at random, ask a
 * lower price. At each firing of the countdown the manager clears the last discounts, draws new
 * rows and stores the step to use next. A row reads its own state from its discount object, while
 * the manager keeps a list of the discounted rows' numbers; a discounted exchange updates both.
 */
#include "offers/cash_offers.h"

#include <numeric>

#include "core/helpers/value_convertor.h"
#include "economy/money/currency_manager.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/clock/clock_guard.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/storage/prefs.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "engine/text/wall_clock.h"
#include "engine/widgets/text.h"
#include "services/event_manager.h"
#include "ui/buttons/currency_spend_button.h"
#include "ui/hud/ui_manager.h"

namespace mall {

// ---- The timer

void CountdownTimer::Start() {
    const std::optional<std::int64_t> stored = ParseLong(Prefs::GetString(SaveKey));
    const std::optional<DateTime> next = stored ? DateTime::FromBinary(*stored) : std::nullopt;
    if (!next) return ResetTimer();
    nextTriggerTime_ = guardedTrigger_.Read(*next, WallClock::UtcNow(), Period());
}

void CountdownTimer::Update() {
    nextTriggerTime_ = guardedTrigger_.WhenRunOut(nextTriggerTime_, WallClock::UtcNow(), Period());
    const TimeSpan remaining = nextTriggerTime_ - WallClock::UtcNow();
    if (remaining <= TimeSpan{}) {
        Log::Info("Süre doldu, event tetiklendi.");
        OnTimerTriggered.Raise();
        // The listeners have run by now, and the next period counts from this moment, not from the
        // time that ran out. `remaining` still holds the old value, so this frame shows zero.
        ResetTimer();
    }
    if (timerText->IsActiveAndEnabled()) DisplayTime(std::max(remaining, TimeSpan{}));
}

void CountdownTimer::StoreTrigger(DateTime time) {
    Prefs::SetString(SaveKey, ToText(time.ToBinary()));
    Prefs::Flush();
}

void CountdownTimer::ResetTimer() {
    nextTriggerTime_ = WallClock::UtcNow() + Period();
    StoreTrigger(nextTriggerTime_);
}

void CountdownTimer::DisplayTime(TimeSpan remaining) const {
    // 75 minutes show as "01h 15m", and 59 minutes 30 seconds as "59m 30s".
    timerText->text = "Next Offers In: " + (remaining.Hours() > 0
                                                ? Format("{0:D2}h {1:D2}m", remaining.Hours(), remaining.Minutes())
                                                : Format("{0:D2}m {1:D2}s", remaining.Minutes(), remaining.Seconds()));
}

// ---- A row

void GemExchange::OnValidate() {
    Require(exhangeAmountTM && gemSpendButton && discountObject, "lacks a piece of its row");
}

void GemExchange::OnCreate() { gemSpendButton->OnButtonClicked.Add(this, &GemExchange::MakeExchange); }

void GemExchange::OnEnable() {
    CheckExchangeAmount();
    SetDiscounted(IsDiscounted());
}

void GemExchange::SetDiscounted(bool discounted) {
    discountObject->SetActive(discounted);
    gemSpendButton->SetButton(discounted ? discountedPrice : price);
    Debug(discounted ? "Discount applied" : "No discount");
}

void GemExchange::CheckExchangeAmount() {
    const auto bag = static_cast<float>(OwnershipManager::instance->GetMoneyBagValue(true));
    // Rounds up to a whole hundred: a multiplier of 1.5 and a bag of 1,234 make 1,851, which pays
    // 1,900.
    exchangeAmount_ = SaturateToInt(std::ceil(multiplier * bag / 100) * 100);
    Prefs::SetInt("CashOffer" + ToText(node().SiblingIndex()), exchangeAmount_);
    exhangeAmountTM->text = ValueConvertor::FormatNumber(exchangeAmount_);
    Debug("Pays " + ToText(exchangeAmount_));
}

void GemExchange::MakeExchange(bool canPay) {
    if (!canPay) return Debug("Exchange cancelled");

    // The gems go first, so that the one flush of the credit stores both sides.
    CurrencyManager::instance->ChangeCurrencyValue(spendCurrency, static_cast<float>(-gemSpendButton->neededValue));
    UIManager::GivePrepaid(CurrencyType::Money, exchangeAmount_);
    Debug("Money given");

    const int row = node().SiblingIndex();
    // Sent before the discount is taken off, so that it tells which price was paid. The name
    // counts rows from 1: the row at place 2 sends "cashOffer_3".
    EventManager::instance->CashOfferEvent("cashOffer_" + ToText(row + 1), IsDiscounted() ? "true" : "false");
    if (!IsDiscounted()) return;
    CashOfferManager::Instance->RemoveDiscount(row);
    DisableDiscount();
}

void GemExchange::Debug(std::string_view line) const {
    if (enableDebugLogs) Log::Info("[GemExchange] {}", line);
}

// ---- The sale

// The stored discounts need no restoring: the step that follows would take them off again.
void CashOfferManager::Start() {
    const int stored = Prefs::GetInt(DiscountStepKey);
    // A stored step beyond the sequence, as after the sequence is shortened, starts again at 0.
    currentDiscountStep_ = stored >= 0 && stored < std::ssize(discountSequence) ? stored : 0;
    timer->OnTimerTriggered.Add(this, &CashOfferManager::SelectFakeDiscount);
    SelectFakeDiscount();
}

void CashOfferManager::SelectFakeDiscount() {
    // The list is emptied while its old rows are walked, so the draw below starts from none. A row
    // taken off here can be drawn again at once.
    for (const int row : std::exchange(appliedDiscounts_, {})) {
        cashOffers[row]->DisableDiscount();
        cashOffers[row]->CheckExchangeAmount();
    }

    std::vector<int> candidates(cashOffers.size());
    std::iota(candidates.begin(), candidates.end(), 0);
    // Draws without repeats, as a picked row leaves the candidates. A step of 2 with a single row
    // discounts that one and stops.
    while (std::ssize(appliedDiscounts_) < discountSequence[currentDiscountStep_] && !candidates.empty()) {
        const auto pick = candidates.begin() + Random::Range(0, static_cast<int>(candidates.size()));
        cashOffers[appliedDiscounts_.emplace_back(*pick)]->ApplyDiscount();
        candidates.erase(pick);
    }
    // The step stored is the next one: after step 0 it is 1, and after the last it is 0 again.
    currentDiscountStep_ = (currentDiscountStep_ + 1) % static_cast<int>(discountSequence.size());
    SaveDiscounts();
    SaveDiscountStep();
}

void CashOfferManager::RemoveDiscount(int index) {
    std::erase(appliedDiscounts_, index);
    SaveDiscounts();
}

void CashOfferManager::SaveDiscounts() const {
    Prefs::SetString(DiscountsKey, Join(",", appliedDiscounts_));
    Prefs::Flush();
}

void CashOfferManager::SaveDiscountStep() const {
    Prefs::SetInt(DiscountStepKey, currentDiscountStep_);
    Prefs::Flush();
}

}  // namespace mall

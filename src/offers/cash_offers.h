// The shop's rows that trade gems for money, and the sale that moves from row to row.
#pragma once

#include <string_view>
#include <vector>

#include "core/kinds/economy_types.h"
#include "engine/clock/clock_guard.h"
#include "engine/event.h"
#include "engine/scene/node.h"
#include "engine/text/date_time.h"

namespace mall {

class CurrencySpendButton;
class Text;

// Fires every so many hours of the wall clock. After any absence it fires once, and counts on from then; so it does
// when the stored time lies more than a period and a day ahead.
class CountdownTimer final : public Component {
public:
    static constexpr std::string_view SaveKey = "NextTriggerTime";

    float durationInHours = 1;
    Ref<Text> timerText;
    Event<> OnTimerTriggered;

    void ResetTimer();

    void Start() override;
    void Update() override;

private:
    TimeSpan Period() const { return TimeSpan::FromHours(durationInHours); }
    void DisplayTime(TimeSpan remaining) const;

    DateTime nextTriggerTime_;
    GuardedTime guardedTrigger_{SaveKey, GuardedPays::EachPeriod, StoreTrigger};
    static void StoreTrigger(DateTime time);
};

// One row. It is known by its place among its siblings.
class GemExchange final : public Component {
public:
    int price = 0;
    int discountedPrice = 0;
    float multiplier = 1;  // money bags
    CurrencyType spendCurrency = CurrencyType::Gem;

    Ref<Text> exhangeAmountTM;
    Ref<CurrencySpendButton> gemSpendButton;
    Ref<Node> discountObject;  // active exactly while the row is discounted
    bool enableDebugLogs = false;

    void ApplyDiscount() { SetDiscounted(true); }
    void DisableDiscount() { SetDiscounted(false); }
    // What it pays on this map now, in whole hundreds.
    void CheckExchangeAmount();

    void OnValidate() override;
    void OnCreate() override;
    void OnEnable() override;

private:
    bool IsDiscounted() const { return discountObject->IsActiveSelf(); }
    void SetDiscounted(bool discounted);
    void MakeExchange(bool canPay);
    void Debug(std::string_view line) const;

    int exchangeAmount_ = 0;
};

// Every start of a map, and every round of the timer, moves the sale on by a step.
class CashOfferManager final : public Component {
public:
    static constexpr std::string_view DiscountsKey = "savedDiscounts";
    static constexpr std::string_view DiscountStepKey = "discountStep";

    static inline Ref<CashOfferManager> Instance;

    Ref<CountdownTimer> timer;
    std::vector<Ref<GemExchange>> cashOffers;  // in sibling order
    // How many rows are discounted at each step.
    std::vector<int> discountSequence{1, 0, 2};

    void SelectFakeDiscount();
    // For a row whose discount has been used.
    void RemoveDiscount(int index);

    void OnCreate() override { Instance = this; }
    void Start() override;

private:
    void SaveDiscounts() const;
    void SaveDiscountStep() const;

    std::vector<int> appliedDiscounts_;
    int currentDiscountStep_ = 0;
};

}  // namespace mall

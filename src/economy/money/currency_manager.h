// The player's balances: whole, never negative, and written to the save at every change. A balance goes as high as
// the save can hold it, 2,147,483,647, and stops there; every whole number up to that is kept exactly.
//
// The manager outlasts its scene, and the one enabled last is the instance. It reads Money once, for the map that is
// current then, so every change of map needs a fresh one: the loading scene makes it.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "core/kinds/economy_types.h"
#include "engine/event.h"
#include "engine/scene/component.h"
#include "engine/text/numbers.h"
#include "engine/widgets/picture.h"

namespace mall {

struct CurrencyData {
    CurrencyType currencyType = CurrencyType::Empty;
    Picture currencySprite;
    // The pooled object that stands for it in the world.
    std::string poolName;
};

class CurrencyManager final : public Component {
public:
    struct InGameCurrency {
        CurrencyType currencyType = CurrencyType::Empty;
        // A float would lose units above 16,777,216.
        double value = 0;
        // The map that was current when it was read. Only Money cares.
        int mapIndex = 0;
    };

    static inline Ref<CurrencyManager> instance;
    static Ref<CurrencyManager> Instance() { return instance; }

    // Read when the manager is enabled; any other currency is read at its first use.
    std::vector<CurrencyData> currencyList;
    // With the new balance.
    Event<CurrencyType, int> OnCurrencyUpdated;

    double GetCurrencyValue(CurrencyType type);
    int GetWholeValue(CurrencyType type) { return SaturateToInt(GetCurrencyValue(type)); }
    // The balance as a price is counted, in whole units and never above the balance, for a payment to take.
    float GetSpendableValue(CurrencyType type);
    bool HasCurrencyValue(CurrencyType type, int value);
    bool HasAnyCurrency(CurrencyType type) { return GetCurrencyValue(type) > 0; }

    // Negative to spend. A fraction is rounded in the player's favour.
    void ChangeCurrencyValue(CurrencyType type, double value, bool countTowardQuest = true);
    void AddMoney(int value) { ChangeCurrencyValue(CurrencyType::Money, value); }
    // After a delay of game time, or as soon as the game is paused or quits.
    void ChangeCurrencyValueDelayed(float delay, CurrencyType type, double value);
    void SetCurrencyValue(CurrencyType type, double value);

    // Announces every balance again.
    void UpdateAllCurrencies();

    // Empty for a currency that is not in the list.
    std::string GetCurrencyPoolModelName(CurrencyType type) const;
    std::string GetCurrencyPoolUIName(CurrencyType type) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    struct DelayedChange {
        CurrencyType type;
        double value;
    };

    // Makes every delayed change now. True if there was one.
    bool SettleDelayedChanges();
    void SetAllCurrencies();
    InGameCurrency& GetOrCreateCurrency(CurrencyType type);
    void SaveAndAnnounce(const InGameCurrency& currency);
    Routine ChangeAfter(float delay, DelayedChange change);

    // Lists, because a handler of the event may add to them while an entry is in use.
    std::list<InGameCurrency> inGameCurrencylist_;
    std::list<DelayedChange> delayedChanges_;
};

}  // namespace mall

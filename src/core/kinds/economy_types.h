// What the player holds and earns. The names are part of saved keys and of the data tables.
#pragma once

namespace mall {

enum class CurrencyType {
    Empty,  // never stored or changed
    Money,  // one balance for each map
    Gem,
    Token,  // pays for abilities
    ZbdReward,
};

enum class ProgressType { Level };

enum class AbilityType { Income, Capacity, MovementSpeed, CashRadius, TaskRadius, TaskSpeed };

enum class BoosterType { None = -1, ShoppingCart, Hoverboard, ToyHorse };

}  // namespace mall

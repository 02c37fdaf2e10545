// The shops that sell a meal on a tray. All have one floor plan, a helper and a cleaner, two tables and a third for
// sale, and three levels. Each level is a station of its own, whose first task is the register.
#pragma once

#include "content/prefabs/shop_kind.h"

namespace mall::prefabs {

extern const ShopKind kBurgerShop;
extern const ShopKind kPizzaShop;
extern const ShopKind kChickenShop;
extern const ShopKind kFishAndChipsShop;
// Opens as Pizza, so no map has both.
extern const ShopKind kSushiShop;
extern const ShopKind kMochiShop;
extern const ShopKind kNoodleShop;
// Opens as Pizza2.
extern const ShopKind kRamenShop;

}  // namespace mall::prefabs

// The places where customers help themselves, and the work is to restock. All have one floor plan: two booths and a
// third for sale, a shelf of supplies, a helper and one upgrade.
#pragma once

#include "content/prefabs/shop_kind.h"

namespace mall::prefabs {

extern const ShopKind kToilets;
extern const ShopKind kMassageRoom;
extern const ShopKind kCashMachines;
extern const ShopKind kDrinkMachines;

}  // namespace mall::prefabs

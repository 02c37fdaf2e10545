// The cafes, 10 by 13. Each sells a helper and two upgrades; clearing the tables is always the player's job.
#pragma once

#include "content/prefabs/shop_kind.h"

namespace mall::prefabs {

extern const ShopKind kCoffeeShop, kBubbleTeaShop, kJuiceBar;

}  // namespace mall::prefabs

// The rides that take customers in fours. A map may have up to three of each, in different colours. Every one has an
// attendant to hire and one upgrade, and brings its own customers in from the entrance.
#pragma once

#include <array>

#include "content/prefabs/shop_kind.h"

namespace mall::prefabs {

extern const std::array<ShopKind, 3> kRollerCoasters;  // "coaster", "coasterB", "coasterC"
extern const std::array<ShopKind, 3> kCableCars;       // "cableCar" and so on
extern const std::array<ShopKind, 3> kAquaParks;       // "aquaPark" and so on

}  // namespace mall::prefabs

// The shops that sell from racks and shelves. All are 11 by 11, with one assistant and two upgrades.
#pragma once

#include "content/prefabs/shop_kind.h"

namespace mall::prefabs {

// Clothes, some of which are tried on in the fitting rooms
extern const ShopKind kSportShop, kCasualShop, kShoeShop, kCoatShop, kBootShop;
// Cosmetics and sleepwear
extern const ShopKind kBeautyShop, kMakeUpShop, kLingerieShop;
// Luxuries
extern const ShopKind kWatchShop, kBagShop, kSunglassesShop, kNecklaceShop;
// For the seaside
extern const ShopKind kDiveShop, kSurfShop, kHatShop, kSwimsuitShop;
// Electronics
extern const ShopKind kComputerShop, kElectronicsShop, kConsoleShop;

}  // namespace mall::prefabs

#pragma once

#include "content/prefabs/shop_kind.h"

namespace mall::prefabs {

// Two changing cabins, with a third as an extension, one attendant and one upgrade. Its customers come from the clothes
// shops, so it belongs on their storey, and a map has no more than one.
extern const ShopKind kFittingRooms;

}  // namespace mall::prefabs

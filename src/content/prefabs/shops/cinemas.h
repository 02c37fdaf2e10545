// Three cinema rooms, each with a film of its own, and the snack bar that sends its customers into them.
#pragma once

#include "content/prefabs/shop_kind.h"

namespace mall::prefabs {

// 9 by 11. Each sells a helper and two upgrades.
extern const ShopKind kCinemaRoom1, kCinemaRoom2, kCinemaRoom3;
// 9 by 10, with the same for sale. It serves nobody until a room on its storey is open.
extern const ShopKind kCinemaSnackBar;

}  // namespace mall::prefabs

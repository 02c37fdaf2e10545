#pragma once

#include "content/prefabs/shop_kind.h"

namespace mall::prefabs {

// "karts": the circuit, with the helmet counter that takes the money in front of it. It opens with two karts, and sells
// a mechanic, a helmet seller, a third kart and one upgrade.
extern const ShopKind kGoKarts;

}  // namespace mall::prefabs

// What the prefabs of the rides and the kart track share.
#pragma once

#include "content/models/rides/courses.h"
#include "content/prefabs/shop_kind.h"

namespace mall::prefabs {

// The model of a ride's grounds.
using GroundsModel = void (*)(MeshBuilder&, models::Livery);

// The grounds, with a forecourt that reaches from them to the front edge. Answers with the upgrade that repaints both.
ShopOffer AddGrounds(Node& shop, const ShopKind& kind, GroundsModel grounds, models::Livery livery, Vec3 upgradePad);

}  // namespace mall::prefabs

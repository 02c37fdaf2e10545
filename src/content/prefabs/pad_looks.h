// The icon and the label of every ownership type but Null.
#pragma once

#include "economy/ownership/payment_point_data.h"

namespace mall::prefabs {

const PaymentPointData& PadLooks();
Picture IconOf(OwnershipType type);

struct ShopKind;
Picture IconOf(const ShopKind& kind);
// For one map: the pads of the shop and of its staff take its own sign, if it has one.
void ShowSignOnPads(PaymentPointData& looks, const ShopKind& kind);

}  // namespace mall::prefabs

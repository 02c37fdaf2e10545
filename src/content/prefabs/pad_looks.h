// The icon and the label of every ownership type but Null.
#pragma once

#include "economy/ownership/payment_point_data.h"

namespace mall::prefabs {

const PaymentPointData& PadLooks();
Picture IconOf(OwnershipType type);

}  // namespace mall::prefabs

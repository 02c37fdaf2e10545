// Where the customers of a food shop eat, and what they eat off.
//
//     SupplyTableware(site.pool);
//     area.noSeatObject = AddNoSeatSign(shop, {0, 2.4f, -1});
//     AddTable(shop, {.at = {3, 0, -3}, .color = paint::kRed, .cleaner = cleaner});
#pragma once

#include "content/models/palettes.h"
#include "engine/scene/node.h"

namespace mall {

class CleanerHelper;
class Pool;

namespace prefabs {

// Its one child is the board; food goes after that, models::kTraySize.y up.
Prefab TrayPrefab(Color color);
// Gives the pool the plain Tray and the dirty dish, unless it has them.
void SupplyTableware(Pool& pool);

struct TablePlan {
    Vec3 at{0};
    Color color = paint::kRed;
    Ref<CleanerHelper> cleaner;
};
// With a chair on either side, 3 by 1.1 in all; leave 1.3 free in front. It goes anywhere below its area's node.
Node& AddTable(Node& parent, const TablePlan& plan);

// Starts hidden.
Node& AddNoSeatSign(Node& parent, Vec3 at);

}  // namespace prefabs
}  // namespace mall

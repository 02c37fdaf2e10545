// Upgrades for a shop that keeps its one station, and changes only how it looks.
//
//     built.upgrades = AddMakeovers(shop, plan, [&](Node& decor, const Makeover& look) {
//         AddModel(decor, "Wall", {0, 0, 5}, Model(Wall, look));
//         Refit(decor, counter, Model(Counter, size, look.color));
//     });
#pragma once

#include <functional>
#include <vector>

#include "content/models/shops/makeover.h"
#include "content/prefabs/shop_kind.h"
#include "engine/graphics/mesh_renderer.h"

namespace mall::prefabs {

struct MakeoverPlan {
    OwnershipType type = OwnershipType::Null;
    Vec3 pad{0};
    // The shop opens in the first, and each of the three options has one.
    Color classic, modern, deluxe;
};

// Calls `dress` for the opening look and for each option of levels 2 and 3. Only one of those nodes shows at a time.
std::vector<ShopOffer> AddMakeovers(Node& shop, const MakeoverPlan& plan,
                                    const std::function<void(Node& decor, const models::Makeover& look)>& dress);

// Furniture that is in use and so cannot be swapped, such as a seat, takes this mesh whenever the decor is shown.
void Refit(Node& decor, MeshRenderer& furniture, MeshPtr mesh);

}  // namespace mall::prefabs

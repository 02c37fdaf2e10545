// A shop's floor and back wall, with a giant copy of its goods on top: the look it opens with, and those that its
// upgrades offer. A look is only seen, never walked into.
//
//     const DecorPlan decor{OwnershipType::Bakery, kSize, paint::kPink, Model(Croissant)};
//     Node& plain = AddPlainDecor(shop, decor);
//     ShopOffer upgrade{.pad = {3, 0, 1}, .hides = {plain}, .options = AddDecorOptions(shop, decor, 2)};
#pragma once

#include <vector>

#include "content/prefabs/shop_kind.h"
#include "engine/graphics/mesh.h"
#include "world/areas/station.h"

namespace mall::prefabs {

struct DecorPlan {
    OwnershipType type = OwnershipType::Null;
    // Of the shop, whose last 0.3 the wall takes.
    Vec2 size{0};
    Color color;
    // About half a unit across.
    MeshPtr emblem;
};

// With the wall's collider, which stays when the look is hidden.
Node& AddPlainDecor(Node& shop, const DecorPlan& plan);
// For level 2 or 3.
std::vector<ShopOption> AddDecorOptions(Node& shop, const DecorPlan& plan, int level);

// For a shop with a station for each level: its plain look, and the upgrades that swap station and look together.
std::vector<ShopOffer> AddLevelUpgrades(Node& shop, const DecorPlan& plan, Vec3 pad,
                                        const std::vector<Ref<Station>>& levels);

}  // namespace mall::prefabs

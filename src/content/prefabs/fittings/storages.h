// Stacks, shelves, and the spots where the player picks things up and puts them down.
//
//     auto shelf = AddSupplyShelf(shop, {.at = {3, 0, 4}, .type = Towel, .icon = kTowelIcon}, TowelPrefab);
//     AddDropPoint(shop, {.at = {-3, 0, 4}, .type = Towel, .icon = kTowelIcon});
#pragma once

#include <concepts>
#include <string>

#include "content/models/palettes.h"
#include "engine/widgets/picture.h"
#include "world/storage/transfer_points.h"

namespace mall::prefabs {

// ---- Storages

// A column, such as staff carry.
Storage& AddStack(Node& parent, int capacity, float levelHeight = 0.4f);

// A counter with things laid out on it in two rows, and their count above it.
Storage& AddDisplayCounter(Node& parent, Vec3 at, int capacity, Color color);

// ---- Pieces

// A model that people walk round, as if it were a box of that size standing on its origin.
Node& AddFurniture(Node& parent, std::string name, Vec3 at, MeshPtr mesh, Vec3 size);

// A tile on the floor that shows the player where to stand, and a trigger over it on `owner`. Answers with the tile.
inline constexpr float kSpotSide = 1.6f;
Node& AddStandingSpot(Node& owner, Vec3 at, Picture icon);

// ---- Transfer points. Each is a piece of furniture at `at`, with its spot this far in front.

inline constexpr Vec3 kSpotInFront{0, 0, -1.4f};

struct TransferPlan {
    Vec3 at{0};
    PoolObjectType type = PoolObjectType::Any;
    Picture icon;
    Color color = paint::kBlue;
    // How many a drop point shows.
    int capacity = 6;
};

struct SupplyShelf {
    StorageGiver& giver;
    Node& helperPoint;
};
// `goods` builds one of the things on show. The pool must have the kind.
SupplyShelf AddSupplyShelf(Node& parent, const TransferPlan& plan, const Prefab& goods);

void LayOutDropPoint(StorageTransferrer& point, const TransferPlan& plan);

// Its spot shows only while the player has something for it. It takes any number: emptying it is the shop's business.
template <std::derived_from<StorageTransferrer> T = StorageTransferrer>
T& AddDropPoint(Node& parent, const TransferPlan& plan) {
    T& point = parent.AddChild("DropPoint", plan.at).Add<T>();
    LayOutDropPoint(point, plan);
    return point;
}

Trash& AddBin(Node& parent, Vec3 at);

}  // namespace mall::prefabs

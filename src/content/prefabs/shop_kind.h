// What a map needs to know of a shop. A kind of shop is one constant in its own file, and no list names them all:
//
//     BuiltShop BuildBakery(const ShopSite& site) {
//         site.Supply(PoolObjectType::Donut, DonutPrefab);
//         auto& area = AddArea<BakeryArea>(site.shop, OwnershipType::Bakery);
//         ...
//         return {.area = area,
//                 .upgrades = {{.pad = {3, 0, 1}, .shows = {levels[1]}, .hides = {levels[0]}, .options = looks}},
//                 .staff = {{.name = "Helper", .type = OwnershipType::BakeryHelper, .pad = {-3, 0, 1}, .shows =
//                 {baker}}}};
//     }
//     const ShopKind kBakery{.type = OwnershipType::Bakery, .id = "bakery", .size = {10, 12}, .build = BuildBakery};
//
// The shop builds all that it will ever show: floor, line, money pile, staff, seats. The map adds the ownerships and
// their pads, switches off what is not bought yet, and sees to layers, routes, saved keys and the navigation mesh.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/pool.h"
#include "economy/ownership/ownership_with_options.h"

namespace mall {

class CustomerManager;
struct Palette;

namespace prefabs {

// Where a shop is being built.
struct ShopSite {
    // At the middle of the footprint and never turned, already on its storey's layer.
    Node& shop;
    Pool& pool;
    CustomerManager& customers;  // of the storey
    const Palette& palette;

    // Gives the pool a template, unless another shop has.
    void Supply(PoolObjectType type, Prefab prefab) const {
        if (!pool.HasTemplate(type)) pool.AddTemplate(type, std::move(prefab));
    }
};

// Something that is for sale once the shop is open.
struct ShopOffer {
    // Follows the shop's id in the ownership's: "Helper" makes "bakeryHelper1_1", and a second of that name
    // "bakeryHelper2_1". Upgrades have no name: they are "bakery1_2" and so on.
    std::string name;
    // The shop's own unless set. It chooses the pad's icon and label.
    OwnershipType type = OwnershipType::Null;
    Vec3 pad{0};
    std::vector<Ref<Node>> shows;
    std::vector<Ref<Node>> hides;
    // The looks to choose from, if any; see ThreeOptions. Those of lower levels hide by themselves.
    std::vector<ShopOption> options;
    // For an extension that is an area of its own, such as a second ride.
    Ref<Area> area;
    // The key of a text for the pad in place of the type's.
    std::string label;
};

// Each list is in the order of sale. A map takes as many from the front of each as it likes; the rest never shows.
struct BuiltShop {
    Ref<Area> area;                     // none for a stack-drop shop
    std::vector<ShopOffer> upgrades;    // levels 2, 3...
    std::vector<ShopOffer> staff;       // helpers and cleaners
    std::vector<ShopOffer> extensions;  // more tables, cabins, seats
};

// How customers come to a shop. The command that takes them there follows from the type of each of its areas.
enum class Custom {
    FromAnywhere,    // from the entrance, and from other shops
    FromOtherShops,  // never as a first stop: toilets
    OfItsOwn,        // by its own spawner, or handed on by the rules of another shop: cabins, sunbeds
};

// What pads show of a shop: an emoji, and the key of its name.
struct ShopSign {
    const char* emoji = nullptr;
    const char* label = nullptr;
};

struct ShopKind {
    OwnershipType type = OwnershipType::Null;
    // The start of its ownerships' ids, and so of their rows in the map's table: "bakery" opens with "bakery1_1".
    std::string_view id;
    // Along X and Z. Everything lies inside, lines and pads too, and people come and go by the front edge, -Z.
    // A screen shows about 12 across. Pads are 2.6 square: keep them clear of each other, of tasks and of the line,
    // except that upgrades may share one place, and the opening pad may lie wherever the floor is free.
    Vec2 size{10, 12};
    Vec3 pad{0};

    Custom custom = Custom::FromAnywhere;
    // Seconds from one customer being sent here to the next.
    int secondsBetweenCustomers = 6;
    // How many are put in line as it opens.
    int firstCustomers = 1;
    // Where customers may go afterwards, besides home. Empty: to any other shop of the storey that takes them.
    std::vector<OwnershipType> leadsTo;

    BuiltShop (*build)(const ShopSite&) = nullptr;

    // Only for a shop that opens under the type of another trade, as sushi does under Pizza.
    ShopSign sign;
};

}  // namespace prefabs
}  // namespace mall

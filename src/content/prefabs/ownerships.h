// The things a map sells, each with its pad. Price and experience come from the row of "Ownerships_Map<n>" that is
// named after the ownership: id, index, "_" and level.
//
//     auto& burgers = AddShopOwnership(map, {.type = Hamburger, .id = "burger", .pad = {-6, 0, 2}}, area, shop);
//     AddHelperOwnership(map, {.type = HamburgerHelper, .id = "cook", .pad = {-3, 0, 2}, .after = {burgers}}, cook);
//     AddUpgrade(map, burgers, {-6, 0, -1}, ThreeOptions(OwnershipType::Hamburger, plain, smart, deluxe));
//
// Whatever a purchase shows is switched off here, and must not lie below the ownership. Each builder returns the
// component, on which anything else can still be set.
#pragma once

#include <string>
#include <vector>

#include "economy/ownership/late_upgrade.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/ownership_with_options.h"

namespace mall::prefabs {

inline constexpr float kPadMetres = 2.6f;

struct Interface;

// The manager, the pads' looks and effects, the gem panel, the two popups, and the late upgrades below `root` as one
// chain. It goes after the pool, the player and the economy, and before the first ownership. The remote prices belong
// in the loading scene.
OwnershipManager& AddOwnershipManagers(Node& root, const Interface& ui);

struct OwnershipPlan {
    OwnershipType type = OwnershipType::Stage;
    std::string id;
    std::string index = "1";
    int level = 1;
    Vec3 pad;  // in the parent's space
    std::vector<Ref<OwnershipBase>> after;
    // The key of a label in place of the type's own, such as "pad_open_mall".
    std::string label;
};

// A door, a zone, more seats: shows some objects and hides others.
OwnershipBase& AddUnlock(Node& parent, const OwnershipPlan& plan, const std::vector<Ref<Node>>& shows = {},
                         const std::vector<Ref<Node>>& hides = {});
// The shop springs up, and its first customer is put in line.
OwnershipBase& AddShopOwnership(Node& parent, const OwnershipPlan& plan, Area& area, Node& shop);
OwnershipBase& AddHelperOwnership(Node& parent, const OwnershipPlan& plan, Node& helper);

// A purchase that ends with a choice of look.
OwnershipWithOptions& AddOptionsOwnership(Node& parent, const OwnershipPlan& plan, Ref<Area> area,
                                          std::vector<ShopOption> options);
// The next level of `lower`, on sale once that is owned. `replaces` is what the new look takes the place of, other
// than the options of lower levels, which hide by themselves.
OwnershipWithOptions& AddUpgrade(Node& parent, OwnershipBase& lower, Vec3 pad, std::vector<ShopOption> options,
                                 const std::vector<Ref<Node>>& replaces = {});
// The usual choice: two free looks and a premium one.
std::vector<ShopOption> ThreeOptions(OwnershipType type, Node& classic, Node& modern, Node& deluxe);

// Offers the station's premium option later on. Give it to a station's highest level only.
OwnershipLateUpgrade& AddLateUpgrade(Node& parent, OwnershipWithOptions& station, Vec3 pad);

// Shows an object, which springs up when bought, under the camera's eye if asked.
OwnershipConnection Shows(Node& object, bool withCamera = false);
OwnershipConnection Hides(Node& object);

// Shows the pad from the map's level `level` (counted from 0) on, whatever else is owned.
ProgressConnection& PutBehindGate(OwnershipBase& ownership, int level);

}  // namespace mall::prefabs

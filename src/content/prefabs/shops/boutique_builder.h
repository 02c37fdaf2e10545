// The one floor plan of every shop that sells from racks: displays along the back wall, a line in front of each, and
// the till on the right. A boutique is a row of data:
//
//     constexpr Boutique kHats{Type::HatArea, Type::HatAreaHelper, "hats", kOrange, bag, {{sunHat, topHat, cap}}};
//     const ShopKind kHatShop = KindOf<HatArea, HatStation, kHats>();
//
// It has three levels, each a station with its own lines; the last opens the third display.
#pragma once

#include <array>
#include <string_view>

#include "content/models/boutiques/interior.h"
#include "content/prefabs/shop_kind.h"
#include "shops/sequential/two_stage_station.h"
#include "world/areas/area.h"

namespace mall::prefabs {

struct Boutique {
    struct Article {
        PoolObjectType type;
        models::Ware model;
        Color color;
        models::Display display = models::Display::Steps;
    };

    OwnershipType type;
    // The type of its assistant's ownership, where there is one.
    OwnershipType staff = OwnershipType::Null;
    std::string_view id;
    Color color;
    PoolObjectType bag;
    // One for each display. The first is also the emblem on the wall.
    std::array<Article, 3> articles;
};

inline constexpr Vec2 kBoutiqueSize{11, 11};

using AddStationTo = TwoStageStation& (*)(Node&);
BuiltShop BuildBoutique(const ShopSite& site, const Boutique& boutique, Area& area, AddStationTo addStation);

template <class AreaClass, class StationClass, const Boutique& kBoutique>
constexpr ShopKind KindOf() {
    const auto build = [](const ShopSite& site) {
        return BuildBoutique(site, kBoutique, site.shop.Add<AreaClass>(),
                             [](Node& level) -> TwoStageStation& { return level.Add<StationClass>(); });
    };
    return {.type = kBoutique.type,
            .id = kBoutique.id,
            .size = kBoutiqueSize,
            .pad = {0, 0, -2},
            .secondsBetweenCustomers = 4,
            .build = build};
}

// ---- Shared with the fitting rooms

// In the order of a shop's decor options.
inline constexpr std::array kOptionFinishes{models::Finish::Classic, models::Finish::Modern, models::Finish::Deluxe};

// Keeps people out of a piece of furniture, whichever look is showing it.
void AddObstacle(Node& shop, Vec3 at, Vec3 size);

}  // namespace mall::prefabs

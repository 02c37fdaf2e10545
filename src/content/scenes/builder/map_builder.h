// Builds a map from its floor plan. Things are for sale in the order they are written, which is also the order of the
// rows in the map's table (see PriceList):
//
//     void LayOutCorner(MapBuilder& map) {
//         Storey& ground = map.Floor({{-14, 0}, {14, 24}});
//         map.Entrance(ground, 0);
//         auto& burgers = map.Shop(prefabs::kBurgerShop, ground, {-7, 16});
//         auto& pizza = map.Shop(prefabs::kPizzaShop, ground, {7, 16});
//         map.OnSaleAtOnce(2);
//         map.Staff(burgers);
//         map.Upgrade(burgers);
//         map.Upgrade(pizza).After(burgers);
//         map.Exit(ground, {10, 5});
//     }
//
// Every mistake is a WiringError that says what to change.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/prefabs/ownerships.h"
#include "content/prefabs/shop_kind.h"
#include "content/scenes/builder/entrance.h"
#include "content/scenes/builder/furniture.h"
#include "content/scenes/builder/map_managers.h"
#include "content/scenes/builder/price_list.h"
#include "content/scenes/builder/storey.h"
#include "content/scenes/builder/surroundings.h"

namespace mall {

class MapBuilder;

struct MapPlan {
    std::string_view name;
    const Palette& palette;
    const Decor& decor = decors::city;
    void (*layOut)(MapBuilder&) = nullptr;
    void (*surroundings)(const Grounds&) = AddStreetScene;
    bool footprints = false;  // in snow or sand

    ExpData Levels(int mapIndex) const { return {std::string(name), PriceList(mapIndex).Milestones()}; }
};

// Something that has been put on sale.
struct Purchase {
    Ref<OwnershipBase> ownership;
    // How many of its requirements it cannot do without, as staff cannot without their shop.
    std::size_t needs = 0;

    // On sale once these are owned, instead of in its turn.
    template <class... Earlier>
    const Purchase& After(const Earlier&... earlier) const {
        ownership->ownershipRequirements.resize(needs);
        (ownership->AddRequiredOwnership(earlier.ownership), ...);
        return *this;
    }
};

struct PlacedShop : Purchase {
    const prefabs::ShopKind& kind;
    const Storey& storey;
    Ref<Node> node;
    prefabs::BuiltShop built;
    // What has been put on sale so far of each of its lists.
    std::vector<Ref<OwnershipBase>> upgrades, staff, extensions;

    template <class... Earlier>
    PlacedShop& After(const Earlier&... earlier) {
        Purchase::After(earlier...);
        return *this;
    }

    Rect Footprint() const;
};

class MapBuilder {
public:
    // For use in a scene function.
    MapBuilder(Node& root, const MapPlan& plan, int mapIndex);

    // ---- The building. The floor comes first, then the entrance.

    Storey& Floor(Rect plan);
    // In the front wall, with the forecourt, the starting money and the ribbon.
    Purchase Entrance(Storey& ground, float x);
    // It begins 8 m or more behind the ground storey. Its customers come and go by a lift, which is 3.2 m square and
    // needs room in front.
    Storey& UpperFloor(Rect plan, Vec2 lift);

    // These two are on sale from the level that the purchases before them lead to, and all that follow wait for them.
    // The escalator's pad is at its foot, 3 m from the back wall.
    Purchase Escalator(Storey& ground, Storey& upper, float x);
    Purchase Wing(Storey& storey, Rect area, Vec2 pad);

    // The way to the next map, 3.5 m wide. It appears with the last purchase, which also allows a prestige.
    void Exit(Storey& storey, Vec2 place);

    // ---- Shops

    // The place is the middle of the footprint.
    PlacedShop& Shop(const prefabs::ShopKind& kind, Storey& storey, Vec2 place);
    // The shop, and straight after it the first of its staff.
    PlacedShop& StaffedShop(const prefabs::ShopKind& kind, Storey& storey, Vec2 place);
    // Each puts the next of the shop's offers of that sort on sale.
    Purchase Upgrade(PlacedShop& shop);
    Purchase Staff(PlacedShop& shop);
    Purchase Extend(PlacedShop& shop);
    // All that is left of the three.
    void Complete(PlacedShop& shop);

    // From here on the player has this many pads to choose from. The first of them wait for the purchase before.
    void OnSaleAtOnce(int count);

    // ---- Between the shops

    // One at each of the places. Furniture and carpets in a wing that has been laid out appear when it opens.
    void Furnish(Storey& storey, const Furniture& piece, const std::vector<Vec2>& places, float yaw = 0);
    // The decor's walkway, along the area's longer side.
    void Carpet(Storey& storey, Rect area, Color color);
    // Something that is in nobody's way, because it is flat, overhead or afloat.
    Node& Decorate(Storey& storey, MeshPtr model, Vec2 place);
    // Where a ride and a bag of money turn up now and then. Give every storey one or more of each.
    void BoosterSpot(Storey& storey, Vec2 place);
    void MoneyBagSpot(Storey& storey, Vec2 place);

    // ---- For wiring that the builder knows nothing of

    Node& scene;
    const Palette& palette;
    const Decor& decor;
    MapManagers managers;
    MallEntrance entrance;

    const std::vector<Ref<OwnershipBase>>& Purchases() const { return contents_.purchases; }

    // Walls, routes, levels, the navigation mesh, and then the checks.
    void Finish();

private:
    Storey& AddStorey(std::string name, Rect plan, float height, int layer);
    const prefabs::ShopOffer& NextOffer(const PlacedShop& shop, const std::vector<prefabs::ShopOffer>& offers,
                                        std::size_t sold, std::string_view sort) const;
    OwnershipBase& AddOffer(const PlacedShop& shop, const prefabs::ShopOffer& offer);
    Purchase InTurn(OwnershipBase& ownership);
    Purchase Gate(Storey& storey, const prefabs::OwnershipPlan& plan, Node& barrier);
    void ShowWithItsWing(Node& object, Vec2 place) const;

    void AddLateUpgrades();
    void AddCustomers();
    void SetUpFloors();
    void ListLevelFeatures();

    // In map_checks.cpp.
    void Check() const;
    void CheckPrices(std::vector<std::string>& mistakes) const;
    void CheckLabels(std::vector<std::string>& mistakes) const;
    void CheckFootprints(std::vector<std::string>& mistakes) const;
    void CheckLines(const PlacedShop& shop, const std::function<void(std::string_view)>& complain) const;
    void CheckWays(std::vector<std::string>& mistakes) const;
    [[noreturn]] void Refuse(std::string_view mistake) const;

    const MapPlan& plan_;
    int mapIndex_;
    PriceList prices_;

    std::deque<Storey> storeys_;
    std::deque<PlacedShop> shops_;
    std::vector<Rect> furniture_;
    Ref<Node> lift_;
    MapContents contents_;

    std::size_t onSaleAtOnce_ = 1;
    // No purchase comes up before the one at this index.
    std::size_t turningPoint_ = 0;
    std::vector<std::pair<Rect, Purchase>> wings_;
};

}  // namespace mall

// The fixture for whole shops: a real map, made by the map builder and played by the automatic player.
//
//     OpenShop(prefabs::kBakery);
//     ASSERT_TRUE(PlayUntil([&] { return Served(OwnershipType::Bakery) >= 3; }));
//     ASSERT_TRUE(BuyEverything());
//     Run(30);  // the staff alone
#pragma once

#include <functional>
#include <vector>

#include "content/scenes/builder/map_builder.h"
#include "playtest/autoplay/auto_player.h"
#include "playtest/tally.h"
#include "support/game/game_test.h"

namespace mall {

class MallTest : public GameTest {
public:
    using Kinds = std::vector<std::reference_wrapper<const prefabs::ShopKind>>;
    static constexpr int kPrice = 40;

    // A mall with these shops in a row, all owned at level 1 and with the player inside the door. Their staff,
    // extensions and upgrades follow in that order, but the automatic player buys nothing until BuyEverything.
    void OpenShops(const Kinds& kinds);
    void OpenShop(const prefabs::ShopKind& kind) { OpenShops({kind}); }

    // Any floor plan, as the save has it. Everything in it costs kPrice. It is laid out twice: once for its price list.
    void OpenMall(const std::function<void(MapBuilder&)>& layOut);

    // The automatic player plays. Run and RunUntil let time pass without it.
    void Play(double seconds);
    [[nodiscard]] bool PlayUntil(const std::function<bool()>& condition, double timeoutSeconds = 120);
    // Gives it the money, and lets it walk from pad to pad.
    [[nodiscard]] bool BuyEverything(double timeoutSeconds = 300);
    // Grants the ownership with this id ("bakeryHelper1_1") on the spot, with the first option if it has any.
    void Buy(std::string_view id);
    // Puts the player, and so the camera, at this place of the floor plan.
    void StandAt(Vec2 place);

    // Customers who have paid at the area of that type since the mall was opened.
    int Served(OwnershipType type) { return tally.served[type]; }

    AutoPlayer player;
    Tally tally;
    // The nodes of OpenShops, in order.
    std::vector<Ref<Node>> shops;

private:
    std::vector<std::string> ListPurchases(const std::function<void(MapBuilder&)>& layOut);

    MapPlan plan_{.name = "Test Mall", .palette = palettes::city};
};

}  // namespace mall

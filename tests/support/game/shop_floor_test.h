// An empty, walkable floor with all that a shop needs around it: the registry, money, customers and a player.
// No customer comes unless the test brings one, and the player moves only when it is put somewhere.
#pragma once

#include "support/game/game_test.h"

namespace mall {

class Customer;
class CustomerManager;
struct CustomerRouteData;

class ShopFloorTest : public GameTest {
public:
    static constexpr Vec3 kDoor{0, 0, -12};
    // Where the player starts.
    static constexpr Vec3 kAside{-12, 0, 8};

    // Shops go below the node that `furnish` is given. One frame passes.
    void BuildMall(const Prefab& furnish);

    // Standing there, with nowhere to go.
    Ref<Customer> NewCustomer(Vec3 at = kDoor) const;
    void MovePlayerTo(Vec3 position) const { player->SetPosition(position); }

    Ref<Node> player;
    Ref<Node> door;
    Ref<CustomerManager> stage;
    std::shared_ptr<CustomerRouteData> routes;
};

}  // namespace mall

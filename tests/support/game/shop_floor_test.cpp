/*
 * Builds a bare square floor with a camera, a player, the economy and a customer manager, and lets
 * the test furnish it. The whole scene is made inside one build, with the navigation mesh baked at
 * its end, and a frame is then run before the test goes on.
 */
#include "support/game/shop_floor_test.h"

#include "content/models/palettes.h"
#include "content/panels/option_panels.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/people/customers.h"
#include "content/prefabs/people/player.h"
#include "customers/customer.h"
#include "economy/ownership/ownership_manager.h"
#include "economy/ownership/premium_options.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/navigation/nav_mesh.h"
#include "engine/physics/collider.h"

namespace mall {
namespace {

constexpr float kSide = 30;

void Tiles(MeshBuilder& m) { m.Tiles({}, Vec2(kSide), 2, palettes::city.floor, palettes::city.floorPattern); }

void AddGround(Node& root) {
    MeshRenderer& ground = AddModel(root, "Ground", {}, Model(Tiles));
    ground.castsShadow = false;
    // The box is 1 thick and centred at -0.5, so its top lies at height 0.
    ground.node().Add<BoxCollider>(Vec3{kSide, 1, kSide}, Vec3{0, -0.5f, 0}).navigation = NavRole::Floor;
}

void AddCamera(Node& root) {
    Node& eye = root.AddChild("Camera", {0, 16, -13});
    eye.LookAt({0, 0, -1});
    eye.Add<Camera>();
    root.Add<SceneLighting>(palettes::city.lighting);
}

// The economy waits for this manager. With nothing for sale, its gem option can stay asleep.
void AddEmptyOwnerships(Node& root) {
    OwnershipGemOption& gemOption = panels::AddGemOption(root);
    gemOption.node().SetActive(false);
    root.Add<OwnershipManager>().ownershipGemOption = gemOption;
}

}  // namespace

void ShopFloorTest::BuildMall(const Prefab& furnish) {
    Build([&](Node& root) {
        AddGround(root);
        AddCamera(root);
        player = prefabs::AddPlayer(root, kAside).node;

        prefabs::AddWorld(root);
        prefabs::AddCurrencies(root);
        prefabs::AddEconomy(root, {.levels = {.targetExpList = {100}}});
        AddEmptyOwnerships(root);
        // Made before the customers, because their routes take it as the exit.
        door = root.AddChild("Door", kDoor);
        routes = prefabs::AddCustomers(root, {.exit = door, .spares = 0});

        Node& floor = root.AddChild("Stage");
        floor.layer = kGroundFloorLayer;
        stage = floor.Add<CustomerManager>();
        // The test's shops go in before the bake, so that the mesh is made with them in place.
        // Anything added after BuildMall is not in this bake.
        furnish(floor);
        NavMesh::Bake(root);
    });
    Step();
}

// Needs BuildMall to have run, since that sets the stage.
Ref<Customer> ShopFloorTest::NewCustomer(Vec3 at) const { return stage->SpawnInstantCustomer(at); }

}  // namespace mall

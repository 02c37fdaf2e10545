// A small mall on a real navigation mesh, whose counters serve by themselves and take no money.
#pragma once

#include "content/models/palettes.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/people/customers.h"
#include "core/pool.h"
#include "customers/customer_eat.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "shops/shop_manager.h"
#include "support/game/game_test.h"
#include "world/food/chair.h"
#include "world/food/food_station.h"

namespace mall {

// Turns a kind of station into one that serves whoever reaches the head of its line, with no
// worker or payment. Names from Base need this-> here, because Base depends on the template
// parameter.
template <class Base>
class SelfService : public Base {
public:
    // While false, the customer at the head stays there and the line does not move up. It is read
    // after the two seconds of service, so closing during them holds that customer too.
    bool isOpen = true;
    // Goes up once the customer is out of the line, just before SeeOff.
    int served = 0;

    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override {
        co_await this->StationRouting(customer, token);
        co_await this->WalkToLinePoint(customer);
        co_await this->WaitUntilAtHead(customer, token);
        co_await WaitSeconds(2);
        co_await WaitUntil([this] { return isOpen; });
        this->waitingLine->RemoveCustomer(customer, true);
        ++served;
        SeeOff(customer);
    }

    // Calls Station's own version whatever Base is, so a check that Base puts in its override is
    // skipped.
    void OnValidate() override { Station::OnValidate(); }

protected:
    virtual void SeeOff(Ref<Customer> customer) { customer->RouteOn(this->MyArea->ownershipType); }
};

using Counter = SelfService<Station>;

// Hands over a meal instead of sending the customer on, and leaves the rest of the visit to
// CustomerEat.
class Diner final : public SelfService<FoodStation> {
public:
    void SeeOff(Ref<Customer> customer) override {
        Node& meal = Pool::instance->Get(PoolObjectType::Tray).SetPosition(Position() + kUp);
        // Placed at the tray and then made its child, so the pizza moves with it.
        Pool::instance->Get(PoolObjectType::Pizza).SetPosition(meal.Position()).SetParent(meal);
        CustomerEat::Get(customer)->OnTrayReady(meal, this);
    }
};

class SmallMallTest : public GameTest {
public:
    static constexpr Vec3 kDoor{0, 0, -11};
    // Walled in on every side.
    static constexpr Vec3 kVault{10, 0, -8};

    // `furnish` adds to the stage's node before the mesh is baked. Nobody comes until a destination is added.
    void Open(const Prefab& furnish = [](Node&) {}) {
        // Registered before anything is built, since Diner takes its trays and pizzas from the
        // pool.
        AddFoodTemplates();
        Build([&](Node& root) {
            AddBuilding(root);
            prefabs::AddWorld(root);
            door = root.AddChild("Door", kDoor);
            routes = prefabs::AddCustomers(root, {.exit = door, .spares = 2});
            Node& ground = root.AddChild("Ground");
            ground.layer = kGroundFloorLayer;
            stage = prefabs::AddCustomerStage(ground, {.entrance = door, .secondsBetweenCustomers = 0.8f});
            // The bake comes after this, so shops and chairs added here are in the mesh.
            furnish(ground);
            NavMesh::Bake(root);
        });
        Step();
    }

    // The counter block is 0.8 deep, so its near face is at z = -0.4, and the head of the line at
    // -1.2 stands 0.8 in front of it.
    template <class TStation = Counter, class TArea = TestArea>
    static TStation& AddShop(Node& ground, OwnershipType type, Vec3 at) {
        Node& shop = ground.AddChild(EnumName(type), at);
        prefabs::AddArea<TArea>(shop, type);
        AddBlock(shop, {}, {2.4f, 1, 0.8f}, paint::kRed);
        return AddCounter<TStation>(shop, 0);
    }

    // Shifts only the line by x, so one shop can have several counters with lines side by side.
    template <class TStation = Counter>
    static TStation& AddCounter(Node& shop, float x) {
        auto& line = prefabs::AddWaitingLine(shop, {.head = {x, 0, -1.2f}, .places = 5});
        return prefabs::AddStation<TStation>(shop, "Counter", line, nullptr);
    }

    // The seat is a model without a collider, while the table before it is a block with one. The
    // tray's place is 0.8 up at z = -0.9, on the middle of the table top.
    static Chair& AddChair(Node& shop, Vec3 at) {
        Node& place = shop.AddChild("Chair", at);
        AddModel(place, "Seat", {}, Model(Block, Vec3{0.6f, CustomerEat::kSeatHeight, 0.6f}, paint::kBlue));
        AddBlock(place, {0, 0, -0.9f}, {1, 0.8f, 0.8f}, kWhite);
        auto& chair = place.Add<Chair>();
        chair.chairSitPos = place;
        chair.trayPos = chair.trayDishPos = place.AddChild("Tray", {0, 0.8f, -0.9f});
        return chair;
    }

    Ref<Customer> CustomerAt(Vec3 position) const {
        const Ref<Customer> customer = stage->SpawnInstantCustomer(position);
        customer->AppearAtOnce();
        return customer;
    }

    // Takes any inactive customer as pooled, without asking the pool.
    static bool IsPooled(Ref<Customer> customer) { return !customer->node().IsActiveInHierarchy(); }

    Ref<Node> door;
    Ref<CustomerManager> stage;
    std::shared_ptr<CustomerRouteData> routes;

private:
    // Raised by half its height, so the box stands on its origin; AddBlock shifts the collider in
    // the same way.
    static void Block(MeshBuilder& mesh, Vec3 size, Color color) { mesh.Box(kUp * (size.y / 2), size, color); }

    static BoxCollider& AddBlock(Node& parent, Vec3 at, Vec3 size, Color color) {
        return AddModel(parent, "Block", at, Model(Block, size, color))
            .node()
            .Add<BoxCollider>(size, kUp * (size.y / 2));
    }

    static void AddBuilding(Node& root) {
        AddBlock(root, {0, -1, 0}, {28, 1, 26}, Color::Hex(0xE8DCC4)).navigation = NavRole::Floor;
        // Walls stand 1.5 from the vault's centre and are 0.3 thick, so their outer faces are at
        // 1.65. That is half their length of 3.3, so they meet at the corners without a gap.
        for (const float side : {-1.5f, 1.5f}) {
            AddBlock(root, kVault + kRight * side, {0.3f, 2, 3.3f}, kWhite);
            AddBlock(root, kVault + kForward * side, {3.3f, 2, 0.3f}, kWhite);
        }
        Node& eye = root.AddChild("Camera", {0, 19, -15});
        eye.LookAt({0, 0, 0});
        eye.Add<Camera>();
    }

    static void AddFoodTemplates() {
        const auto plate = [](Node& node) {
            AddModel(node, "Plate", {}, Model(Block, Vec3{0.8f, 0.06f, 0.6f}, paint::kRed));
        };
        AddPoolTemplate(PoolObjectType::Tray, plate);
        AddPoolTemplate(PoolObjectType::TrayDish, plate);
        AddPoolTemplate(PoolObjectType::Pizza, [](Node& node) {
            node.Add<MeshRenderer>(Model(Block, Vec3{0.4f, 0.2f, 0.4f}, paint::kYellow));
        });
    }
};

}  // namespace mall

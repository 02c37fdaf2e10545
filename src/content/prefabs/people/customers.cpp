/*
 * Registers the pool template that customers are built from, and maintains the table of routes
 * between shops. AddCustomers creates the table and gives it to the template, so its customers
 * share one object, which AddDestination then extends in place. The template assembles the figure
 * first, because the components added after it take their animator and their hand and carry points
 * from it.
 */
#include "content/prefabs/people/customers.h"

#include <algorithm>

#include "content/models/people/person.h"
#include "content/prefabs/people/footwork.h"
#include "core/pool.h"
#include "customers/customer_activities.h"
#include "customers/customer_drink.h"
#include "customers/customer_eat.h"
#include "customers/customer_wear.h"

namespace mall::prefabs {
namespace {

void AddLooks(Node& node, const models::Person& person) {
    auto& looks = node.Add<CustomerVisualing>();
    looks.aiAnimator = person.animator;
    looks.stageSkin = {person.maleBodies, person.femaleBodies, person.maleHeads, person.femaleHeads};
    for (int index = 0; const auto& [accessory, needsCarryPose] : person.accessories) {
        // The position in the list is the key: the first accessory gets enum value 0, the next 1.
        // The figure's accessories must therefore stay in the order of CustomerAccessoryTypes.
        looks.CustomerAccessories[static_cast<CustomerAccessoryTypes>(index++)] = {accessory, needsCarryPose};
    }
}

void AddWear(Node& node, const models::Person& person) {
    // A bag stands on its origin, and is held by the handles.
    constexpr Vec3 kBelowTheHand{0.04f, -0.42f, 0};
    auto& wear = node.Add<CustomerWear>();
    wear.defaultWearTransformRef = person.carryPoint->AddChild("Item", kUp * -0.1f).SetLocalEulerAngles({0, 180, 0});
    wear.defaultBagTransformRef = person.rightHand->AddChild("Bag", kBelowTheHand).SetLocalEulerAngles({0, 90, 0});

    using enum PoolObjectType;
    for (const PoolObjectType kind : {Trousers, TrousersHH}) wear.wearAnimRefs.emplace(kind, CustomerWear::PantCarry);
    for (const PoolObjectType kind : {BagL, BagR, Bag3}) {
        wear.wearAnimRefs.emplace(kind, CustomerWear::BagCarry);
        // Bags hang from the right hand, so they get a transform of their own here, while trousers
        // get just an animation.
        wear.wearTransformRefs.Set(kind, wear.defaultBagTransformRef);
    }
}

void AddSideComponents(Node& node, const models::Person& person) {
    auto& eater = node.Add<CustomerEat>();
    // Placed where the carry point is now, but below the customer's own node, so later movement of
    // the figure's arms does not carry the tray along.
    eater.trayTransformRef = node.AddChild("trayTransformRef").SetPosition(person.carryPoint->Position());
    eater.leftHandRig = person.leftHand;
    eater.rightHandRig = person.rightHand;

    AddWear(node, person);
    node.Add<CustomerDrink>().trayPoint = eater.trayTransformRef;
    node.Add<CustomerMassage>();
    node.Add<CustomerATM>();
    node.Add<CustomerRide>();
}

void Shopper(Node& node, const CustomersOptions& options, std::shared_ptr<const CustomerRouteData> routes) {
    const models::Person& person = models::Customer(node.AddChild("Model"));
    AddLegs(node, person);
    AddLooks(node, person);

    auto& customer = node.Add<Customer>();
    customer.exitPoint = options.exit;
    customer.exitPointFloor2 = options.secondFloorExit;
    node.Add<CustomerRouter>().customerRouteData = std::move(routes);
    AddSideComponents(node, person);
}

}  // namespace

std::shared_ptr<CustomerRouteData> AddCustomers(Node& root, const CustomersOptions& options) {
    const Ref<Pool> pool = root.GetInChildren<Pool>();
    if (!pool) throw WiringError(root.Path() + ": customers need a pool");
    if (!root.GetInChildren<AIManager>()) root.AddChild("AIManager").Add<AIManager>();

    auto routes = std::make_shared<CustomerRouteData>();
    // The template runs later, so it keeps its own copies of the options and of the pointer.
    // Spares built while the table is still empty see the destinations added afterwards, because
    // they hold the same table.
    pool->AddTemplate(PoolObjectType::Customer, [options, routes](Node& node) { Shopper(node, options, routes); });
    if (options.spares > 0) pool->FillPool(PoolObjectType::Customer, options.spares);
    return routes;
}

void AddDestination(CustomerManager& stage, CustomerRouteData& routes, OwnershipType shop) {
    const CustomerCommand command = CustomerCommandsContainer::CommandFor(shop);
    if (command == CustomerCommand::None) {
        throw WiringError(stage.node().Path() + ": no command leads to " + EnumName(shop));
    }
    // Extends just the routes whose own command this stage already has, so shops of another stage
    // in the same table are not joined to this one.
    for (auto& route : routes.customerRoutes) {
        const CustomerCommand source = CustomerCommandsContainer::CommandFor(route.type);
        if (std::ranges::count(stage.commandList, source) > 0) route.commands.push_back(command);
    }
    // The list is stored before the new command joins it, or the shop would lead to itself. With A
    // present, adding B gives A the command to B, gives B a route to A, and leaves the stage with
    // A and B.
    routes.customerRoutes.push_back({shop, stage.commandList});
    stage.commandList.push_back(command);
}

}  // namespace mall::prefabs

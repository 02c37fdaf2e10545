/*
 * Exercises counters that hand goods to customers: towels and helmets for an attraction, ice
 * cream, exchange tills and a drive-through for boats. Most tests build a small mall from parts,
 * stock a shelf directly and count income events; the last ones use the real prefabs and the
 * served counts instead. For gear, a customer goes from the counter to a place at the attraction,
 * so the tests follow the customer counts of both stations and check that a place is taken once
 * and given back after upgrades, resets and closures.
 */
#include "content/prefabs/shops/counters.h"

#include "content/prefabs/economy.h"
#include "economy/money/money_manager.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/particle_system.h"
#include "engine/widgets/text.h"
#include "shops/counters/hand_out_counters.h"
#include "shops/exchange/exchange.h"
#include "shops/food/food_area.h"
#include "shops/food/ice_cream_prepare.h"
#include "shops/pools/pool_area.h"
#include "support/engine/shot.h"
#include "support/game/mall_test.h"
#include "support/game/shop_floor_test.h"

namespace mall {
namespace {

using namespace prefabs;
using Carried = CustomerAccessoryTypes;

// The customer already has the accessory as a part of its own, and carrying it means that this
// part is switched on.
bool Carries(Ref<Customer> customer, Carried thing) { return customer->visualing->GetAccessory(thing)->IsActiveSelf(); }

// Puts goods from the pool straight into the shelf's storage, with no helper or warehouse
// involved. The pool needs a template for the shelf's order type first.
void Stock(DriveThroughTask& shelf, int count) {
    for (int order = 0; order < count; ++order) shelf.storage->Take(Pool::instance->Get(shelf.orderType));
}

// Counts the customers who pay, wherever that is.
class CounterTest : public ShopFloorTest {
public:
    // The mall is built before the subscription is made. Each income event adds one whatever its
    // amount, so the total stands for payments and not for money.
    void Open(const Prefab& furnish) {
        BuildMall(furnish);
        MoneyManager::instance->OnIncome.Add(player, [this] { ++paid; });
    }

    template <class TStation>
    static TStation& AddShop(Node& shop, const OrderPlan& order) {
        // Gives the station what a sale needs: a line with its head in front, a pile for the money
        // and a warehouse that holds the ordered goods.
        auto& station = AddStation<TStation>(shop, "Station", AddWaitingLine(shop, {.head = {0, 0, -1.3f}}),
                                             AddMoneyPile(shop, {-3, 0, 0}));
        station.warehouse = AddWarehouse(station.node(), {3, 0, 4}, order);
        return station;
    }

    int paid = 0;
};

// ---- Gear for an attraction. The tests fill the shelf, and two loungers stand in for the karts too.

template <class TArea, class TStation, class TTask>
class GearTest : public CounterTest {
public:
    // The station types keep their attractions in differently named members, so the subclass
    // passes a pointer to the one to fill. The pool is created before the counter because the
    // counter's list refers to it.
    explicit GearTest(PoolObjectType gear, GearStation::Attractions TStation::* attractions) {
        Open([&](Node& mall) {
            Node& deck = mall.AddChild("Pool", {8, 0, 0});
            pool = AddArea<LoungeArea>(deck, OwnershipType::LoungeArea);
            loungers = AddStation<LoungeStation>(deck, "Loungers", AddWaitingLine(deck, {.head = {0, 0, -2}}), {});
            // Two loungers make two places, and the counts of 0, 1 and 2 in the tests rest on
            // that.
            for (const float x : {-1.5f, 1.5f}) {
                auto& chair = AddSeat<LoungeChair>(loungers->node(), "Lounger", {.at = {x, 0, 3}, .yaw = 180});
                chair.taskRef = AddTaskSpot(chair.node(), "Cleaning", {});
            }

            Node& shop = mall.AddChild("Counter");
            area = AddArea<TArea>(shop, OwnershipType::TowelArea);
            counter = AddShop<TStation>(shop, {.type = gear});
            (*counter).*attractions = {pool};
            shelf = AddShelfCounter<TTask>(*counter, {}, {.type = gear});
        });
        AddPoolTemplate(gear);
    }

    Ref<Customer> Send() {
        const Ref<Customer> customer = NewCustomer({0, 0, -7});
        area->SendCustomer(customer, false);
        return customer;
    }
    // Waits for customers who have reached the shelf, which is later than being sent, and for
    // exactly this number of them.
    bool AreAtCounter(std::size_t count) {
        return RunUntil([&] { return shelf->customers.size() == count; });
    }

    Ref<Area> area;
    Ref<TStation> counter;
    Ref<TTask> shelf;
    Ref<PoolArea> pool;
    Ref<PoolStation> loungers;
};

struct Towels : GearTest<TowelArea, TowelStation, TowelTask> {
    Towels() : GearTest(PoolObjectType::Towel, &TowelStation::_poolAreas) {}
};

TEST_F(Towels, AreHandedOutOnlyForFreeLoungersWhichMustThenBeCleaned) {
    const Ref<Customer> first = Send();
    // One customer on the way leaves one of the two loungers free, and a second uses up the last.
    // Places are therefore claimed on sending, before anybody has been handed a towel.
    EXPECT_TRUE(area->GetAvailableStation());
    Send();
    EXPECT_FALSE(area->GetAvailableStation(true));
    ASSERT_TRUE(AreAtCounter(2));
    // Both stand at an empty shelf. Waiting costs them nothing, as the payment comes with the
    // goods.
    Run(2);
    EXPECT_EQ(paid, 0);

    Stock(*shelf, 2);
    ASSERT_TRUE(RunUntil([&] { return paid == 2; }));
    EXPECT_TRUE(Carries(first, Carried::Towel));
    // The hand-over moves the customers from the counter's count to the loungers' count. The
    // counter then turns others away although nobody stands at it, because no lounger is free.
    EXPECT_EQ(counter->currentCustomerCount, 0);
    EXPECT_EQ(loungers->currentCustomerCount, 2);
    EXPECT_FALSE(counter->IsAvailable());

    // A lounger that is cleaned while its guest is still getting up stays clean.
    const auto chairs = loungers->chairs;
    // The cleaning task is ready while the chair still counts as occupied, and it is completed in
    // that gap. The guest's departure must not make the chair dirty afterwards.
    ASSERT_TRUE(RunUntil([&] { return chairs[0]->taskRef->taskReady; }, 30));
    EXPECT_TRUE(chairs[0]->IsOccupied);
    chairs[0]->taskRef->CompleteTask();
    Run(10);
    EXPECT_FALSE(chairs[0]->isDirty);
    EXPECT_TRUE(chairs[1]->isDirty);
    // Of two loungers one is clean and one dirty, so one place is on offer. The payments stay at
    // two because leaving the pool charges nothing.
    EXPECT_EQ(pool->availablePersonCount(), 1);
    EXPECT_EQ(paid, 2);
}

TEST_F(Towels, ACustomerWhoWaitsThroughAnUpgradePaysAndReservesOnce) {
    Send();
    ASSERT_TRUE(AreAtCounter(1));
    area->BeforeOptionChosen(true);
    Run(1);
    // The customer is struck from the count while the upgrade is pending and entered again once
    // the option is applied; the end result has to be 1, neither 0 nor 2.
    EXPECT_EQ(counter->currentCustomerCount, 0);
    area->OnOwnershipOptionChosen(2, 1);
    Run(1);
    EXPECT_EQ(counter->currentCustomerCount, 1);

    // Two towels for one customer: had it been served twice, both would be gone and two payments
    // made. One towel left over shows a single hand-over.
    Stock(*shelf, 2);
    Run(1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(loungers->currentCustomerCount, 1);
    EXPECT_EQ(shelf->storage->StoredCount(), 1);
}

TEST_F(Towels, ACustomerWhosePoolHasClosedGoesHome) {
    const Ref<Customer> customer = Send();
    // The pool closes after the customer was sent, since otherwise it would not have been
    // accepted. Listing the same station twice gets round the exception for a lone station.
    loungers->node().SetActive(false);
    pool->stations.push_back(loungers);  // an area's only station is offered even while it is switched off
    Stock(*shelf, 1);
    ASSERT_TRUE(RunUntil([&] { return paid == 1; }));
    // The towel is still paid for, but with no lounger to go to the customer leaves and no place
    // stays reserved.
    EXPECT_EQ(customer->roamingState, CustomerRoamingState::Leaving);
    EXPECT_EQ(loungers->currentCustomerCount, 0);
}

TEST_F(Towels, AnUpgradeOfThePoolFreesThePlaceOfTheCustomerItRemoves) {
    const std::vector customers{Send(), Send()};
    ASSERT_TRUE(AreAtCounter(2));
    Stock(*shelf, 2);
    ASSERT_TRUE(RunUntil([&] { return paid == 2; }));

    pool->BeforeOptionChosen(true);
    // Which of the two is removed is left open, so this asks only that at least one reference has
    // gone dead. The other customer keeps its place, hence the count of 1.
    EXPECT_FALSE(customers[0] && customers[1]);
    EXPECT_EQ(loungers->currentCustomerCount, 1);
    EXPECT_EQ(pool->availablePersonCount(), 0);
    Run(1);
    pool->OnOwnershipOptionChosen(2, 1);
    // The survivor comes back after the upgrade and takes one lounger, so the other must be on
    // offer again, by the chairs and by the area alike.
    ASSERT_TRUE(RunUntil([&] { return loungers->availableChairCount() == 1; }, 30));
    EXPECT_EQ(pool->availablePersonCount(), 1);
}

struct Helmets : GearTest<HelmetArea, HelmetStation, HelmetTask> {
    Helmets() : GearTest(PoolObjectType::Helmet, &HelmetStation::_goKartAreas) {}
};

TEST_F(Helmets, AResetInTheMiddleOfAHandOverLeavesTheNextCustomerCounted) {
    const Ref<Customer> dropped = Send();
    ASSERT_TRUE(AreAtCounter(1));
    Stock(*shelf, 1);
    const Ref<Node> helmet = shelf->storage->storedObjects.front();
    // An empty shelf before any payment marks the middle of the hand-over: the helmet has left the
    // storage but has not yet reached the customer.
    ASSERT_TRUE(RunUntil([&] { return !shelf->IsStorageHasAnyItem(); }));
    counter->ResetAfterUpgrade();
    const Ref<Customer> next = Send();
    // Two seconds give anything left of the cut-off hand-over time to finish. If it still released
    // a place, it would take the new customer's and the count would fall to 0.
    Run(2);
    EXPECT_FALSE(dropped);
    EXPECT_FALSE(helmet);
    EXPECT_EQ(counter->currentCustomerCount, 1);
    EXPECT_EQ(paid, 0);

    Stock(*shelf, 1);
    ASSERT_TRUE(RunUntil([&] { return paid == 1; }));
    EXPECT_TRUE(Carries(next, Carried::Helmet));
}

TEST_F(Helmets, GrowToTheSizeTheyAreWornAt) {
    Node& item = door->AddChild("Item").SetLocalScale(2);
    Node& worn = AddModel(*door, "Worn", {}, {}).node();
    // With no mesh below it the item keeps its own scale of 2. A mesh scaled to 0.25 inside the
    // item needs the item at 1 / 0.25 = 4 to appear at the worn model's size of 1.
    EXPECT_EQ(HelmetTask::WornScale(item, worn), Vec3(2));
    AddModel(item, "Mesh", {}, {}).node().SetLocalScale(0.25f);
    EXPECT_EQ(HelmetTask::WornScale(item, worn), Vec3(4));
}

// ---- Hand-outs

TEST_F(CounterTest, TheIceCreamCounterShowsATeddyBearAsACroissant) {
    // The goods are teddy bears from the warehouse to the counter; the difference appears in the
    // accessory that is switched on for the customer.
    const OrderPlan order{.type = PoolObjectType::TeddyBear};
    Ref<IceCreamStation> station;
    Open([&](Node& mall) {
        Node& shop = mall.AddChild("Shop");
        AddArea<IceCreamArea>(shop, OwnershipType::IceCreamArea);
        station = AddShop<IceCreamStation>(shop, order);
        AddOrderCounter<IceCreamTask>(*station, {}, order);
        AddWarehouseHelper<IceCreamHelper>(shop, *station, {.at = {-2, 0, 3}});
    });
    AddPoolTemplate(order.type);
    const Ref<Customer> customer = NewCustomer();
    station->SendCustomer(customer);
    ASSERT_TRUE(RunUntil([&] { return paid == 1; }, 30));
    EXPECT_TRUE(Carries(customer, Carried::Croissant));
    EXPECT_FALSE(Carries(customer, Carried::TeddyBear));
}

TEST_F(CounterTest, ASoftIceGrowsAndLandsOnTheTrayIfThereIsOne) {
    Ref<FoodStation> station;
    Ref<IceCreamDoublePrepare> machine;
    Open([&](Node& mall) {
        Node& shop = mall.AddChild("Shop");
        AddArea<TestArea>(shop, OwnershipType::Pizza);
        station = AddStation<PizzaStation>(shop, "Station", AddWaitingLine<FoodWaitingLine>(shop, {}), {});
        Node& node = station->node();
        machine = AddFix<IceCreamDoublePrepare>(AddTask(*station, "Machine", {}));
        machine->iceCream = AddModel(node, "Cone", kUp, {});
        machine->iceCreamObject = machine->iceCream->node();
        machine->iceCreamDrop = node.AddChild("Drip").Add<ParticleSystem>();
        machine->iceCreamDrop2 = node.AddChild("Drip").Add<ParticleSystem>();
        // The machine and the station share one node for the tray's position, and the second round
        // below uses that same node as the tray itself.
        machine->iceCreamTrayTransformRef = station->trayTransformRef = node.AddChild("Tray", {2, 1, 0});
    });
    AddPoolTemplate(PoolObjectType::IceCreamDouble);

    // The first round has no tray and the second has one. The callbacks are called directly in the
    // order of a real task: ready, enter, progress, complete.
    for (const Ref<Node> tray : {Ref<Node>{}, station->trayTransformRef}) {
        station->tray = tray;
        machine->OnTaskReady();
        machine->OnTaskEnter();
        machine->OnTaskProgress(0.5f);
        EXPECT_TRUE(machine->iceCreamDrop2->IsPlaying());
        EXPECT_EQ(machine->iceCream->GetBlendShapeWeight(0), 50);
        machine->OnTaskComplete();
        EXPECT_FALSE(machine->iceCreamObject->IsActiveSelf());
        // On completion the cone on the machine is hidden and a pooled one takes its place under
        // the pool's node for taken objects. Within 0.6 seconds it must have moved on from there,
        // with or without a tray.
        EXPECT_TRUE(Pool::instance->Taken->Find("IceCreamDouble"));
        Run(0.6);
        EXPECT_FALSE(Pool::instance->Taken->Find("IceCreamDouble"));
    }
    // Two cones were made, but the first had no tray to land on, so the tray holds one.
    EXPECT_EQ(station->tray->ChildCount(), 1);
}

// ---- Exchange counters

TEST_F(CounterTest, ExchangeCountersShareTheQueueAndArePaidWhenTheirTasksAreDone) {
    Ref<ExchangeArea> area;
    Open([&](Node& mall) {
        area = mall.AddChild("Exchange").Add<ExchangeArea>();
        for (const float x : {-4.0f, 4.0f}) {
            Node& node = area->node().AddChild(x < 0 ? "Left" : "Right", {x, 0, 0});
            auto& counter = node.Add<ExchangeStation>();
            // The places are made as child nodes and handed over as the line's points, as many as
            // the maxWaitingCount set below.
            counter.linePoints = AddLinePlaces(node, "Line", {.places = 5}).Children();
            counter.maxWaitingCount = 5;
            counter.moneyStorage = AddMoneyPile(node, {2, 0, 0});
            AddTask(counter, "Till", {.at = {0, 0, 2}});
        }
    });
    std::vector<Ref<Customer>> sent;
    // Arrivals alternate between the counters, so the left one gets 0, 2, 4 and 6 and the right
    // one 1, 3, 5 and 7. Although maxWaitingCount is 5, four in each line is the limit, and the
    // ninth customer leaves.
    for (int arrival = 0; arrival < 9; ++arrival) area->SendCustomer(sent.emplace_back(NewCustomer()));
    const Ref<ExchangeStation> left = area->exchangeStations.front();
    EXPECT_THAT(left->lineList, testing::ElementsAre(sent[0], sent[2], sent[4], sent[6]));
    EXPECT_EQ(sent[8]->roamingState, CustomerRoamingState::Leaving);
    Run(12);
    EXPECT_EQ(paid, 0);

    // The player serves the left till alone. Its four customers pay and go, while the right line
    // keeps its four, so the tills work independently.
    MovePlayerTo(left->taskList.front()->Position());
    ASSERT_TRUE(RunUntil([&] { return left->lineList.empty(); }, 30));
    EXPECT_EQ(paid, 4);
    EXPECT_EQ(sent[6]->roamingState, CustomerRoamingState::Leaving);
    EXPECT_EQ(area->exchangeStations.back()->GetLineCount(), 4);
}

// ---- From the real prefabs

using Waterside = MallTest;

TEST_F(Waterside, ABoatWaitsForItsWholeOrderPaysAndComesBack) {
    OpenShop(kBoatDriveThrough);
    const auto station = shops[0]->GetInChildren<DriveThroughStation>();
    const auto shelf = station->warehouseTask.As<DriveThroughTask>();
    const Ref<DriveThroughCustomer> boat = station->customer;
    StandAt({0, shops[0]->Position().z - 2});
    ASSERT_TRUE(RunUntil([&] { return station->customerNeedVisual->IsActiveSelf(); }));
    // One piece short of the order: the sign counts down to 1 and the boat goes on waiting without
    // paying.
    Stock(*shelf, boat->NeedCount - 1);
    Run(10);
    EXPECT_EQ(station->txtNeedCount->text, "1");
    EXPECT_EQ(Served(kBoatDriveThrough.type), 0);
    Shot("boat_waiting");

    // One of the two pieces completes the order and the other must stay on the shelf for the next
    // boat.
    Stock(*shelf, 2);
    Run(1.3);
    EXPECT_EQ(Served(kBoatDriveThrough.type), 1);
    EXPECT_EQ(shelf->storage->StoredCount(), 1);
    // The boat is switched off some time after paying and comes back as the same object half a
    // second later, with the line empty.
    Run(6.5);
    EXPECT_FALSE(boat->node().IsActiveSelf());
    Run(0.5);
    EXPECT_TRUE(boat->node().IsActiveSelf());
    EXPECT_EQ(station->waitingLine->GetLineCount(), 0);
}

TEST_F(Waterside, GuestsLieDownAtEveryKindOfPool) {
    OpenShops({kSunbedPool, kHammockPool, kLoungerPool});
    for (const Ref<Node> shop : shops) {
        // Purchase names are made up of the shop's name and a suffix, so renaming a shop node
        // would break them.
        for (const char* purchase : {"Attendant1_1", "Helper1_1"}) Buy(shop->name + purchase);
        Play(10);
        const auto pool = shop->GetInChildren<PoolStation>();
        StandAt({pool->Position().x, pool->Position().z - 2});
        const auto somebodyLies = [&] { return std::ranges::any_of(pool->chairs, &PoolChair::IsCustomerSitting); };
        // The pool is first seen with nobody lying down and then with somebody, so the picture
        // shows a guest who has just lain down and not one about to get up.
        ASSERT_TRUE(RunUntil(std::not_fn(somebodyLies), 90));
        ASSERT_TRUE(RunUntil(somebodyLies, 90));
        Run(1.5);
        Shot("pool_" + shop->name);
    }
}

}  // namespace
}  // namespace mall

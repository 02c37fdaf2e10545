/*
 * Tests a warehouse shop and a food shop by running simulated time and checking what customers,
 * stores and tasks end up as. A shared fixture builds the area, money pile and waiting line, sends
 * customers in and reads success from the money paid. One fixture on top of it adds a warehouse,
 * an order counter, a helper and the player's cart; the other adds a till, an oven, a tray and
 * chairs, and plays the staff by hand. Shops are put together in the fixture constructors, since
 * sending customers and counting money need the area and the pile to exist.
 */
#include "content/models/fittings/fittings.h"
#include "content/models/people/props.h"
#include "content/panels/kit/look.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/dining.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/fittings/warehouses.h"
#include "core/pool.h"
#include "customers/customer_eat.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/random.h"
#include "player/player_base.h"
#include "support/engine/shot.h"
#include "support/game/shop_floor_test.h"
#include "world/food/chair.h"
#include "world/food/food_station.h"

namespace mall {
namespace {

using namespace prefabs;

class CounterTest : public ShopFloorTest {
public:
    template <class TArea, class TStation>
    TStation& AddShop(Node& shop) {
        area = AddArea<TArea>(shop, OwnershipType::Pizza);
        money = AddMoneyPile(shop, {3, 0, 0});
        line = AddWaitingLine(shop, {.head = {0, 0, -1.2f}, .places = 5});
        return AddStation<TStation>(shop, "Station", *line, money);
    }

    // Sends customers one by one and lets 0.3 s pass after each, so Send(4) also moves the clock
    // on by about 1.2 s. The result is in sending order, which lets tests compare it with who is
    // served first.
    std::vector<Ref<Customer>> Send(int count) {
        std::vector<Ref<Customer>> sent;
        for (int i = 0; i < count; ++i) {
            sent.push_back(NewCustomer({0, 0, -7}));
            area->SendCustomer(sent.back(), true);
            Run(0.3);
        }
        return sent;
    }
    // Two bills count as one paid customer, and an odd bill is rounded away: five bills give 2.
    // The tests read it as a running total, so after HavePaid(1) two more customers are awaited
    // with HavePaid(3).
    int Paid() const { return money->BillsInCells() / 2; }
    // Needs the exact number, not at least that many: a total already past count lets the 40 s run
    // out and gives false.
    bool HavePaid(int count) {
        return RunUntil([=, this] { return Paid() == count; }, 40);
    }

    Ref<Area> area;
    Ref<Storage> money;
    Ref<WaitingLine> line;
};

// ---- Warehouses

class ToyCounter final : public WarehouseTask {
    Ref<Node> GetCustomerAccessory(Ref<Customer> customer, PoolObjectType, bool activation) override {
        return customer->visualing->SetEnableAccessory(CustomerAccessoryTypes::TeddyBear, activation);
    }
};

class WarehouseTest : public CounterTest {
public:
    static constexpr Vec3 kWayOut{-6, 0, 0};

    WarehouseTest() {
        AddPoolTemplate(PoolObjectType::TeddyBear, [](Node& node) {
            const auto& bear = models::PropModels()[static_cast<int>(models::Prop::TeddyBear)];
            AddModel(node, "Bear", kUp * 0.08f, bear.Mesh()).node().SetLocalEulerAngles({0, 180, 0});
        });
        BuildMall([this](Node& shop) {
            const OrderPlan order{.type = PoolObjectType::TeddyBear, .icon = panels::icons::kToy, .secondsToMake = 1};
            station = AddShop<WarehouseArea, WarehouseStation>(shop);
            station->warehouse = warehouse = AddWarehouse(station->node(), {2, 0, 5}, order);
            counter = AddOrderCounter<ToyCounter>(*station, {}, order);
            helper = AddWarehouseHelper(shop, *station, {.at = {-3, 0, 3}});
            // The helper starts switched off, so each test decides whether the player, the helper
            // or nobody delivers.
            helper->node().SetActive(false);
            AddCartReturn(*area.As<WarehouseArea>(), kWayOut, {1, 4});
        });
        cart = PlayerBase::instance->cartStorage;
    }

    // Leaves the player standing at the warehouse with a full cart. A failed ASSERT ends only this
    // helper, and the calling test goes on with whatever was loaded.
    void LoadCart() {
        MovePlayerTo(warehouse->Position() + kSpotInFront);
        ASSERT_TRUE(RunUntil([this] { return cart->IsStorageMax(); }));
    }
    bool PlayerHoldsArmsOut() const { return player->GetInChildren<Animator>()->GetBool("isCarry"); }

    Ref<WarehouseStation> station;
    Ref<Warehouse> warehouse;
    Ref<WarehouseTask> counter;
    Ref<WarehouseHelper> helper;
    Ref<Storage> cart;
};

TEST_F(WarehouseTest, ThePlayerCarriesOrdersToTheFirstThreeInLine) {
    const auto customers = Send(4);
    Run(6);
    EXPECT_TRUE(warehouse->storage->IsStorageMax());
    EXPECT_THAT(counter->customers, testing::UnorderedElementsAre(customers[0], customers[1], customers[2]));
    EXPECT_TRUE(station->customerNeedVisual->IsActiveSelf());

    LoadCart();
    Run(0.5);
    EXPECT_TRUE(PlayerHoldsArmsOut());
    Shot("warehouse_loaded");
    MovePlayerTo(counter->Position());
    ASSERT_TRUE(HavePaid(3));
    EXPECT_TRUE(customers[2]->visualing->GetAccessory(CustomerAccessoryTypes::TeddyBear)->IsActiveSelf());
    EXPECT_THAT(line->lineList, testing::ElementsAre(customers[3]));
    EXPECT_FALSE(PlayerHoldsArmsOut());
    // By now the fourth customer may or may not have reached the counter, so the expected number
    // of handlers follows from whether anyone is there.
    EXPECT_EQ(counter->OnOrderComplete.Count(), counter->HasCustomers() ? 1 : 0);
}

TEST_F(WarehouseTest, TheHelperServesALineThatWasThereBeforeItAndWaitsWithTheNextOrder) {
    Send(5);
    helper->node().SetActive(true);
    ASSERT_TRUE(HavePaid(2));
    Run(1.6);
    Shot("warehouse_helper");
    ASSERT_TRUE(HavePaid(5));
    Run(6);
    EXPECT_EQ(helper->storage->StoredCount(), 1);
    EXPECT_LT(Distance(helper->Position(), counter->Position()), 0.3f);
    EXPECT_NEAR(helper->node().EulerAngles().y, 180, 5);
    EXPECT_FALSE(station->customerNeedVisual->IsActiveSelf());
    EXPECT_THAT(Complaints(), testing::IsEmpty());
}

TEST_F(WarehouseTest, TheHelperStandsBackWhileThePlayerHasOrdersToGive) {
    helper->node().SetActive(true);
    Send(1);
    ASSERT_TRUE(HavePaid(1));
    LoadCart();
    Run(5);
    MovePlayerTo(counter->Position());

    Send(2);
    ASSERT_TRUE(HavePaid(3));
    // Two below full proves that both orders came from the cart: had the helper served one of
    // them, only one would be missing.
    EXPECT_EQ(cart->StoredCount(), cart->maxCapacity - 2);

    MovePlayerTo(kAside);
    Send(1);
    ASSERT_TRUE(HavePaid(4));
    EXPECT_EQ(cart->StoredCount(), cart->maxCapacity - 2);
}

TEST_F(WarehouseTest, TheShopCarriesOnAfterBeingSwitchedOffAndOn) {
    helper->node().SetActive(true);
    for (const bool forAnUpgrade : {true, false}) {
        // Money from the first pass stays in the pile, so each pass counts from its own start: the
        // first waits for 3, the second for 6.
        const int paid = Paid();
        warehouse->storage->SendBackAllObjects();
        helper->storage->SendBackAllObjects();
        Send(3);
        // The area hears of the upgrade before the station goes off, and of the chosen option only
        // after it is back on; the second pass does the switching alone.
        if (forAnUpgrade) area->BeforeOptionChosen(true);
        station->node().SetActive(false);
        Run(3);
        station->node().SetActive(true);
        if (forAnUpgrade) area->OnOwnershipOptionChosen(2, 0);
        EXPECT_TRUE(HavePaid(paid + 3));
    }
}

TEST_F(WarehouseTest, ABusyShopKeepsServingThroughUpgradesAtRandomMoments) {
    constexpr int kRounds = 20;
    helper->node().SetActive(true);
    for (int round = 0; round < kRounds; ++round) {
        Send(4);
        Run(Random::Range(0.0f, 8.0f));
        area->BeforeOptionChosen(true);
        area->node().SetActive(false);
        Run(1);
        area->node().SetActive(true);
        area->OnOwnershipOptionChosen(2, 0);
        ASSERT_TRUE(RunUntil([this] { return line->GetLineCount() == 0; }, 40)) << "round " << round;
    }
    Run(10);
    EXPECT_THAT(*Customer::activeCustomers, testing::IsEmpty());
    // After twenty upgrades there is no order handler left over and the helper still has a single
    // arrival handler, so rebuilding does not add subscriptions.
    EXPECT_EQ(counter->OnOrderComplete.Count(), 0);
    EXPECT_EQ(helper->aiMovement->OnDestinationReach.Count(), 1);
}

TEST_F(WarehouseTest, ACustomerDestroyedWhileWaitingCostsNoOrder) {
    const auto customers = Send(2);
    Run(3);
    customers[0]->DestroyCustomer();
    // The helper starts only after the customer is gone, so no order can have reached that
    // customer first, and the one payment must come from the other.
    helper->node().SetActive(true);
    EXPECT_TRUE(HavePaid(1));
}

TEST_F(WarehouseTest, ADirectCompletionNeedsACustomerAndNoCarrier) {
    int completions = 0;
    counter->OnTaskDirectReady.Add(listener, [&] { ++completions; });
    // Nobody is waiting yet, so this call has to be dropped; the zero below shows that it is not
    // kept for the customer who comes later.
    counter->DirectCompleteTask(counter->node());
    Send(1);
    Run(3);
    EXPECT_EQ(completions, 0);
    counter->DirectCompleteTask(counter->node());
    Run(1.5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Paid(), 1);
    EXPECT_FALSE(counter->taskReady);
}

TEST_F(WarehouseTest, TheWayOutEmptiesTheCart) {
    LoadCart();
    MovePlayerTo(kWayOut);
    Run(0.1);
    EXPECT_TRUE(cart->IsEmpty());
    EXPECT_FALSE(PlayerHoldsArmsOut());
}

// ---- Food stations

class Canteen final : public Area {
public:
    Ref<Node> sign;

    Ref<Node> NoSeatSign() const override { return sign; }
};

class CanteenStation final : public FoodStation {};

class FoodStationTest : public CounterTest {
public:
    FoodStationTest() {
        SupplyTableware(*Pool::instance);
        AddPoolTemplate(PoolObjectType::Pizza);
        BuildMall([this](Node& shop) {
            station = AddShop<Canteen, CanteenStation>(shop);
            sign = area.As<Canteen>()->sign = AddNoSeatSign(shop, {0, 2, -1});
            AddFurniture(shop, "Counter", {}, Model(models::Counter, Vec2{3, 0.9f}, paint::kRed), {3, 0.9f, 0.9f});
            station->trayTransformRef = shop.AddChild("TrayPoint", kUp * models::kCounterHeight);
            station->trayReadyChildCount = 1;
            till = AddTask(*station, "Till", {.at = {-1, 0, 1.5f}, .icon = panels::icons::kMoney});
            oven = AddTask(*station, "Oven", {.at = {2, 0, 1.5f}, .icon = panels::icons::kPizza});
            AddTable(shop, {.at = {-3, 0, -3}});
            chairs = shop.GetAllInChildren<Chair>();
        });
        till->OnTaskReady.Add(station, &FoodStation::TrySpawnTray);
    }

    bool Opens(Ref<Task> task) {
        return RunUntil([=] { return task->taskReady; }, 6);
    }
    // What a shop's register and kitchen do.
    void RingUp() {
        ASSERT_TRUE(Opens(till));
        till->CompleteTask();
        station->OnTakenReceipt(station->currentCustomer);
    }
    void Cook() {
        ASSERT_TRUE(Opens(oven));
        Pool::instance->Get(PoolObjectType::Pizza).SetParent(station->tray);
        // The pizza alone is not enough: the tray counts as ready only once the oven's task is
        // completed as well.
        EXPECT_FALSE(station->IsTrayReady());
        oven->CompleteTask();
    }
    void HandOver() {
        ASSERT_TRUE(station->IsTrayReady());
        // The exchange empties station->tray before the customer is told, as arguments are
        // evaluated before the call; the station then no longer holds a tray that has gone with
        // the customer.
        CustomerEat::Get(station->currentCustomer)->OnTrayReady(std::exchange(station->tray, nullptr), station);
    }

    Ref<FoodStation> station;
    Ref<Task> till, oven;
    Ref<Node> sign;
    std::vector<Ref<Chair>> chairs;
};

TEST_F(FoodStationTest, CustomersAreServedInTurnEatAndLeaveDishesThatHoldUpTheNext) {
    const auto customers = Send(3);
    for (const int turn : {0, 1}) {
        RingUp();
        EXPECT_EQ(station->currentCustomer, customers[turn]);
        EXPECT_EQ(FoodStation::HasCustomer(customers[turn]), station);
        Cook();
        HandOver();
    }
    Run(4);
    Shot("diners");
    ASSERT_TRUE(RunUntil([&] { return chairs[0]->isDirty && chairs[1]->isDirty; }));

    RingUp();
    Run(2);
    EXPECT_TRUE(sign->IsActiveSelf());
    // The third customer has paid, yet the oven stays shut while both chairs are dirty; cleaning
    // one of the two is enough for Cook to go on.
    EXPECT_FALSE(oven->taskReady);
    Shot("no_seat");
    chairs[0]->SetChairAvailable();
    Cook();
    HandOver();
    Run(1);
    EXPECT_FALSE(sign->IsActiveSelf() || station->currentCustomer);
    EXPECT_EQ(station->OnSuccess.Count(), 0);
    EXPECT_EQ(Paid(), 3);
    EXPECT_THAT(Complaints(), testing::IsEmpty());
}

TEST_F(FoodStationTest, AnUpgradeClearsTheCounterEvenOfOneWhoHasPaid) {
    const auto customers = Send(2);
    RingUp();
    Cook();
    const Ref<Node> tray = station->tray;

    area->BeforeOptionChosen(true);
    EXPECT_FALSE(customers[0] || customers[1] || station->tray);
    EXPECT_FALSE(tray->IsActiveInHierarchy());
    EXPECT_EQ(tray->ChildCount(), 1);

    area->OnOwnershipOptionChosen(2, 0);
    Send(1);
    RingUp();
    // One payment from before the upgrade and one from the new customer; customers[1] was removed
    // before paying.
    EXPECT_TRUE(HavePaid(2));
}

TEST_F(FoodStationTest, SwitchingItOffDestroysItsCurrentAndCachedCustomers) {
    const Ref<Customer> current = Send(1)[0];
    // Once the till is open the first customer is at the counter, so the next one sent is held as
    // cached instead.
    ASSERT_TRUE(Opens(till));
    const Ref<Customer> cached = Send(1)[0];
    EXPECT_EQ(FoodStation::HasCustomer(cached), station);

    station->node().SetActive(false);
    EXPECT_FALSE(current || cached || station->tray);
    EXPECT_THAT(*FoodStation::foodStations, testing::IsEmpty());
}

TEST_F(FoodStationTest, TheOtherWatchdogServesACachedCustomerWhomNobodyElseDoes) {
    const Ref<Customer> forgotten = station->customerCached = NewCustomer(line->GetLinePointAtIndex(0)->Position());
    station->StartRoutine(station->WaitForCustomerBugController());
    // The two waits bracket the watchdog's delay: nothing at 1.9 s, customer served by 2.2 s.
    Run(1.9);
    EXPECT_FALSE(station->currentCustomer);
    Run(0.3);
    EXPECT_EQ(station->currentCustomer, forgotten);
    EXPECT_TRUE(till->taskReady);
}

TEST_F(FoodStationTest, TheTrayWatchdogReplacesACustomerWhoHasStrayed) {
    const Ref<Customer> stray = Send(1)[0];
    RingUp();
    const Ref<Customer> next = NewCustomer(line->GetLinePointAtIndex(0)->Position());
    // Added by hand, since this customer was not sent through the area. The line needs someone in
    // it for the watchdog to put in the stray's place.
    line->AddCustomer(next);
    stray->node().SetPosition({12, 0, -12});

    station->StartRoutine(station->TrayController());
    Run(1.2);
    EXPECT_TRUE(Logged("current customer too far from tray") && Logged("tray case!"));
    EXPECT_EQ(station->currentCustomer, next);
    EXPECT_TRUE(till->taskReady);
}

}  // namespace
}  // namespace mall

/*
 * Follows customers of a coffee shop from the till to a table: they pay, the drinks are made, a
 * tray goes with them to a chair, and a dirty dish stays behind until the player takes it. Dirty
 * chairs stop the trade and bring up a sign. The fixture opens the shop with a helper and no
 * customers, and keeps the first chair as the one the tests watch. Two tests put passers-by back
 * in to fill the tables or to keep service going through repeated upgrades.
 */
#include <algorithm>

#include "content/prefabs/shops/drink_shops.h"
#include "core/pool.h"
#include "customers/customer_drink.h"
#include "player/player_movement.h"
#include "shops/drinks/drink_chair.h"
#include "shops/drinks/drink_station.h"
#include "support/engine/shot.h"
#include "support/game/mall_test.h"
#include "world/areas/waiting_line.h"
#include "world/storage/player_storage.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"

namespace mall {
namespace {

// A coffee shop with its helper, and nobody in it but those whom a test admits.
class DrinksTest : public MallTest {
public:
    DrinksTest() {
        OpenShop(prefabs::kCoffeeShop);
        station = shops.front()->GetInChildren<DrinkStation>();
        area = station->MyArea;
        chair = station->chairs.front();
        // Closed to passers-by before those present are destroyed, so that nobody new picks the
        // shop in between.
        area->CanCustomersPickThisArea = false;
        for (const auto customer : Scene::FindAll<Customer>()) customer->DestroyCustomer();
        Buy("coffeeHelper1_1");
    }

    // The new customer is taken from the back of the line directly after spawning, which relies on
    // its joining the line at once.
    Ref<Customer> Admit() {
        area->SpawnCustomer();
        return station->waitingLine->lineList.back();
    }

    // The customer is captured by value, and the limit of 40 covers making the drinks as well as
    // the walk to the chair.
    [[nodiscard]] bool AwaitDrinking(Ref<Customer> customer) {
        return RunUntil([=] { return CustomerDrink::Get(customer)->IsDrinking(); }, 40);
    }

    int Paid() { return Served(area->ownershipType); }
    void StandBy(Ref<Node> place) { StandAt({place->Position().x, place->Position().z}); }

    Ref<DrinkStation> station;
    Ref<Area> area;
    Ref<DrinkChair> chair;
};

TEST_F(DrinksTest, ACustomerPaysAtTheTillDrinksAndLeavesADishForThePlayer) {
    const Ref<Customer> customer = Admit();
    ASSERT_TRUE(RunUntil([&] { return Paid() == 1; }));
    EXPECT_FALSE(station->IsTrayReady()) << "The drink is made after it is paid for";

    ASSERT_TRUE(AwaitDrinking(customer));
    std::vector<std::string> onTray;
    for (const Ref<Node> item : chair->currentTray->Children()) onTray.push_back(item->name);
    EXPECT_THAT(onTray, testing::UnorderedElementsAre("Board", "Receipt", "CoffeeCup", "Donut"));
    // The time is measured from the start of drinking: after 4.9 seconds the table is still in
    // use, and after 6.9 it is dirty and free of its customer.
    Run(4.9);
    EXPECT_FALSE(chair->IsDirty);
    Run(2);
    EXPECT_TRUE(chair->IsDirty && !chair->IsOccupied);
    EXPECT_EQ(customer->roamingState, CustomerRoamingState::Leaving);

    Storage& hands = *PlayerMovement::instance->storage;
    // The player arrives with a cup in hand. Afterwards it holds one thing, the dish, so the cup
    // has given way to it.
    hands.Take(Pool::instance->Get(PoolObjectType::CoffeeCup));
    StandBy(chair->movePoint);
    EXPECT_TRUE(chair->IsFree());
    EXPECT_TRUE(hands.HasType(PoolObjectType::TrayDish));
    EXPECT_EQ(hands.StoredCount(), 1);
}

TEST_F(DrinksTest, DirtyTablesStopTheTradeUntilOneIsCleared) {
    area->CanCustomersPickThisArea = true;
    StandAt({shops.front()->Position().x + 0.9f, shops.front()->Position().z - 3.8f});
    ASSERT_TRUE(RunUntil([&] { return station->chairs[2]->currentTray != nullptr; }, 120));
    Run(1);
    Shot("cafe_tables");
    ASSERT_TRUE(RunUntil([&] { return std::ranges::all_of(station->chairs, &DrinkChair::IsDirty); }, 120));
    Run(10);
    // Nobody clears the tables, so each chair is used once and the payments stop at the number of
    // chairs.
    EXPECT_EQ(Paid(), std::ssize(station->chairs));
    EXPECT_TRUE(area->NoSeatSign()->IsActiveSelf());
    EXPECT_FALSE(area->CustomerPickCondition());

    StandBy(chair->movePoint);
    // Clearing a single chair takes the sign down and lets trade resume.
    EXPECT_FALSE(area->NoSeatSign()->IsActiveSelf());
    EXPECT_TRUE(RunUntil([&] { return Paid() > std::ssize(station->chairs); }));
}

// A customer pays, and leaves the line, as its receipt lands, before its drinks are made. Should the seats go
// meanwhile, it waits for one once they are done, and the sign asks the player to clear a dish.
TEST_F(DrinksTest, SeatsTakenWhileTheDrinksAreMadeAreAskedForOnceTheyAreDone) {
    // Counts the tasks whose fill is on view; with no work left at the counter there should be
    // none.
    const auto fillsShown = [&] {
        return std::ranges::count_if(station->taskList,
                                     [](Ref<Task> task) { return task->taskFill->node().IsActiveSelf(); });
    };
    const Ref<Customer> customer = Admit();
    ASSERT_TRUE(RunUntil([&] { return Paid() == 1; }));
    ASSERT_FALSE(station->waitingLine->HasCustomer(customer));
    EXPECT_FALSE(area->NoSeatSign()->IsActiveSelf());
    // The chairs are taken after the payment but before the drinks are done, which is too late for
    // the customer to be turned away.
    for (const Ref<DrinkChair> seat : station->chairs) seat->SetDirty(Pool::instance->Get(PoolObjectType::Tray));

    ASSERT_TRUE(RunUntil([&] { return station->AllTasksComplete(); }, 40));
    Run(1);
    Shot("cafe_no_seat_after_last_task");
    EXPECT_TRUE(area->NoSeatSign()->IsActiveSelf());
    EXPECT_EQ(fillsShown(), 0);
    EXPECT_EQ(station->currentCustomer, customer) << "The counter is held until the customer finds a seat";

    // The first chair is the one cleared, so it has to be the one the waiting customer gets, and
    // the counter is released as it goes.
    StandBy(chair->movePoint);
    ASSERT_TRUE(AwaitDrinking(customer));
    EXPECT_EQ(chair->CurrentCustomer, customer);
    EXPECT_FALSE(station->currentCustomer);
}

TEST_F(DrinksTest, APooledDrinkerFreesItsChairAndTakesTheTray) {
    const Ref<Customer> customer = Admit();
    ASSERT_TRUE(AwaitDrinking(customer));
    // The tray is remembered before the customer is sent back, so that its removal can be checked
    // afterwards. Six seconds give any remaining part of the drinking time to pass.
    const Ref<Node> tray = chair->currentTray;
    customer->SendBack();
    Run(6);
    EXPECT_TRUE(chair->IsFree());
    EXPECT_FALSE(tray);
}

TEST_F(DrinksTest, AnUpgradeAtAnyMomentLeavesACleanShopThatServes) {
    // The moments follow one service from the first task to full tables. The conditions are
    // evaluated again at each step because they read the shop's current state.
    const std::function<bool()> moments[] = {
        [&] { return station->taskList.front()->progress() > 0.5f; },
        [&] { return station->currentCustomer && !station->waitingLine->HasCustomer(station->currentCustomer); },
        [&] { return station->taskList.back()->progress() > 0.6f; },
        [&] { return station->IsTrayReady(); },
        [&] { return chair->currentTray != nullptr; },
        [&] { return chair->IsDirty; },
        [&] { return station->chairs.back()->IsDirty && area->NoSeatSign()->IsActiveSelf(); },
    };
    area->CanCustomersPickThisArea = true;
    // Looping by reference matters: the failure message works out the number of the moment from
    // its address in the array.
    for (const auto& moment : moments) {
        ASSERT_TRUE(RunUntil(moment, 150)) << "Service ended before moment " << &moment - moments;
        area->BeforeOptionChosen(true);
        Run(1);
        area->OnOwnershipOptionChosen(1, 1);
        // Whatever was interrupted, all chairs must be free again and no tray, customer or dirty
        // dish left over. The next moment is then reached from a fresh service.
        EXPECT_EQ(station->GetAvailableChairCount(), std::ssize(station->chairs));
        EXPECT_FALSE(station->Tray || station->currentCustomer || chair->dirtyTray);
    }
    EXPECT_TRUE(RunUntil([&] { return chair->IsDirty; }, 60));
}

}  // namespace
}  // namespace mall

/*
 * Runs a small kiosk with a real line of customers and checks that they are served, pay once and
 * leave, whatever happens to the shop meanwhile. AreaTest builds the kiosk with two levels, of
 * which ChooseLevel switches one on, sharing a waiting line and a money pile; Queue sends
 * customers in, and either the player at the till or a hired clerk serves them. Further tests turn
 * to the registry that picks shops for customers. SeatTest adds a stool and a seated customer for
 * the cases of leaving. Counts of served customers and stored money show whether a visit was lost
 * or paid twice.
 */
#include "content/models/palettes.h"
#include "content/panels/kit/look.h"
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "content/prefabs/people/customers.h"
#include "content/prefabs/people/staff.h"
#include "customers/customer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/random.h"
#include "shops/shop_manager.h"
#include "support/engine/shot.h"
#include "support/game/shop_floor_test.h"

namespace mall {
namespace {

using namespace prefabs;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr OwnershipType kKiosk = OwnershipType::Pizza;
// Both the place of the till's task and the spot the tests walk the player to, so the two cannot
// drift apart.
constexpr Vec3 kTill{0, 0, 1.9f};
constexpr Vec3 kCounterSize{3.4f, 0.9f, 0.8f};

// The top is 0.2 wider and 0.1 deeper than the body, so it overhangs. It changes only the look, as
// the collider uses kCounterSize.
void Counter(MeshBuilder& m, Color color) {
    m.Box({}, kCounterSize, color).OnBase();
    m.Box(kUp * kCounterSize.y, {3.6f, 0.1f, 0.9f}, paint::kCream);
}

// The least that makes a shop: the base visit, and then on to the next.
class Kiosk final : public Station {
public:
    int served = 0;

    Job WaitForCustomer(Ref<Customer> customer, CancelToken token) override {
        // Counting and routing come after the base visit, so a visit cancelled halfway counts as
        // unserved. The upgrade test relies on this when it expects 0 for the first level.
        co_await Station::WaitForCustomer(customer, token);
        ++served;
        customer->RouteOn(MyArea->ownershipType);
    }
};

class AreaTest : public ShopFloorTest {
protected:
    void OpenKiosk(const Prefab& extra = [](Node&) {}) {
        BuildMall([&](Node& floor) {
            Node& shop = floor.AddChild("Kiosk");
            // The centre is raised by half the height, 0.45, so that the box stands on the floor
            // rather than sinking into it.
            shop.Add<BoxCollider>(kCounterSize, kUp * kCounterSize.y / 2.0f);
            area = AddArea<TestArea>(shop, kKiosk, {{3, 0, -9}, {2.5f, 0, -6}});
            // Five places but a limit of four: the line is full while its last place is still
            // free.
            line = AddWaitingLine(shop, {.head = {0, 0, -1.1f}, .places = 5, .limit = 4});
            money = AddMoneyPile(shop, {-3, 0, 0});
            levels = AddLevels<Kiosk>(shop, 2, *line, money, [](Kiosk& kiosk, int level) {
                AddModel(kiosk.node(), "Counter", {}, Model(Counter, level == 1 ? paint::kRed : paint::kPurple));
                AddTask(kiosk, "Till", {.at = kTill, .icon = panels::icons::kPizza});
            });
            // Runs last, so an extra may use the area, the line and both levels. Hire and the test
            // with a second line depend on this.
            extra(shop);
        });
    }

    static void Hire(Node& shop) { AssignTasks(AddStaff(shop, "Clerk", {.at = {2.8f, 0, 2.5f}}), shop); }

    std::vector<Ref<Customer>> Queue(int count) {
        std::vector<Ref<Customer>> customers;
        for (int index = 0; index < count; ++index) {
            // The gap of 0.7 s keeps arrivals in the order they were sent, so an index in the
            // result is also a place in the line.
            area->SendCustomer(customers.emplace_back(NewCustomer()), false);
            Run(0.7);
        }
        return customers;
    }

    // Levels count from 1 and the list from 0, so level 2 switches on levels[1] alone. The
    // stations are switched before the area is told, so that it finds the chosen one active.
    void ChooseLevel(int level) {
        for (int index = 0; index < std::ssize(levels); ++index) levels[index]->node().SetActive(index + 1 == level);
        area->OnOwnershipOptionChosen(level, 0);
    }

    bool StandInLine() const {
        // Heights are left out of the customer's position. An empty line passes too, so check the
        // count as well where that matters.
        return std::ranges::all_of(line->lineList, [this](Ref<Customer> customer) {
            return Distance(Flattened(customer->Position()), line->GetCustomersLinePoint(customer)->Position()) < 0.05f;
        });
    }

    // Adds up both levels, as an upgrade moves the serving from one counter to the other.
    int Served() const { return levels[0]->served + levels[1]->served; }
    static bool MallIsEmpty() { return Customer::activeCustomers->empty(); }

    Ref<Area> area;
    Ref<WaitingLine> line;
    Ref<Storage> money;
    std::vector<Ref<Kiosk>> levels;
};

TEST_F(AreaTest, CustomersQueueAreServedByThePlayerPayAndLeave) {
    OpenKiosk();
    const auto customers = Queue(3);
    // The last one sent is still walking, and is listed as routing until it reaches the line.
    EXPECT_THAT(levels[0]->routingCustomers, testing::Contains(customers[2]));
    ASSERT_TRUE(RunUntil([&] { return StandInLine(); }));
    Run(2);
    Shot("kiosk_waiting");
    EXPECT_THAT(levels[0]->routingCustomers, IsEmpty());
    EXPECT_EQ(levels[0]->currentCustomer, customers[0]);
    EXPECT_EQ(customers[2]->roamingState, CustomerRoamingState::WaitingAtStation);
    // The head of the line already holds the counter, but nobody is at the till, so no visit may
    // end.
    EXPECT_EQ(Served(), 0);

    MovePlayerTo(kTill);
    Run(0.65);
    Shot("kiosk_serving");
    ASSERT_TRUE(RunUntil([&] { return Served() == 1; }, 1));
    Run(0.2);
    Shot("kiosk_paid");
    EXPECT_THAT(line->lineList, ElementsAre(customers[1], customers[2]));

    ASSERT_TRUE(RunUntil(MallIsEmpty));
    // Three customers at 2 each.
    EXPECT_EQ(money->StoredCount(), 6);
    EXPECT_EQ(levels[0]->OnSuccess.Count(), 0);
    EXPECT_THAT(Complaints(), IsEmpty());
}

TEST_F(AreaTest, AnUpgradeTakesTheCustomerBeingServedAndTheHelperServesTheRest) {
    OpenKiosk(Hire);
    const auto customers = Queue(3);
    ASSERT_TRUE(RunUntil([&] { return levels[0]->taskList[0]->progress() > 0.6f; }));
    Shot("kiosk_helper");

    area->BeforeOptionChosen(true);
    // The customer at the counter is destroyed with the upgrade, so the reference reads as null.
    // The two behind keep their places.
    EXPECT_FALSE(customers[0]);
    const Ref<Customer> latecomer = NewCustomer();
    area->SendCustomer(latecomer, false);
    // Whoever is sent while the choice is open is not left standing in the mall.
    EXPECT_FALSE(latecomer->node().IsActiveInHierarchy());
    Run(4);
    EXPECT_THAT(line->lineList, ElementsAre(customers[1], customers[2]));

    ChooseLevel(2);
    ASSERT_TRUE(RunUntil(MallIsEmpty));
    // The first visit was cut off at the old level and the other two were made at the new one, so
    // 2 × 2 = 4 is stored.
    EXPECT_EQ(levels[0]->served, 0);
    EXPECT_EQ(levels[1]->served, 2);
    EXPECT_EQ(money->StoredCount(), 4);
    EXPECT_THAT(Complaints(), IsEmpty());

    area->BeforeOptionChosen(true);
    EXPECT_TRUE(customers[2]) << "one who has paid is left alone";
}

TEST_F(AreaTest, TheLineKeepsMovingThroughUpgradesAtAnyMoment) {
    OpenKiosk([&](Node& shop) {
        // The clerk serves and the spawner keeps customers coming, so the line can go on without
        // any help from the test.
        Hire(shop);
        AddSpawner(*stage, {.entrance = door});
        AddDestination(*stage, *routes, kKiosk);
    });
    ShopManager::Instance()->defaultActivationLockTime = 2;

    Rng dice(7);
    for (int round = 0; round < 12; ++round) {
        const int before = Served();
        // Each round starts by waiting for one more customer to be served, so a line stuck by the
        // previous upgrade fails here, with the round's number.
        ASSERT_TRUE(RunUntil([&] { return Served() > before; }, 20)) << round;
        Run(dice.Range(0.0f, 4.0f));
        area->BeforeOptionChosen(true);
        Run(dice.Range(0.0f, 1.5f));
        // Gives 1 or 2, since the upper bound is left out. The same level may come up again, which
        // is a case of its own.
        ChooseLevel(dice.Range(1, 3));
    }
    for (const Ref<Customer> customer : *Customer::activeCustomers) {
        // Customers are sent on again and again here. More than one listener would mean that an
        // old walk's callback was kept and would fire along with the new one.
        EXPECT_LE(customer->aiMovement->OnDestinationReach.Count(), 1);
    }
    EXPECT_LE(Customer::activeCustomers->size(), 8U);
    EXPECT_THAT(Complaints(), IsEmpty());
}

TEST_F(AreaTest, AHeadWhoseWalkWasCutShortIsSentOn) {
    OpenKiosk();
    MovePlayerTo(kTill);
    const Ref<Customer> customer = Queue(1).front();
    ASSERT_TRUE(RunUntil([&] { return customer->Position().z > -4; }));
    // The head of the line is at z -1.1, so a stop just past -4 leaves the customer short of its
    // place. The line has to notice and send it on, or nobody behind could ever be served.
    customer->aiMovement->StopMoving();
    EXPECT_TRUE(RunUntil([&] { return Served() == 1; }, 6));
}

TEST_F(AreaTest, ACustomerPaysOnceHoweverManyVisitsItWasGiven) {
    OpenKiosk();
    const Ref<Customer> customer = Queue(1).front();
    ASSERT_TRUE(RunUntil([&] { return levels[0]->currentCustomer == customer; }));
    // Choosing the level already in use gives the waiting customer another visit on top of the
    // first. The 2 stored at the end is a single payment.
    ChooseLevel(1);  // as after a first purchase, which cancels no visit
    MovePlayerTo(kTill);
    ASSERT_TRUE(RunUntil(MallIsEmpty));
    EXPECT_EQ(money->StoredCount(), 2);
}

TEST_F(AreaTest, InstantCustomersAppearInTheLineAsItHasRoom) {
    OpenKiosk();
    // One more than the limit. The fifth is held back, not lost, and comes in as soon as the line
    // is cleaned, which explains the count of 1 at the end.
    for (int count = 0; count < 5; ++count) area->SpawnCustomer();
    Run(1);
    EXPECT_EQ(line->GetLineCount(), 4);
    EXPECT_TRUE(StandInLine());

    levels[0]->SendCustomer(NewCustomer());
    EXPECT_EQ(CountLogged("customer max limit reached!"), 1);
    // No place is offered although the fifth is free, because the limit is reached first.
    EXPECT_FALSE(line->GetFirstEmptyLine());

    line->CleanLine();
    EXPECT_TRUE(MallIsEmpty());
    Run(0.2);
    EXPECT_EQ(line->GetLineCount(), 1);
}

TEST_F(AreaTest, TheActiveStationWithTheShortestLineIsChosen) {
    OpenKiosk([&](Node& shop) {
        levels[1]->waitingLine = AddWaitingLine(shop, {.head = {6, 0, 0}, .places = 1});
        levels[1]->node().SetActive(true);
    });
    // An even count goes to the first station, and the second, with its single place, is full
    // after one customer. The rest go to the first: 1 + 3 = 4, which is its limit.
    for (const int expected : {0, 1, 0, 0, 0}) {
        area->SendCustomer(NewCustomer(), false);
        EXPECT_EQ(area->lastGetStation, levels[expected]);
    }
    // With true the full lines are considered as well, and one customer is fewer than four. The
    // ordinary send that follows finds no room and logs an error.
    EXPECT_EQ(area->GetAvailableStation(true), levels[1]);
    area->SendCustomer(NewCustomer(), false);
    EXPECT_TRUE(Logged("Cinema station err"));

    levels[0]->node().SetActive(false);
    EXPECT_EQ(area->GetCurrentStation(), levels[1]);
    area->stations = {levels[0]};
    EXPECT_EQ(area->GetAvailableStation(true), levels[0]) << "an only station counts even while it is off";
}

// ---- The registry

TEST_F(AreaTest, ALockKeepsCommandsAwayForItsTimeButNotTheRandomPick) {
    OpenKiosk();
    ShopManager& shops = *ShopManager::Instance();
    shops.commandsActivationLocks[kKiosk] = 2;
    shops.SetActivationLock(kKiosk);
    Run(1.5);
    // A second call must not start the lock over. It was set for 2 s, and 1.5 + 0.6 = 2.1 s of
    // game time is enough for it to end; started over, it would last until 3.5 s.
    shops.SetActivationLock(kKiosk);
    // The second that passes at scale 0 must not count, or the lock would be over at 2.5 s.
    Time::SetScale(0);
    Run(1);
    EXPECT_FALSE(shops.GetExecutableCondition(kKiosk));
    Time::SetScale(1);

    const Ref<Customer> customer = NewCustomer();
    // Only commands respect the lock; the random pick still sends a customer here while it is on.
    EXPECT_TRUE(shops.PickShopForCustomer(customer));
    EXPECT_TRUE(line->HasCustomer(customer));
    Run(0.6);
    EXPECT_TRUE(shops.GetExecutableCondition(kKiosk));

    area->node().SetActive(false);
    EXPECT_FALSE(shops.GetExecutableCondition(kKiosk) || shops.CanPickShopForCustomer());
    EXPECT_THAT(Complaints(), IsEmpty());
    shops.GetExecutableCondition(OwnershipType::ClothChange2);
    EXPECT_TRUE(Logged("[ShopManager] Cannot get area for type: ClothChange2"));
}

TEST_F(AreaTest, ASecondShopOfATypeIsRefused) {
    // Registering the rival raises an error during the build, which has to be announced beforehand
    // or the test would fail on it.
    ExpectUncaughtErrors(1);
    Ref<Area> rival;
    OpenKiosk([&](Node&) { rival = AddArea<TestArea>(stage->node().AddChild("Rival"), kKiosk); });
    EXPECT_EQ(ShopManager::Instance()->FindShop(kKiosk), area);
    rival->node().SetActive(false);
    EXPECT_EQ(ShopManager::Instance()->FindShop(kKiosk), area) << "the refused one takes nothing away as it goes";
}

// A map that places a shop type the command table lacks: the pick fails and says which type, so that the caller
// draws again, and nobody is sent anywhere; once the type has its command, the same shop is picked.
TEST_F(AreaTest, AShopWhoseTypeHasNoCommandIsNotPicked) {
    OpenKiosk();
    ShopManager& shops = *ShopManager::Instance();
    // A copy, so the command can be put back after it is erased from the table.
    const CustomerCommand command = shops.commands.at(kKiosk);
    shops.commands.erase(kKiosk);

    const Ref<Customer> customer = NewCustomer();
    EXPECT_FALSE(shops.CanPickShopForCustomer());
    EXPECT_FALSE(shops.PickShopForCustomer(customer));
    // One line from each of the two calls above, as both look the command up.
    EXPECT_EQ(CountLogged("Area command not implemented: Pizza"), 2);
    EXPECT_FALSE(line->HasCustomer(customer));
    EXPECT_NE(customer->roamingState, CustomerRoamingState::WalkingToStation);

    shops.commands[kKiosk] = command;
    EXPECT_TRUE(shops.PickShopForCustomer(customer));
    EXPECT_TRUE(line->HasCustomer(customer));
}

TEST_F(AreaTest, ALineThatLeavesTheFloorFailsTheBuild) {
    // Kept in a function so that the matcher makes the call and catches what the build throws.
    const auto build = [this] { BuildMall([](Node& floor) { AddWaitingLine(floor, {.head = {0, 0, -13}}); }); };
    EXPECT_THAT(build, testing::ThrowsMessage<WiringError>(testing::HasSubstr("off the navigation mesh")));
}

// ---- Seats

class Stool final : public ChairBase {};

class SeatTest : public AreaTest {
protected:
    SeatTest() {
        OpenKiosk([&](Node& shop) { seat = AddSeat<Stool>(shop, "Stool", {.at = {5, 0, -4}, .yaw = 180}); });
        sitter = NewCustomer();
        // The seat is taken from the moment Sit is called, but the customer counts as sitting only
        // on arrival. Both are checked, so that each test starts with a customer settled on the
        // stool.
        seat->Sit(sitter);
        EXPECT_TRUE(seat->IsOccupied && !seat->IsCustomerSitting());
        EXPECT_TRUE(RunUntil([&] { return seat->IsCustomerSitting(); }));
        Run(1);
    }

    Ref<Stool> seat;
    Ref<Customer> sitter;
};

TEST_F(SeatTest, TheLeaverIsRoutedOnWhileTheNextKeepsTheSeat) {
    EXPECT_LT(Distance(sitter->Position(), seat->sittingPoint->Position()), 0.05f);
    const Ref<Customer> next = NewCustomer();
    seat->Leave();
    EXPECT_FALSE(seat->IsOccupied);
    // The next customer takes the seat while the first is still on the way off it. Finishing that
    // first departure must neither free the seat nor clear its new owner.
    seat->Sit(next);

    ASSERT_TRUE(RunUntil([&] { return !sitter->node().IsActiveInHierarchy(); }));
    EXPECT_EQ(seat->CurrentCustomer, next);
    EXPECT_TRUE(RunUntil([&] { return seat->IsCustomerSitting(); }));
    EXPECT_THAT(Complaints(), IsEmpty());
}

TEST_F(SeatTest, ALeaverPooledInMidHopIsNotRouted) {
    seat->Leave();
    Run(0.1);
    // Sent back to the pool 0.1 s into the hop. The rest of the departure must not route the
    // customer, who no longer belongs to this seat.
    sitter->SendBack();
    Run(1);
    EXPECT_NE(sitter->roamingState, CustomerRoamingState::Leaving);
    EXPECT_FALSE(seat->CurrentCustomer);
    EXPECT_THAT(Complaints(), IsEmpty());
}

TEST_F(SeatTest, ASeatWhoseCustomerWasDestroyedIsFreed) {
    sitter->DestroyCustomer();
    // The customer is already gone, yet leaving still has to free the seat, or it would stay taken
    // for good. The missing customer is logged twice along the way.
    seat->Leave();
    EXPECT_FALSE(seat->IsOccupied);
    EXPECT_EQ(CountLogged("Current customer null, using cached customer"), 2);
    EXPECT_EQ(Errors::AbandonedCount(), 0);
}

}  // namespace
}  // namespace mall

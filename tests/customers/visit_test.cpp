/*
 * Plays whole customer visits in a small mall: choosing a shop, eating, resting, dressing,
 * arriving through spawners and going home. A test builds its shops with Open, places people with
 * CustomerAt, gives an order or raises an event, and then runs frames until the state it waits for
 * is reached. Customers come from a pool and go back to it, so being pooled is how a visit ends,
 * and much of what is checked is that nothing of one visit clings to the next. The stage, the
 * routes, the pool and the list of active customers are shared by all the parts, and the last
 * tests run them together.
 */
#include "content/prefabs/people/player.h"
#include "customers/customer_activities.h"
#include "customers/customer_roam_point.h"
#include "customers/customer_wear.h"
#include "customers/passages.h"
#include "customers/shop_roles.h"
#include "customers/spawners/food_customer_spawner.h"
#include "customers/spawners/periodic_spawner.h"
#include "customers/spawners/ride_spawners.h"
#include "economy/ownership/ownership_base.h"
#include "engine/tween/tweens.h"
#include "support/engine/shot.h"
#include "support/game/small_mall_test.h"

namespace mall {
namespace {

using enum CustomerCommand;
using testing::ElementsAre;
using State = CustomerRoamingState;

// ---- Commands and routes

using CommandTest = SmallMallTest;

TEST_F(CommandTest, EveryCommandIsInTheTableAndEachShopHasItsOwn) {
    const auto commands = CustomerCommandsContainer::Shared().CommandsView();
    // One value of the enum has no entry in the table.
    EXPECT_EQ(commands.size(), EnumValues<CustomerCommand>().size() - 1);
    for (const auto* command : commands) {
        const bool leadsToShop = command->ownershipType != OwnershipType::Null;
        // Looking up the command by its shop has to lead back to the same command, which fails as
        // soon as two commands claim one shop. Commands without a shop all share the Null type,
        // and that gives None.
        EXPECT_EQ(CustomerCommandsContainer::CommandFor(command->ownershipType), leadsToShop ? command->name : None);
    }
}

TEST_F(CommandTest, RoutesOfferOpenUnlockedShopsOnTheCustomersFloorAndThenTheDefault) {
    Open([](Node& ground) {
        AddShop(ground, OwnershipType::Pizza, {-4, 0, 4});
        // The layer is set on the parent of the shop's node, which puts the toy shop on the second
        // floor while the pizza shop stays on the first.
        AddShop(ground, OwnershipType::ToyArea, {4, 0, 4}).node().Parent()->layer = kSecondFloorLayer;
    });
    // The first entry mixes a shop on this floor, one on the other, one that was never built and a
    // null command. A command listed twice is offered twice. The second entry for the same shop is
    // not used, so Roam never shows up.
    routes->customerRoutes = {
        {OwnershipType::Coat, {GoToPizzaArea, GoToToyArea, GoToSkiArea, NullCommand, GoToPizzaArea}},
        {OwnershipType::Coat, {Roam}}};
    const Ref<Customer> customer = CustomerAt({});
    const auto offered = [&] { return routes->FindAvailableRoutes(OwnershipType::Coat, customer); };

    EXPECT_THAT(offered(), ElementsAre(GoToPizzaArea, GoToPizzaArea, LeaveAirport));
    // The lock belongs to this customer and takes out both mentions of the pizza shop, which
    // leaves the default.
    customer->SetActivationLock(GoToPizzaArea);
    EXPECT_THAT(offered(), ElementsAre(LeaveAirport));
    // Changing the layer is all it takes to move the customer to the other floor as far as routes
    // are concerned.
    customer->visualing->UpdateLayer(kSecondFloorLayer);
    EXPECT_THAT(offered(), ElementsAre(GoToToyArea, LeaveAirport));
    // A shop without a route entry still yields the default, so the list is not empty.
    EXPECT_THAT(routes->FindAvailableRoutes(OwnershipType::Ski, customer), ElementsAre(LeaveAirport));
}

TEST_F(CommandTest, ACommandThatCannotRunIsRefusedOrSendsTheCustomerHome) {
    Open();
    const Ref<Customer> customer = CustomerAt({});
    customer->ExecuteCommand(None);
    EXPECT_TRUE(Logged("Invalid command type: "));
    EXPECT_EQ(customer->LastExecutedCommand, "");
    // There is no toilet in this mall. The customer stays idle, unlike those below, whose missing
    // shop sends them home.
    customer->ExecuteCommand(GoToToilet);
    EXPECT_EQ(customer->roamingState, State::Idle);

    for (const CustomerCommand command : {GoToGoKartArea, GoToPizzaArea}) {
        // A new customer for each command, because the one before is on the way out.
        const Ref<Customer> stray = CustomerAt({});
        stray->ExecuteCommand(command);
        EXPECT_EQ(stray->roamingState, State::Leaving);
        EXPECT_TRUE(RunUntil([&] { return IsPooled(stray); }));
    }
}

TEST_F(CommandTest, OneWhoCannotReachTheExitIsPooledAfterFourWalks) {
    Open();
    // The start is a place from which no path leads to the exit. Each failed walk logs one stop,
    // and after the fourth the customer is pooled on the spot instead of trying for ever.
    const Ref<Customer> customer = CustomerAt(kVault);
    customer->ExecuteCommand(LeaveAirport);
    ASSERT_TRUE(RunUntil([&] { return IsPooled(customer); }));
    EXPECT_EQ(CountLogged("STUCK STOP"), 4);
    EXPECT_TRUE(Logged("could not reach the exit"));
}

// ---- Meals

class MealTest : public SmallMallTest {
public:
    // Builds a diner with a single chair and a burger counter, then puts a guest in front of the
    // diner. With only one chair a test can block or free all the seating through it. The guest is
    // created after Open, since it needs the finished mall.
    MealTest() {
        Open([this](Node& ground) {
            diner = AddShop<Diner>(ground, OwnershipType::Pizza, {-4, 0, 4});
            chair = AddChair(*diner->node().Parent(), {3, 0, -2});
            burgers = AddShop(ground, OwnershipType::Hamburger, {10, 0, 10});
        });
        guest = CustomerAt({-4, 0, 2});
        eater = CustomerEat::Get(guest);
    }

    Ref<Diner> diner;
    Ref<Counter> burgers;
    Ref<Chair> chair;
    Ref<Customer> guest;
    Ref<CustomerEat> eater;
};

TEST_F(MealTest, WaitsForAChairEatsOnItAndIsNotThrownOutOnTheWayToTheBurgers) {
    IHamburgerStation::Instance = burgers;
    // No routes are set, so this default decides where the guest goes after the meal.
    routes->defaultCommand = GoToHamburgerArea;
    // The only chair is taken, so after being seen off the guest has to stand and wait, with the
    // tray still held in the hands eight seconds later.
    chair->isFull = true;
    diner->SeeOff(guest);
    Run(8);
    EXPECT_EQ(eater->currentTray->Parent(), eater->trayTransformRef);

    chair->isFull = false;
    ASSERT_TRUE(RunUntil([&] { return eater->IsEating(); }));
    Run(2);
    EXPECT_LT(Distance(guest->Position(), chair->Position() + kUp * CustomerEat::kSeatHeight), 0.2f);
    // Sitting down hands the tray over from the guest to the chair's own place for it.
    EXPECT_LT(Distance(eater->currentTray->Position(), chair->trayPos->Position()), 0.01f);

    // The meal is over by now. It counts as one shop visited and leaves the chair dirty, and the
    // guest is already on the way to the burgers, so the rule that sends lingerers home must not
    // catch this one.
    Run(5);
    EXPECT_TRUE(chair->isDirty);
    EXPECT_EQ(guest->ShopCount, 1);
    EXPECT_EQ(guest->roamingState, State::WalkingToStation);
    EXPECT_TRUE(burgers->waitingLine->HasCustomer(guest));
}

TEST_F(MealTest, OneWhoLingersAfterTheMealIsSentHome) {
    // Roaming leads nowhere here, so the guest hangs about after eating until sent home.
    routes->defaultCommand = Roam;
    diner->SeeOff(guest);
    EXPECT_TRUE(RunUntil([&] { return IsPooled(guest); }));
    EXPECT_TRUE(chair->isDirty);
}

TEST_F(MealTest, OneWhoIsPooledAtTheTableFreesTheChairAndLeavesNothingRunning) {
    diner->SeeOff(guest);
    ASSERT_TRUE(RunUntil([&] { return eater->IsEating(); }));
    const Ref<Node> tray = eater->currentTray;
    // Ends the visit in the middle of the meal. The eight seconds that follow are longer than a
    // meal, so a routine left running would show by dirtying the chair, counting the shop or
    // logging that the customer leaves.
    guest->SendBack();
    Run(8);
    EXPECT_TRUE(chair->IsAvailable());
    // The reference turns empty because the tray itself is gone, not just let go.
    EXPECT_FALSE(tray);
    EXPECT_EQ(guest->ShopCount, 0);
    EXPECT_FALSE(Logged("customer leaving"));
}

// ---- Other things to do

using PastimeTest = SmallMallTest;

TEST_F(PastimeTest, MassageAndCashMachineLastTheirBouncesAndEndWhereTheyBegan) {
    Open();
    const Ref<Customer> customer = CustomerAt({});
    const Ref<MeshRenderer> seat = Spawn<MeshRenderer>();
    // Runs an animation to its end on the seat's component and returns the game seconds it took.
    const auto secondsOf = [&](Routine animation) {
        const double start = Time::Now();
        const RoutineHandle running = seat->StartRoutine(std::move(animation));
        EXPECT_TRUE(RunUntil([&] { return !running.IsRunning(); }));
        return Time::Now() - start;
    };

    // The number passed in is not the length of the whole: 0.75 takes about 0.9 s here, and 1.5
    // takes about 2.4 s for the cash machine.
    EXPECT_NEAR(secondsOf(CustomerMassage::Get(customer)->CustomerMassageAnimation(0.75f, seat)), 0.9, 0.15);
    EXPECT_EQ(seat->GetBlendShapeWeight(0), MeshRenderer::kFullWeight);
    EXPECT_NEAR(secondsOf(CustomerATM::Get(customer)->CustomerATMAnimation(1.5f, seat->node())), 2.4, 0.15);
    // The machine's node is moved during the animation and has to come back to the height it
    // started from.
    EXPECT_NEAR(seat->Position().y, 0, 0.001f);
    EXPECT_FALSE(customer->GetAnimator()->GetBool("massage") || customer->GetAnimator()->GetBool("atm"));
}

TEST_F(PastimeTest, ARoamerKeepsItsBenchAndThenGoesShopping) {
    Ref<CustomerRoamPoint> bench;
    Ref<Counter> shop;
    Open([&](Node& ground) {
        bench = ground.AddChild("Bench", {5, 0, 0}).Add<CustomerRoamPoint>();
        // Sitting and reporting itself as occupied are both needed, since the second roamer has to
        // learn that the bench is taken.
        bench->sit = bench->sendOccupiedSignal = true;
        shop = AddShop(ground, OwnershipType::ToyArea, {-4, 0, 4});
    });
    const Ref<Customer> first = CustomerAt({});
    const Ref<Customer> second = CustomerAt({});
    // The order matters: the first to roam claims the only bench.
    stage->Roam(first);
    stage->Roam(second);
    Run(5);
    EXPECT_TRUE(first->GetAnimator()->IsInState("Sit"));
    // An exact comparison, since the second customer finds no free place and never takes a step.
    EXPECT_EQ(Flattened(second->Position()), Vec3{});
    EXPECT_TRUE(RunUntil([&] { return shop->waitingLine->HasCustomer(first); }));
    EXPECT_FALSE(bench->IsOccupied());
}

TEST_F(PastimeTest, AGateLetsTwoThroughForEachCompletionAndShutsBehindTheLast) {
    Ref<CustomerGate> gate;
    Open([&](Node& ground) {
        Node& node = ground.AddChild("Gate");
        gate = node.Add<CustomerGate>();
        gate->gateTask = prefabs::AddTaskSpot(node, "Task", {.at = {2, 0, 0}});
        // Three places in line, one for each customer sent below.
        gate->waypoints = prefabs::AddWalkway(node, "Line", {{0, 0, 1}, {0, 0, 2}, {0, 0, 3}});
        gate->customerControlPoint = node;
        gate->skinnedMeshRenderer = node.Add<MeshRenderer>();
    });
    for (int count = 0; count < 3; ++count) gate->SendCustomer(CustomerAt({0, 0, 5}));

    // Each completed task lets two go: of three, one is left and then none. The two seconds before
    // it give the line time to form, and the door is still open a second after each.
    for (const std::size_t left : {1U, 0U}) {
        Run(2);
        gate->gateTask->CompleteTask();
        Run(1);
        EXPECT_EQ(gate->LineList().size(), left);
        EXPECT_TRUE(gate->IsDoorOpen());
    }
    // With nobody left in line the door closes by itself, and its shape is back at 0. All three
    // are counted as inside.
    Run(5);
    EXPECT_EQ(gate->skinnedMeshRenderer->GetBlendShapeWeight(0), 0);
    EXPECT_EQ(stage->customerStageInfo.stageInsideCount, 3);
}

TEST_F(PastimeTest, FollowersLineUpBehindThePlayerAndTheLiftTakesOneAway) {
    Open([](Node& ground) { prefabs::AddPlayer(ground, {}); });
    const Ref<CustomerLine> file = Spawn<CustomerLine>();
    for (const float x : {3.0f, -3.0f}) file->AddCustomerToList(CustomerAt({x, 0, 2}));
    Run(3);
    // The player starts out facing the camera.
    EXPECT_LT(Distance(Flattened(file->customerList[0]->Position()), {0, 0, 0.6f}), 0.05f);
    EXPECT_LT(Distance(Flattened(file->customerList[1]->Position()), {0, 0, 1.2f}), 0.05f);

    // The lift is added to the running mall afterwards, so the line behind the player has formed
    // before it exists.
    Ref<ElevatorExit> lift;
    Build([&](Node& root) {
        lift = root.AddChild("Lift", {5, 0, 5}).Add<ElevatorExit>();
        lift->exitPoint = lift->node();
    });
    // Taking the customer out of the line comes first, so that the line no longer steers someone
    // who belongs to the lift.
    const Ref<Customer> first = file->GetCustomer();
    lift->SendCustomer(first);
    EXPECT_TRUE(RunUntil([&] { return IsPooled(first); }, 3));
    // The stage counted two, and the one who left by the lift is struck off its list.
    EXPECT_EQ(stage->customerStageInfo.customerList.size(), 1U);
}

// ---- Looks

using LooksTest = SmallMallTest;

TEST_F(LooksTest, AccessoriesSetTheCarryingPoseAndStayBehindWhenTheCustomerIsPooled) {
    Open();
    const Ref<Customer> customer = CustomerAt({});
    CustomerVisualing& looks = *customer->visualing;
    const auto carries = [&] { return looks.aiAnimator->GetBool(CustomerVisualing::kIsCarry); };

    // None stands for no accessory, so there is no node to return.
    EXPECT_EQ(looks.SetEnableAccessory(CustomerAccessoryTypes::None, true), nullptr);
    const Ref<Node> helmet = looks.SetEnableAccessory(CustomerAccessoryTypes::Helmet, true);
    EXPECT_FALSE(carries());
    looks.SetEnableAccessory(CustomerAccessoryTypes::GiftBox, true);
    looks.SetEnableAccessory(CustomerAccessoryTypes::Glasses3D, true);
    EXPECT_TRUE(carries());
    // The pose is a single flag and not a count: taking off the glasses clears it, although the
    // gift box was never switched off.
    looks.SetEnableAccessory(CustomerAccessoryTypes::Glasses3D, false);
    EXPECT_FALSE(carries());

    EXPECT_TRUE(helmet->IsActiveSelf());
    // Pooled customers are used again, so the helmet has to be off before the next visit begins.
    customer->SendBack();
    EXPECT_FALSE(helmet->IsActiveSelf());
}

TEST_F(LooksTest, OneWhoGetsUpStepsDownInsteadOfDropping) {
    Open();
    const Ref<Customer> customer = CustomerAt({});
    // The model is the animator's node, and its height is what the eye sees, so it is watched here
    // instead of the customer's own position.
    const Node& model = customer->GetAnimator()->node();
    customer->Sit(Scene::Root().AddChild("Seat", {1, 0.5f, 0}), false, true);
    Run(1);
    customer->StandUp();
    // Two frames after getting up the model is still near the seat's height of 0.5, and 0.3 s
    // later it has reached the floor. A drop would show as 0 at the first check.
    Step(2);
    EXPECT_GT(model.Position().y, 0.4f);
    Run(0.3);
    EXPECT_NEAR(model.Position().y, 0, 0.1f);
}

// ---- Clothes

using WearTest = SmallMallTest;

TEST_F(WearTest, AnUnlistedItemIsHeldAsABoxAndOneStillOwedAMealIsNotSentOn) {
    Ref<Diner> diner;
    Ref<Counter> toys;
    Open([&](Node& ground) {
        diner = AddShop<Diner>(ground, OwnershipType::Pizza, {-4, 0, 4});
        toys = AddShop(ground, OwnershipType::ToyArea, {4, 0, 4});
    });
    routes->defaultCommand = LeaveAirport;
    const Ref<Customer> customer = CustomerAt({});
    const Ref<CustomerWear> wear = CustomerWear::Get(customer);

    // Without an entry for the item the customer falls back to the box pose and stores that under
    // the item, so the at() below finds it.
    wear->wearAnimRefs.erase(PoolObjectType::Pizza);
    const Ref<Node> item = Ref(Pool::instance->Get(PoolObjectType::Pizza));
    wear->PassToWearAnim(PoolObjectType::Pizza, item);
    Run(0.5);
    EXPECT_TRUE(customer->GetAnimator()->IsInState(CustomerWear::BoxCarry, 1));
    EXPECT_EQ(wear->wearAnimRefs.at(PoolObjectType::Pizza).hash, CustomerWear::BoxCarry.hash);
    EXPECT_EQ(wear->currentPackage, item);

    // The routine has to last as long as the cheer does: still running after a quarter of a
    // second, and over within five.
    const RoutineHandle cheering = wear->StartRoutine(wear->WaitTillCheerFinish());
    Run(0.25);
    EXPECT_TRUE(cheering.IsRunning());
    ASSERT_TRUE(RunUntil([&] { return !cheering.IsRunning(); }, 5));

    // While the diner still has this customer, finishing at the clothes shop must not send the
    // customer anywhere. Once the diner lets go, the same call leads on to the default, which is
    // leaving.
    diner->currentCustomer = customer;
    wear->OnClothStationComplete(toys->MyArea);
    EXPECT_EQ(CountLogged("food station has customer"), 2);
    EXPECT_EQ(customer->roamingState, State::Idle);

    diner->currentCustomer = nullptr;
    wear->OnClothStationComplete(toys->MyArea);
    EXPECT_EQ(customer->roamingState, State::Leaving);
}

// ---- Special spawners

using SpawnerTest = SmallMallTest;

// An area for two stations side by side that names each one's neighbour. The comparison serves as
// the index: for the first station it is true and picks 1, for the other it is false and picks 0.
// At least two stations have to be registered, or index 1 does not exist.
struct Ride final : Area, IRideArea {
    Ref<Station> NeighborStation(Ref<Station> station) const override { return stations[station == stations[0]]; }
};

TEST_F(SpawnerTest, ARideGetsFourAtOnceAndSkipsAFriendWhoCannotCome) {
    Ref<Counter> left, right;
    Ref<Diner> diner;
    Ref<TelpherCustomerSpawner> spawner;
    Open([&](Node& ground) {
        left = AddShop<Counter, Ride>(ground, OwnershipType::Telpher1, {0, 0, 6});
        right = AddCounter(*left->node().Parent(), 2);
        diner = AddShop<Diner>(ground, OwnershipType::Pizza, {-6, 0, 6});
        spawner =
            prefabs::AddSpawner<TelpherCustomerSpawner>(*stage, {.entrance = door, .secondsBetweenCustomers = 99});
        spawner->areas = {left->node().GetInParent<Area>()};
        spawner->spawnCommand = GoToTelpher1Area;
    });
    // Eight spares cover two groups of four.
    Pool::instance->FillPool(PoolObjectType::Customer, 8);
    // Called by hand, since 99 seconds between customers keep the spawner's own timing out of the
    // way. One call brings four, two to each of the neighbouring stations.
    spawner->SpawnCustomer();
    EXPECT_EQ(left->waitingLine->GetLineCount(), 2);
    EXPECT_EQ(right->waitingLine->GetLineCount(), 2);

    // Takes the second spare in the pool, not the first, and marks it as still held by the diner,
    // so it is a friend who cannot come. The second group then brings three, and 4 + 3 makes 7.
    diner->currentCustomer = Pool::instance->Return(PoolObjectType::Customer).Parent()->Child(1).Get<Customer>();
    spawner->SpawnCustomer();
    EXPECT_EQ(left->waitingLine->GetLineCount() + right->waitingLine->GetLineCount(), 7);
    EXPECT_EQ(Customer::activeCustomers->size(), 7U);
}

// The spawner waits for the shop in a job of its own, which goes on while the spawner is switched off.
TEST_F(SpawnerTest, AFoodSpawnerSwitchedOffAndOnRunsOneLoopWhenEverTheShopOpens) {
    // Only its flag is read, so it stays switched off and unfinished.
    struct BurgerShop final : OwnershipBase {
        void OnValidate() override {}
    };
    Open();
    Ref<OwnershipBase> shop;
    Build([&](Node& root) {
        Node& burgers = root.AddChild("Burgers");
        // Switched off before the component is added, so that the shop does not start up.
        burgers.SetActive(false);
        shop = burgers.Add<BurgerShop>();
        auto& spawner = stage->node().AddChild("FoodSpawner").Add<FoodCustomerSpawner>();
        // The test counts the spawner's log lines, so they have to be turned on.
        spawner.enableDebugLogs = true;
        spawner.customerManager = stage;
        spawner.hamburgerOwnership = shop;
        spawner.spawnDelay = 0.4f;
    });
    Node& place = *stage->node().Find("FoodSpawner");
    const auto loops = [&] { return CountLogged("Spawn loop started."); };
    const auto turns = [&] { return CountLogged("Waiting spawnInterval"); };
    // Keeps the spawner off for a second and calls meanwhile halfway through, so a change made
    // there falls between switching off and switching on.
    const auto switchOffAndOn = [&](const std::function<void()>& meanwhile) {
        place.SetActive(false);
        Run(0.5);
        meanwhile();
        Run(0.5);
        place.SetActive(true);
    };

    Run(1);
    switchOffAndOn([] {});
    Run(1);
    // The shop has not opened yet, so neither the first start nor the restart may have begun a
    // loop.
    EXPECT_EQ(loops(), 0);

    // The shop opens while the spawner is off. By now it has been switched on three times, and if
    // each wait had lived on, each would start a loop of its own.
    switchOffAndOn([&] { shop->Owned = true; });
    Run(0.2);
    switchOffAndOn([] {});
    const int before = turns();
    Run(4);
    // One loop for the opening and one for the switch after it.
    EXPECT_EQ(loops(), 2);
    // With a delay of 0.4 s a turn takes about half a second, so one loop makes 8 in 4 s. Two
    // loops side by side would make about 16.
    EXPECT_NEAR(turns() - before, 8, 1);
}

struct Boutique final : Area, IPeriodicSpawnerArea {};

// A station with room for four that only notes which line each customer was sent to. Nobody joins
// it for real, so people changes just when the spawner fills it at once or when a test sets it.
struct Rails final : Station, ISequentialTaskStation {
    int StationCapacity() const override { return 4; }
    int TotalPersonCount() const override { return people; }
    bool IsLineAvailable(int) const override { return true; }
    void SendCustomerSpecificLine(int lineIndex, Ref<Customer>) override { linesJoined.push_back(lineIndex); }
    void InstantSpawnCustomer() override { people = 4; }

    int people = 0;
    std::vector<int> linesJoined;
};

TEST_F(SpawnerTest, WavesComeInTurnOnceTheStationHasStoodEmpty) {
    Ref<Rails> rails;
    Ref<Diner> diner;
    Ref<PeriodicSpawner> spawner;
    Open([&](Node& ground) {
        diner = AddShop<Diner>(ground, OwnershipType::Pizza, {-6, 0, 6});
        rails = AddShop<Rails, Boutique>(ground, OwnershipType::Coat, {0, 0, 6});
        spawner = rails->node().Parent()->Add<PeriodicSpawner>();
        spawner->periodicSpawnData = {.SpawnData3List = {{1, 1, 1}}, .SpawnData2List = {{2, 1}, {0, 1}}};
        spawner->spawnPoint = door;
    });
    const auto isLocked = [] { return ShopManager::instance->ContainLockedCommand(OwnershipType::Coat); };
    // The station is filled at once at the start, without waiting for a wave.
    ASSERT_TRUE(RunUntil([&] { return rails->people == 4; }, 2));

    // The signal comes while four people are still there, and 15 seconds pass without a wave. The
    // wait starts only when the station is really empty, and 9.9 seconds after that it is not yet
    // over.
    spawner->OnTotalPersonZeroed(rails);
    Run(15);
    rails->people = 0;
    Run(9.9);
    EXPECT_THAT(rails->linesJoined, testing::IsEmpty());
    // The shop's command is locked once the wave is out, so the lock marks the moment to look at
    // the lines.
    ASSERT_TRUE(RunUntil(isLocked));
    EXPECT_THAT(rails->linesJoined, ElementsAre(0, 0, 1));

    spawner->OnTotalPersonZeroed(rails);
    Run(20);
    EXPECT_THAT(rails->linesJoined, ElementsAre(0, 0, 1, 1));

    // The first of the next wave cannot come, since a food station still holds that spare.
    Pool::instance->FillPool(PoolObjectType::Customer, 4);
    diner->currentCustomer = Pool::instance->Return(PoolObjectType::Customer).Get<Customer>();
    rails->linesJoined.clear();
    spawner->OnTotalPersonZeroed(rails);
    Run(30);
    EXPECT_THAT(rails->linesJoined, ElementsAre(0, 1));
}

// ---- A busy day

int CountNodes(const Node& node) {
    int count = 1;
    for (const auto& child : node.Children()) count += CountNodes(*child);
    return count;
}

// Watches every customer from frame to frame for gliding on still legs and for turning to and fro.
class CrowdWatch final : public Component {
public:
    // Distance covered while the animator is in its walking state; glided takes all the rest.
    float walked = 0;
    float glided = 0;
    float longestStep = 0;
    int reversals = 0;

    void LateUpdate() override {
        // Drops those who went back to the pool. Otherwise the jump to their next starting point
        // would count as one huge step.
        std::erase_if(last_, [](const auto& entry) { return !entry.first->IsActiveAndEnabled(); });
        for (const auto& customer : *Customer::activeCustomers) {
            const Vec3 position = Flattened(customer->Position());
            // Somebody seen for the first time starts from the present position with no step, so
            // the first frame adds nothing.
            Track& track = last_.try_emplace(customer, Track{position, {}}).first->second;
            const Vec3 step = position - track.position;
            (customer->GetAnimator()->IsInState("Walk") ? walked : glided) += Length(step);
            longestStep = std::max(longestStep, Length(step));
            // The product is negative when two steps in a row point against each other, and the
            // limit of -0.0004 passes over small trembling. Steps of 0.03 there and back give
            // -0.0009 and count, while steps of 0.01 give -0.0001 and do not.
            if (glm::dot(step, track.step) < -kNoticeableStep * kNoticeableStep) ++reversals;
            track = {position, step};
        }
    }

private:
    static constexpr float kNoticeableStep = 0.02f;

    struct Track {
        Vec3 position;
        Vec3 step;
    };
    std::map<Ref<Customer>, Track> last_;
};

// A mall with three shops for long runs. Opening the doors is kept apart from building it, so that
// a test can take its counts or set its watch while nobody is there.
class BusyDayTest : public SmallMallTest {
public:
    BusyDayTest() {
        Open([this](Node& ground) {
            diner = AddShop<Diner>(ground, OwnershipType::Pizza, {-3.5f, 0, 6});
            for (const float z : {0.0f, -2.5f, -5.0f})
                chairs.push_back(AddChair(*diner->node().Parent(), {2.2f, 0, z}));
            toys = AddShop(ground, OwnershipType::ToyArea, {1.2f, 0, 6});
            hats = AddShop(ground, OwnershipType::HatArea, {4, 0, 6});
        });
        ShopManager::instance->defaultActivationLockTime = 1;
        // Nobody here cleans up, and every meal leaves a dirty chair, so without this job the
        // three chairs would be used up after three meals.
        diner->InvokeRepeating("Clean", 1, 1, [this] {
            for (const auto& chair : chairs) {
                if (chair->isDirty) chair->SetChairAvailable();
            }
        });
    }

    void OpenDoors() {
        for (const auto shop : {OwnershipType::Pizza, OwnershipType::ToyArea, OwnershipType::HatArea}) {
            prefabs::AddDestination(*stage, *routes, shop);
        }
    }

    // Stops new arrivals and takes away all routes, so those inside are left with the default. It
    // then waits until the last one is pooled, and two seconds more for what is still winding
    // down.
    void CloseDoorsAndEmpty() {
        stage->commandList.clear();
        routes->customerRoutes.clear();
        ASSERT_TRUE(RunUntil([] { return Customer::activeCustomers->empty(); }, 90));
        Run(2);
    }

    Ref<Diner> diner;
    Ref<Counter> toys, hats;
    std::vector<Ref<Chair>> chairs;
};

TEST_F(BusyDayTest, EveryoneIsServedAndGoesHomeAndNothingPilesUp) {
    constexpr int kPoolSize = 30;
    // The pools are filled before the nodes are counted, because spares are nodes too.
    Pool::instance->FillPool(PoolObjectType::Customer, kPoolSize);
    for (const auto food : {PoolObjectType::Tray, PoolObjectType::Pizza}) Pool::instance->FillPool(food, 10);
    const int nodes = CountNodes(Scene::Root());
    const int tweens = Tweens::ActiveCount();

    OpenDoors();
    Run(90);
    CloseDoorsAndEmpty();

    // More visits than there are customers in the pool, so some must have come a second time. That
    // is what gives leftovers of an earlier visit the chance to show.
    EXPECT_GT(CountLogged("customer send back"), kPoolSize);
    // On average a visit takes in more than one shop.
    EXPECT_GT(diner->served + toys->served + hats->served, CountLogged("customer send back"));
    EXPECT_GT(std::min({diner->served, toys->served, hats->served}), 15);
    // With everybody gone the scene holds as many nodes and running tweens as before opening, so
    // no tray, item or animation was left behind.
    EXPECT_EQ(CountNodes(Scene::Root()), nodes);
    EXPECT_EQ(Tweens::ActiveCount(), tweens);
    EXPECT_THAT(stage->customerStageInfo.customerList, testing::IsEmpty());
    // All customers are pooled and inactive by now, so the search has to include those.
    for (const auto& customer : Scene::FindAll<Customer>(Search::IncludeInactive)) {
        // A handler added on each visit and not removed would pile up here.
        EXPECT_LE(customer->aiMovement->OnDestinationReach.Count(), 1);
        EXPECT_THAT(customer->LineContainers(), testing::IsEmpty());
    }
    EXPECT_EQ(Errors::AbandonedCount(), 0);
    EXPECT_THAT(Complaints(), testing::IsEmpty());
}

TEST_F(BusyDayTest, TheCrowdNeitherGlidesNorJittersAndStandsInTidyLines) {
    // The watch is in place before the first customer comes in, so it sees every step.
    const Ref<CrowdWatch> watch = Spawn<CrowdWatch>();
    OpenDoors();
    Run(30);
    Shot("crowd");
    // The shop stops serving, and 20 seconds are given for its line to fill up.
    toys->isOpen = false;
    Run(20);
    Shot("crowd_queueing");

    // A little gliding is allowed, up to 2 % of the distance walked, and no single frame may move
    // anyone by 0.12 or more, which would look like a jump.
    EXPECT_LT(watch->glided, watch->walked * 0.02f);
    EXPECT_LT(watch->longestStep, 0.12f);
    // Fewer than one turn back for every 50 units walked by the whole crowd.
    EXPECT_LT(watch->reversals, watch->walked / 50);

    const WaitingLine& line = *toys->waitingLine;
    ASSERT_TRUE(line.IsFilled());
    for (int place = 0; place < line.GetLineCount(); ++place) {
        const Node& person = line.GetCustomerAtIndex(place)->node();
        EXPECT_LT(Length(Flattened(person.Position() - line.GetLinePointAtIndex(place)->Position())), 0.01f);
        // The shops lie towards positive z, and 0.99 allows a person in line to look about 8
        // degrees away from that.
        EXPECT_GT(person.Forward().z, 0.99f);
    }
}

}  // namespace
}  // namespace mall

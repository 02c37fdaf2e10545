/*
 * Drives shops whose sale has two stages: a customer is served at a rack, carries the item to the
 * till, and there has it exchanged for a bag as the sale is counted. The first fixture cuts off
 * the shop's own supply of customers, so that a test can put each one in a chosen line and push
 * the fill of that line's task until its head moves on. The second fixture covers cabins that stay
 * shut while worn clothes wait in them for the player or an attendant. Results are read from the
 * lines, the tasks, the served counts, the stored preferences and the log.
 */
#include "content/prefabs/shops/boutiques.h"
#include "content/prefabs/shops/fitting_rooms.h"
#include "customers/customer_manager.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/storage/prefs.h"
#include "shops/cabins/cloth_change_area.h"
#include "shops/cabins/cloth_change_station.h"
#include "shops/cabins/hanger.h"
#include "shops/clothes/cloth_shops.h"
#include "shops/sequential/cloth_tasks.h"
#include "shops/sequential/sequential_task_station.h"
#include "support/game/mall_test.h"
#include "ui/camera/camera_manager.h"
#include "world/storage/player_storage.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"

namespace mall {
namespace {

using namespace prefabs;
using Item = PoolObjectType;

// Out of the pool.
int CountLoose(PoolObjectType type) {
    // The count is of renderers whose own node is of the type, so zero is the answer to rely on:
    // an item drawn by several such renderers would be counted more than once.
    const auto isOfKind = [type](Ref<MeshRenderer> model) { return IsOfType(model->node(), type); };
    return static_cast<int>(std::ranges::count_if(Scene::FindAll<MeshRenderer>(), isOfKind));
}

// A shop whose only customers are those that the test brings.
class Boutiques : public MallTest {
public:
    // The ways in are shut first, then the two customers who come with the opening are awaited and
    // dismissed. Dismissing them before they had arrived would let them turn up in the middle of a
    // test and upset its counts.
    void OpenQuietly(const Kinds& kinds) {
        OpenShops(kinds);
        station = shops.front()->GetInChildren<TwoStageStation>();
        station->MyArea->CanCustomersPickThisArea = false;
        station->MyArea.As<IPeriodicSpawnerArea>()->periodicSpawner = nullptr;
        // A failed ASSERT returns from this helper alone, and the calling test goes on.
        ASSERT_TRUE(RunUntil([this] { return station->TotalPersonCount() == 2; })) << "One for each rack";
        station->StopWaitingForCustomer();
    }

    // The customer stands at the head of the first rack but belongs to no line yet; the caller has
    // to send it somewhere.
    Ref<Customer> NewCustomer() const {
        const Ref<Customer> customer = station->MyArea->customerManager->SpawnInstantCustomer(Rack(0).HeadPoint());
        customer->AppearAtOnce();
        return customer;
    }

    // Names the rack outright, where SendCustomer would let the station choose the line.
    Ref<Customer> Bring(int rack) {
        const Ref<Customer> customer = NewCustomer();
        station->SendCustomerSpecificLine(rack, customer);
        return customer;
    }

    // At the player's pace, until the head has left the line.
    void Serve(ClothWaitingLine& line) {
        // The head is remembered before the loop, and the predicate both does the work and tests
        // for the end. Call this with somebody already in the line, because any change of head
        // ends the wait, an arrival as well as a departure.
        const Ref<Customer> head = line.CurrentCustomer();
        ASSERT_TRUE(RunUntil([&] {
            if (line.taskRef->taskReady) line.taskRef->taskFill->IncreaseFillAmount(1, true);
            return line.CurrentCustomer() != head;
        }));
    }

    ClothWaitingLine& Rack(int index) const { return *station->AssetWaitingLines[index]; }
    ClothWaitingLine& Till() const { return *station->WaitingLineCash(); }

    Ref<TwoStageStation> station;
};

TEST_F(Boutiques, FillTheShortestLineAndCountTheTillTowardsCapacity) {
    OpenQuietly({kWatchShop});
    // The shorter line wins and a tie goes to the lower index: lengths 0/0 give rack 0, 1/0 rack
    // 1, 1/1 rack 0 and 2/1 rack 1. With 2/2 the shop is full, and the fifth customer is switched
    // off.
    for (const int expected : {0, 1, 0, 1}) {
        const Ref<Customer> customer = NewCustomer();
        station->SendCustomer(customer);
        EXPECT_TRUE(Rack(expected).HasCustomer(customer));
    }
    const Ref<Customer> oneTooMany = NewCustomer();
    station->SendCustomer(oneTooMany);
    EXPECT_FALSE(oneTooMany->node().IsActiveInHierarchy());

    Serve(Rack(0));
    EXPECT_TRUE(station->CanTakeCustomer());
    EXPECT_FALSE(station->IsLineAvailable(0));
    Serve(Till());
    EXPECT_TRUE(station->IsLineAvailable(0));
    // There are two racks, so index 2 is the first one out of range; it is answered with false and
    // a log entry.
    EXPECT_FALSE(station->IsLineAvailable(2));
    EXPECT_TRUE(Logged("Invalid line index: 2. Valid range is 0 to 1."));
}

TEST_F(Boutiques, HandOverAnItemAndExchangeItForABagOnPayment) {
    OpenQuietly({kMakeUpShop});
    const Ref<Customer> customer = Bring(0);
    const Ref<CustomerWear> wear = CustomerWear::Get(customer);
    Serve(Rack(0));
    // The customer has joined the till's line but still has to walk there. The task turns ready
    // once it can be served, and the package is looked up after that.
    ASSERT_TRUE(RunUntil([&] { return Till().taskRef->taskReady; }));
    const Ref<Node> item = wear->currentPackage;
    ASSERT_TRUE(IsOfType(item, Item::Lipstick));
    EXPECT_FLOAT_EQ(item->LocalScale().x, 1);

    auto& till = *Till().myTask.As<ClothCashTask>();
    // Progress is set by hand to look at the exchange on both sides of the moment when the item
    // changes place: at 0.33 it is still on the customer, at 0.5 it lies on the till.
    till.OnTaskProgress(0.33f);
    EXPECT_TRUE(item->IsInside(customer->node()));
    till.OnTaskProgress(0.5f);
    EXPECT_EQ(item->Parent(), till.packageTransformRef);
    // The weights fit three shapes that share the progress in thirds: 0.5 is one and a half
    // thirds, so the first is complete at 100, the second half way at 50 and the third still at 0.
    // The counter declared in the loop header keeps its value from one weight to the next.
    for (int shape = 0; const float weight : {100, 50, 0}) {
        EXPECT_FLOAT_EQ(till.areaRenderer->GetBlendShapeWeight(shape++), weight);
    }
    EXPECT_EQ(Served(OwnershipType::MakeUpArea), 0);

    Serve(Till());
    EXPECT_EQ(Served(OwnershipType::MakeUpArea), 1);
    Run(1);
    EXPECT_EQ(CountLoose(Item::Lipstick), 0);
    EXPECT_TRUE(wear->currentPackage->IsInside(customer->node()));
    EXPECT_EQ(customer->GetAnimator()->GetFloat("Happiness"), 2);

    // The next item takes the place of that bag, and goes back to the pool with its customer.
    station->SendCustomerSpecificLine(0, customer);
    Serve(Rack(0));
    Run(1);
    EXPECT_EQ(CountLoose(Item::LorealBag), 0);
    customer->SendBack();
    EXPECT_FALSE(item->IsInside(customer->node()));
    // The mood raised by the payment has to be cleared on the way back, or the next use of this
    // pooled customer would start out happy.
    EXPECT_EQ(customer->GetAnimator()->GetFloat("Happiness"), 0);
}

TEST_F(Boutiques, AnUpgradeLeavesNeitherGoodsOnTheCounterNorWorkForNobody) {
    OpenQuietly({kBagShop});
    const Ref<Customer> customer = Bring(0);
    Serve(Rack(0));
    Bring(1);
    ASSERT_TRUE(RunUntil([&] { return Till().taskRef->taskReady; }));
    // Half way through, the item has left the customer and lies on the till, so clearing away the
    // customer alone would not remove it.
    Till().myTask->OnTaskProgress(0.5f);

    station->StopWaitingForCustomer();
    Run(1);
    EXPECT_FALSE(customer);
    EXPECT_EQ(station->TotalPersonCount(), 0);
    EXPECT_EQ(CountLoose(Item::BagR), 0);
    EXPECT_TRUE(station->AllTasksComplete());
}

TEST_F(Boutiques, AnOptionChosenLateLeavesThoseAtTheTillAlone) {
    OpenQuietly({kHatShop});
    Bring(0);
    Serve(Rack(0));
    // The option is applied without a preceding BeforeOptionChosen, so nothing has emptied the
    // shop, and the customer waiting to pay must still be there and be able to finish.
    station->MyArea->OnOwnershipOptionChosen(1, 3);
    EXPECT_EQ(station->TotalPersonCount(), 1);
    Serve(Till());
    EXPECT_EQ(Served(OwnershipType::HatArea), 1);
}

TEST_F(Boutiques, TheWatchdogRemovesStraysAndMovesAHeadThatIsStuck) {
    OpenQuietly({kWatchShop});
    // Three kinds of trouble are set up: a customer whose node is destroyed while it heads rack 0,
    // one put straight into that line without the station's sending it, and one at rack 1 that can
    // no longer walk.
    const Ref<Customer> destroyed = Bring(0), orphan = NewCustomer(), stuck = Bring(1);
    Rack(0).AddCustomer(orphan);
    Step(2);
    ASSERT_TRUE(Rack(0).taskRef->taskReady);
    Destroy(destroyed->node());
    // With the station's tasks and the customer's own routines stopped, nothing under way can
    // bring it back, so a later move has to come from the watchdog.
    station->StopAllTasks();
    stuck->StopAllRoutines();
    stuck->node().SetPosition(Rack(1).HeadPoint() - kForward * 4.0f);

    Run(SequentialTaskStation::WatchdogInterval);
    EXPECT_TRUE(Logged("removing destroyed customer null"));
    EXPECT_EQ(Rack(0).GetLineCount(), 0);
    EXPECT_FALSE(orphan->node().IsActiveInHierarchy());

    // Together with the interval already run, this ends one second short of StuckSeconds. The
    // customer was put 4 units away, a squared distance of 16, so a value above 9 shows that it
    // has not been moved too early.
    Run(SequentialTaskStation::StuckSeconds - SequentialTaskStation::WatchdogInterval - 1);
    EXPECT_GT(Rack(1).SquaredDistanceToHead(*stuck), 9);
    EXPECT_TRUE(RunUntil([&] { return Rack(1).SquaredDistanceToHead(*stuck) < 1; }, 7));
}

TEST_F(Boutiques, AWaveFromTheEntranceRefillsAnEmptiedShop) {
    OpenShop(kSportShop);
    station = shops.front()->GetInChildren<TwoStageStation>();
    // The periodic spawner is left in place here, unlike in OpenQuietly. Passers-by can't choose
    // the shop, so its customers have to be brought by the wave.
    station->MyArea->CanCustomersPickThisArea = false;
    ASSERT_TRUE(PlayUntil([&] { return Served(OwnershipType::SportClothes) > 0 && station->TotalPersonCount() == 0; }));
    Run(10);
    EXPECT_EQ(station->TotalPersonCount(), 0);
    ASSERT_TRUE(RunUntil([&] { return station->TotalPersonCount() > 0; }));
    // Distances are squared: more than 100 means over 10 units from the rack.
    EXPECT_GT(Rack(0).SquaredDistanceToHead(*Rack(0).CurrentCustomer()), 100) << "It appeared in full view";
}

TEST_F(Boutiques, SomeClothesAreTriedOnUnlessTheShopForbidsIt) {
    Prefs::SetInt("clothTutorialDone", 1);
    OpenQuietly({kCasualShop, kFittingRooms});
    const auto countTriedOn = [&](int customers) {
        int count = 0;
        while (customers-- > 0) {
            const Ref<Customer> customer = Bring(0);
            Serve(Rack(0));
            // A customer who does not join the till's line straight after the rack has gone to try
            // the clothes on. Sending it back at once frees its place for the next one.
            count += !Till().HasCustomer(customer);
            customer->SendBack();
        }
        return count;
    };
    // The third cabin has had no first customer, so it is free throughout.
    Buy("cabinsHelper1_1");
    Buy("cabinsCabin1_1");
    // A share of three in ten gives 60 of 200, with a standard deviation of about 6.5, so the
    // tolerance of 20 is some three deviations wide and a chance failure is rare.
    EXPECT_NEAR(countTriedOn(200), 60, 20);
    station->MyArea->NoGoClothChange = true;
    // If three in ten still went to the cabins, twelve in a row would miss them only about 1.4% of
    // the time, so this small sample is enough.
    EXPECT_EQ(countTriedOn(12), 0);
}

class FittingRooms : public MallTest {
public:
    // Both first customers have changed and paid.
    void OpenAndLetThemChange() {
        OpenShop(kFittingRooms);
        cabins = shops.front()->GetAllInChildren<ClothChangeStation>();
        // The waits follow the visit in order: a full cabin with its blur shown and nothing
        // served, then both customers served, then a camera that has finished its move, so that
        // tests start from a settled scene.
        ASSERT_TRUE(RunUntil([this] { return cabins[0]->CabinFull && cabins[0]->blur->IsActiveSelf(); }));
        EXPECT_EQ(Served(OwnershipType::ClothChange), 0);
        ASSERT_TRUE(RunUntil([this] { return Served(OwnershipType::ClothChange) == 2; }));
        ASSERT_TRUE(RunUntil([] { return !CameraManager::instance->IsCameraBusy(); }));
    }

    // The cabin's first task marks the spot where its clothes are collected; height is dropped
    // because StandAt takes a place on the floor.
    void StandAtRack(int cabin) {
        const Vec3 ring = cabins[cabin]->taskList.front()->Position();
        StandAt({ring.x, ring.z});
    }

    std::vector<Ref<ClothChangeStation>> cabins;
};

TEST_F(FittingRooms, StayShutUntilThePlayerHasTakenTheClothesAndTeachThatOnce) {
    OpenAndLetThemChange();
    EXPECT_FALSE(ClothChangeArea::IsAvailable());
    EXPECT_EQ(cabins[0]->wearObjectRefs.size(), 3u);

    Storage& hands = *PlayerStorage::instance;
    // Room for one piece means that the first rack fills the hands. The second cabin must then
    // stay shut however long the player stands there, while the area as a whole is already open
    // through the first.
    hands.maxCapacity = 1;
    StandAtRack(0);
    EXPECT_TRUE(hands.HasType(Item::tshirtParent));
    EXPECT_TRUE(ClothChangeArea::IsAvailable());
    StandAtRack(1);
    Run(3);
    EXPECT_FALSE(cabins[1]->IsAvailable()) << "Full hands took more";
    EXPECT_EQ(Prefs::GetInt("clothTutorialDone"), 0);

    // The tutorial counts as done once the clothes have been put away, not when they are picked
    // up, so the flag is checked on both sides of this wait.
    ASSERT_TRUE(PlayUntil([&] { return cabins[1]->IsAvailable() && hands.IsEmpty(); }));
    Run(1);
    EXPECT_TRUE(ClothChangeArea::instance->clothStorage->IsEmpty());
    EXPECT_FALSE(Scene::Root().FindDescendant("tshirtParent"));
    EXPECT_EQ(Prefs::GetInt("clothTutorialDone"), 1);

    // Opening the rooms a second time with the flag set brings no first customers, and the log
    // still holds the one tutorial start from before.
    OpenShop(kFittingRooms);
    Run(2);
    EXPECT_TRUE(Customer::activeCustomers->empty());
    EXPECT_EQ(CountLogged("Tutorial starting..."), 1);
}

TEST_F(FittingRooms, ClothesThatWaitThroughAnUpgradeAreStillCollectedByTheAttendant) {
    OpenAndLetThemChange();
    Area& area = *ClothChangeArea::instance;
    area.BeforeOptionChosen(true);
    Run(1);
    area.OnOwnershipOptionChosen(2, 1);
    EXPECT_TRUE(cabins[0]->taskList.front()->taskReady);

    const Ref<ClothChangeHelper> attendant = cabins[0]->taskList.front()->assignedHelper.As<ClothChangeHelper>();
    // The attendant is switched on by hand in place of a purchase. It has to find the tasks that
    // stayed ready through the upgrade and collect from both cabins, hence a count of 2.
    attendant->node().SetActive(true);
    ASSERT_TRUE(RunUntil([&] { return attendant->storage->StoredCount() == 2; }));
    EXPECT_TRUE(cabins[0]->IsAvailable() && cabins[1]->IsAvailable());
    EXPECT_TRUE(RunUntil([] { return !Scene::Root().FindDescendant("tshirtParent"); }));
    EXPECT_FALSE(attendant->animator->GetBool("isCarry"));
}

}  // namespace
}  // namespace mall

// Real shops, crowded for minutes on end.
#include <algorithm>
#include <map>

#include "content/prefabs/shops/boutiques.h"
#include "content/prefabs/shops/counters.h"
#include "content/prefabs/shops/food_shops.h"
#include "customers/customer.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "shops/shop_manager.h"
#include "support/game/mall_test.h"
#include "world/agents/ai_movement.h"
#include "world/areas/area.h"
#include "world/areas/station.h"
#include "world/areas/waiting_line.h"
#include "world/food/chair.h"
#include "world/tasks/task.h"
#include "world/warehouse/warehouse_task.h"

namespace mall {
namespace {

using namespace prefabs;

// Judges the shops by how long each customer stays: cameAt_ notes when a customer is first seen,
// and a stay over the limit means someone is stuck.
class CrowdTest : public MallTest {
protected:
    // With all their staff and extensions, and a customer sent to each as often as it has room.
    void OpenCrowded(const Kinds& kinds) {
        OpenShops(kinds);
        // The list is made once, before the first purchase, and it includes inactive offers, so
        // those not yet on show are bought as well.
        for (const std::string& id : ForSale(false)) Buy(id);
        for (auto& [type, seconds] : ShopManager::instance->commandsActivationLocks) seconds = 2;
    }

    // The upgrades, or everything else, in the order of sale.
    static std::vector<std::string> ForSale(bool upgrades) {
        std::vector<std::string> ids;
        for (const auto ownership : Scene::FindAll<OwnershipBase>(Search::IncludeInactive)) {
            if (!ownership->OwnedProp() && ownership->IsUpgrade() == upgrades) {
                ids.push_back(ownership->GetOwnershipID());
            }
        }
        return ids;
    }

    // To be asked every frame.
    bool IsAnyoneForgotten() {
        // A stay has to pass this limit before anyone is reported, so a run has to be longer than
        // 150 s to expose a customer stuck since its start.
        constexpr double kLongestStay = 150;
        // Customers go back to a pool and return as the same object, so an old entry would count
        // against the next visit: seen at 100 s, gone at 160 and back at 400, the customer would
        // seem to have stayed 300 s. Asking every frame keeps a short absence from slipping
        // through.
        std::erase_if(cameAt_, [](const auto& stay) { return !stay.first || !stay.first->IsActiveAndEnabled(); });
        return std::ranges::any_of(*Customer::activeCustomers, [this](Ref<Customer> customer) {
            // try_emplace keeps the time of the first sighting; a newcomer is entered with the
            // present time and so starts at a stay of 0.
            return Time::Now() - cameAt_.try_emplace(customer, Time::Now()).first->second > kLongestStay;
        });
    }

    // Success is RunUntil running out of time: it stops early, and this gives false, as soon as
    // someone has stayed too long.
    [[nodiscard]] bool EveryoneMovesOnFor(double seconds) {
        return !RunUntil([this] { return IsAnyoneForgotten(); }, seconds);
    }

    // Every customer is either in the pool or out of it and known to be, and none is left over in a line.
    static void ExpectEveryCustomerAccountedFor() {
        int out = 0;
        for (const auto customer : Scene::FindAll<Customer>(Search::IncludeInactive)) {
            const bool isOut = customer->node().IsActiveInHierarchy();
            out += isOut ? 1 : 0;
            // Counting, not just searching, also catches a customer who is listed twice.
            EXPECT_EQ(std::ranges::count(*Customer::activeCustomers, customer), isOut ? 1 : 0);
            if (!isOut) EXPECT_THAT(customer->LineContainers(), testing::IsEmpty());
            EXPECT_LE(customer->aiMovement->OnDestinationReach.Count(), 1);
            EXPECT_LE(customer->OnSendBack.Count(), 1);
        }
        // Catches entries that match no customer in the scene: with three customers out and a
        // fourth stale entry, each count above is right but the sizes differ.
        EXPECT_EQ(std::ssize(*Customer::activeCustomers), out);
    }

    static void ExpectNoHandlersPilingUp() {
        for (const auto movement : Scene::FindAll<AIMovement>(Search::IncludeInactive)) {
            EXPECT_LE(movement->OnDestinationReach.Count(), 1);
        }
        for (const auto station : Scene::FindAll<Station>(Search::IncludeInactive)) {
            EXPECT_LE(station->OnSuccess.Count(), 1);
        }
        for (const auto counter : Scene::FindAll<WarehouseTask>(Search::IncludeInactive)) {
            // An order counter may hold a handler for each customer it is serving, so the limit
            // moves with the list; an empty one must have none.
            EXPECT_LE(counter->OnOrderComplete.Count(), std::ssize(counter->customers));
        }
    }

    static int CountNodes(const Node& node) {
        int count = 1;
        for (const auto& child : node.Children()) count += CountNodes(*child);
        return count;
    }

private:
    std::map<Ref<Customer>, double> cameAt_;
};

TEST_F(CrowdTest, EveryLineKeepsMovingThroughUpgradesAtRandomMoments) {
    OpenCrowded({kBurgerShop, kToyShop});
    Rng dice(7);
    for (const std::string& id : ForSale(true)) {
        ASSERT_TRUE(EveryoneMovesOnFor(dice.Range(10.0f, 30.0f)));
        Buy(id);
    }

    // A copy, since the tally goes on counting; with 12 served here, the shop must reach at least
    // 18.
    const auto before = tally.served;
    ASSERT_TRUE(EveryoneMovesOnFor(160));
    for (const OwnershipType type : {kBurgerShop.type, kToyShop.type}) EXPECT_GT(Served(type), before.at(type) + 5);
    for (const auto movement : Scene::FindAll<AIMovement>(Search::IncludeInactive)) {
        EXPECT_LE(movement->OnDestinationReach.Count(), 1);
    }
    for (const auto station : Scene::FindAll<Station>(Search::IncludeInactive)) {
        EXPECT_LE(station->OnSuccess.Count(), 1);
    }
}

TEST_F(CrowdTest, AHelperServesAVisitFromTheDoorToThePoolAndTheCleanerClearsItsTable) {
    OpenShop(kBurgerShop);
    Buy("hamburgerHelper1_1");
    Buy("hamburgerCleaner1_1");
    const Ref<Station> station = ShopManager::instance->FindShop(kBurgerShop.type)->GetCurrentStation();
    int doneByPlayer = 0;
    for (const Ref<Task> task : station->taskList) {
        // Counts tasks completed with the player inside, so the zero at the end shows that staff
        // did the work.
        task->OnTaskComplete.Add(listener, [&doneByPlayer, task] { doneByPlayer += task->PlayerIn ? 1 : 0; });
    }
    int cleanedByPlayer = 0;
    Chair::OnCleanedByPlayer->Add(listener, [&cleanedByPlayer](Chair&) { ++cleanedByPlayer; });

    ASSERT_TRUE(RunUntil([] { return !Customer::activeCustomers->empty(); }, 60));
    const Ref<Customer> customer = Customer::activeCustomers->front();
    ASSERT_TRUE(RunUntil([&] { return station->waitingLine->HasCustomer(customer); }, 60));
    ASSERT_TRUE(RunUntil([&] { return station->currentCustomer == customer; }, 120));
    ASSERT_TRUE(RunUntil([&] { return customer->roamingState == CustomerRoamingState::Eating; }, 120));
    EXPECT_FALSE(station->waitingLine->HasCustomer(customer));
    EXPECT_GE(Served(kBurgerShop.type), 1);

    const auto chairs = shops.front()->GetAllInChildren<Chair>();
    const auto distance = [&](Ref<Chair> chair) {
        return Distance(chair->chairSitPos->Position(), customer->Position());
    };
    // The nearest seat tells which chair is in use. It has to be found while the customer is
    // eating, as the later checks on dishes need the chair after the customer has left.
    const Ref<Chair> chair = *std::ranges::min_element(chairs, {}, distance);
    EXPECT_TRUE(chair->isFull);

    ASSERT_TRUE(RunUntil([&] { return customer->roamingState != CustomerRoamingState::Eating; }, 30));
    EXPECT_TRUE(chair->isDirty);
    ASSERT_TRUE(RunUntil([&] { return !customer->node().IsActiveInHierarchy(); }, 120)) << "back to the pool";
    EXPECT_TRUE(customer) << "pooled, not destroyed";
    ASSERT_TRUE(RunUntil([&] { return !chair->isDirty; }, 60));
    EXPECT_EQ(doneByPlayer, 0);
    EXPECT_EQ(cleanedByPlayer, 0);
}

TEST_F(CrowdTest, AnAssistantWhoIsNeverIdleStillGetsToTheLastRack) {
    OpenCrowded({kWatchShop});
    for (const std::string& id : ForSale(true)) {
        Buy(id);
        Play(8);
    }
    StandAt({0, 2});
    // Twice the longest stay, so anyone stuck in the first half is sure to be found.
    EXPECT_TRUE(EveryoneMovesOnFor(300));
}

// After the last upgrade has been bought, the shops go on being rebuilt: the option previews switch their stations off
// and on, and each rebuild takes away whoever is being served.
TEST_F(CrowdTest, AnHourOfUpgradesAtRandomMomentsLeavesEveryLineMovingAndNothingPilingUp) {
    constexpr double kHour = 3600;
    OpenCrowded({kBurgerShop, kToyShop});
    Rng dice(11);
    for (const std::string& id : ForSale(true)) {
        ASSERT_TRUE(EveryoneMovesOnFor(dice.Range(5.0f, 60.0f)));
        Buy(id);
    }

    std::vector<Ref<Area>> areas;
    for (const auto& [type, area] : ShopManager::instance->Shops) areas.push_back(area);
    const auto rebuildOne = [&] {
        const Ref<Area> area = areas[dice.Range(0, static_cast<int>(areas.size()))];
        area->BeforeOptionChosen(true);
        for (const Ref<Station> station : area->stations) station->node().SetActive(false);
        Run(dice.Range(0.0f, 2.0f));
        for (const Ref<Station> station : area->stations) station->node().SetActive(true);
        // Passing the current level and option makes this a rebuild of what is there, not a
        // further upgrade.
        area->OnOwnershipOptionChosen(area->Level, area->OptionIndex);
    };

    int nodesEarly = 0;
    int tweensEarly = 0;
    const auto servedEarly = tally.served;
    // The clock also holds the time spent on the upgrades above, so the loop ends at 3600 s of
    // game time, not an hour after it began.
    while (Time::Now() < kHour) {
        ASSERT_TRUE(EveryoneMovesOnFor(dice.Range(20.0f, 120.0f))) << "at " << Time::Now() << " s";
        rebuildOne();
        // Taken once, on the first pass after 600 s, when the pool has had time to grow. Zero can
        // mark it as not yet taken because CountNodes gives at least 1.
        if (nodesEarly == 0 && Time::Now() > kHour / 6) {
            nodesEarly = CountNodes(Scene::Root());
            tweensEarly = Tweens::ActiveCount();
        }
    }
    ASSERT_TRUE(EveryoneMovesOnFor(150));

    for (const OwnershipType type : {kBurgerShop.type, kToyShop.type}) {
        EXPECT_GT(Served(type), servedEarly.at(type) + 200) << EnumName(type);
    }
    ExpectEveryCustomerAccountedFor();
    ExpectNoHandlersPilingUp();
    // The crowd comes and goes, and the pool keeps whatever it has made: a leak of anything for each visit shows.
    EXPECT_LT(CountNodes(Scene::Root()), nodesEarly + nodesEarly / 50);
    EXPECT_LT(Tweens::ActiveCount(), tweensEarly + 50);
}

}  // namespace
}  // namespace mall

/*
 * Puts a drop area with two booths and a three-place line through queueing, restocking, reopening
 * and a clash with a second area. Each test builds its shop through OpenBooths, which refills area
 * and booths, then moves the player and the clock by hand and checks where the customers are.
 */
#include "content/prefabs/economy.h"
#include "content/prefabs/fittings/shop_parts.h"
#include "core/save_manager.h"
#include "customers/customer.h"
#include "shops/shop_manager.h"
#include "support/game/shop_floor_test.h"

namespace mall {
namespace {

using namespace prefabs;
using testing::ElementsAre;

constexpr OwnershipType kBooths = OwnershipType::Toilet;

class Booths final : public StackDropArea {};

class Booth final : public StackDropStation {
public:
    // Only keeps the customer and walks them nowhere, so the booth stays taken until a test calls
    // Finish.
    void SendCustomer(Ref<Customer> customer, Ref<StackDropArea>) override { cachedCustomer = customer; }

    void Finish() {
        toiletArea_->GenerateIncome(Position());
        StartTasks();
        // The exchange empties cachedCustomer before SendBack runs, so the booth no longer holds
        // the customer as they leave.
        std::exchange(cachedCustomer, nullptr)->SendBack();
    }
};

class StackDropAreaTest : public ShopFloorTest {
protected:
    void OpenBooths(std::vector<Vec3> firstCustomers = {}, const Prefab& extra = [](Node&) {}) {
        // A test may open twice, and leftovers would keep the new booths from being booths[0] and
        // booths[1].
        booths.clear();
        BuildMall([&](Node& floor) {
            Node& shop = floor.AddChild("Booths");
            const StackDropPlan plan{.type = kBooths,
                                     .line = {.head = {0, 0, -3}, .places = 3},
                                     .walkway = {{3, 0, -9}, {3, 0, -6}},
                                     .firstCustomers = firstCustomers};
            area = AddStackDropArea<Booths>(shop, plan, AddMoneyPile(shop, {8, 0, 0}));
            for (const float x : {-2.0f, 2.0f}) {
                AddTask(*booths.emplace_back(shop.AddChild("Booth", {x, 0, 2}).Add<Booth>()), "Restock", {});
            }
            extra(floor);
        });
    }

    Ref<StackDropArea> area;
    std::vector<Ref<Booth>> booths;
};

TEST_F(StackDropAreaTest, CustomersTakeTheStationsThenQueueUntilOneIsRestocked) {
    OpenBooths();
    std::vector<Ref<Customer>> customers;
    while (StackDropArea::IsAvailable(kBooths)) area->SendCustomer(customers.emplace_back(NewCustomer()));
    // Two booths and three places in line: 2 + 3 = 5 customers before IsAvailable turns false.
    ASSERT_EQ(customers.size(), 5U);
    EXPECT_EQ(booths[0]->cachedCustomer, customers[0]);
    Run(10);

    // Customer 2 heads the line, as 0 and 1 went to the booths. Booth 1 is finished but not yet
    // restocked, so 3 and 4 stay in line.
    customers[2]->SendBack();
    booths[1]->Finish();
    Run(2);
    EXPECT_THAT(area->lineList, ElementsAre(customers[3], customers[4]));
    EXPECT_EQ(area->moneyStorage->StoredCount(), 2);

    MovePlayerTo(booths[1]->Position());
    Run(4);
    EXPECT_EQ(booths[1]->cachedCustomer, customers[3]);
    EXPECT_LT(Distance(Flattened(customers[4]->Position()), area->linePoints[0]->Position()), 0.05f);

    EXPECT_TRUE(StackDropArea::IsAvailable(kBooths));
    // The check above shows that there is still room, so the lock alone makes the type
    // unavailable.
    ShopManager::Instance()->SetActivationLock(kBooths);
    EXPECT_FALSE(StackDropArea::IsAvailable(kBooths));
    EXPECT_FALSE(StackDropArea::IsAvailable(OwnershipType::AtmArea));
    EXPECT_THAT(Complaints(), testing::IsEmpty());
}

TEST_F(StackDropAreaTest, TheFirstCustomersComeOnlyAtTheFirstOpening) {
    // The mark saved at the first opening outlives Relaunch, so the second pass expects nobody.
    for (const std::size_t expected : {2, 0}) {
        OpenBooths({{-1, 0, -1}, {1, 0, -1}});
        Run(2.5);
        EXPECT_EQ(Customer::activeCustomers->size(), expected);
        EXPECT_EQ(SaveManager::LoadFirstTimeValue("Booths0"), 1);
        Relaunch();
    }
}

TEST_F(StackDropAreaTest, ASecondAreaOfATypeIsRefusedAndTakesNothingAwayAsItGoes) {
    ExpectUncaughtErrors(1);
    Ref<StackDropArea> rival;
    OpenBooths({}, [&](Node& floor) {
        Node& shop = floor.AddChild("Rival Booths");
        rival = AddStackDropArea<Booths>(shop, {.type = kBooths, .line = {.head = {6, 0, -3}, .places = 1}},
                                         AddMoneyPile(shop, {8, 0, 4}));
    });
    Run(0.1);
    rival->node().SetActive(false);
    // Switching off the refused rival must leave the first area's entry in place.
    EXPECT_EQ(StackDropArea::instances->at(kBooths), area);
    EXPECT_TRUE(StackDropArea::IsAvailable(kBooths));
}

}  // namespace
}  // namespace mall

// Real shops, crowded for minutes on end.
#include <algorithm>
#include <map>

#include "content/prefabs/shops/boutiques.h"
#include "content/prefabs/shops/counters.h"
#include "content/prefabs/shops/food_shops.h"
#include "customers/customer.h"
#include "engine/random.h"
#include "shops/shop_manager.h"
#include "support/game/mall_test.h"
#include "world/agents/ai_movement.h"
#include "world/areas/area.h"
#include "world/areas/station.h"

namespace mall {
namespace {

using namespace prefabs;

class CrowdTest : public MallTest {
protected:
    // With all their staff and extensions, and a customer sent to each as often as it has room.
    void OpenCrowded(const Kinds& kinds) {
        OpenShops(kinds);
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
        constexpr double kLongestStay = 150;
        std::erase_if(cameAt_, [](const auto& stay) { return !stay.first || !stay.first->IsActiveAndEnabled(); });
        return std::ranges::any_of(*Customer::activeCustomers, [this](Ref<Customer> customer) {
            return Time::Now() - cameAt_.try_emplace(customer, Time::Now()).first->second > kLongestStay;
        });
    }

    [[nodiscard]] bool EveryoneMovesOnFor(double seconds) {
        return !RunUntil([this] { return IsAnyoneForgotten(); }, seconds);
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

TEST_F(CrowdTest, AnAssistantWhoIsNeverIdleStillGetsToTheLastRack) {
    OpenCrowded({kWatchShop});
    for (const std::string& id : ForSale(true)) {
        Buy(id);
        Play(8);
    }
    StandAt({0, 2});
    EXPECT_TRUE(EveryoneMovesOnFor(300));
}

}  // namespace
}  // namespace mall

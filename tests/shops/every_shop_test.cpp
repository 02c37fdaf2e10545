// Every kind of shop, from its real prefab, goes through the same day. A new kind is a row of the table at the end.
#include <optional>
#include <ranges>

#include "content/prefabs/shops/boutiques.h"
#include "content/prefabs/shops/cinemas.h"
#include "content/prefabs/shops/counters.h"
#include "content/prefabs/shops/drink_shops.h"
#include "content/prefabs/shops/fitting_rooms.h"
#include "content/prefabs/shops/food_shops.h"
#include "content/prefabs/shops/go_karts.h"
#include "content/prefabs/shops/rides.h"
#include "content/prefabs/shops/self_service_shops.h"
#include "economy/money/currency_manager.h"
#include "economy/money/money_manager.h"
#include "support/engine/shot.h"
#include "support/game/mall_test.h"
#include "world/areas/station.h"
#include "world/areas/waiting_line.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

using namespace prefabs;

struct ShopCase {
    const ShopKind* kind;
    // Opened beside it, because they bring its customers or take them on.
    MallTest::Kinds neighbours = {};
    // Its staff cannot keep it going alone.
    bool needsThePlayer = false;
    // Where its customers pay, if that is a counter with a type of its own.
    std::optional<OwnershipType> till = {};
};

void PrintTo(const ShopCase& shop, std::ostream* out) { *out << shop.kind->id; }

class EveryShop : public MallTest, public testing::WithParamInterface<ShopCase> {
public:
    EveryShop() {
        Kinds kinds = GetParam().neighbours;
        kinds.insert(kinds.begin(), kind);
        OpenShops(kinds);
    }

    // The condition that so many more customers than now have paid.
    std::function<bool()> Serves(int more) {
        const OwnershipType till = GetParam().till.value_or(kind.type);
        return [this, till, goal = Served(till) + more] { return Served(till) >= goal; };
    }

    // The ids of what is on sale, in the order of sale.
    static std::vector<std::string> ForSale(bool upgrades) {
        std::vector<std::string> ids;
        for (const auto ownership : Scene::FindAll<OwnershipBase>(Search::IncludeInactive)) {
            if (!ownership->OwnedProp() && ownership->IsUpgrade() == upgrades)
                ids.push_back(ownership->GetOwnershipID());
        }
        return ids;
    }

    // Somebody is half-way through one of the shop's tasks, other than a station's first if it has more.
    bool IsBeingWorked() const {
        const auto tasks = shops.front()->GetAllInChildren<Task>();
        return tasks.empty() || std::ranges::any_of(tasks, [](Ref<Task> task) {
                   const Ref<Station> station = task->node().GetInParent<Station>();
                   const bool isTill = station && station->taskList.size() > 1 && station->taskList.front() == task;
                   return !isTill && task->taskReady && task->progress() > 0.7f;
               });
    }

    [[nodiscard]] bool LeaveToStaffUntil(const std::function<bool()>& condition, double timeoutSeconds) {
        return GetParam().needsThePlayer ? PlayUntil(condition, timeoutSeconds) : RunUntil(condition, timeoutSeconds);
    }

    // In the purse and on the floor.
    static int Wealth() {
        int wealth = static_cast<int>(CurrencyManager::instance->GetCurrencyValue(CurrencyType::Money));
        for (const Ref<Node> bill : MoneyManager::instance->distanceList) {
            if (bill && bill->IsActiveInHierarchy()) wealth += MoneyManager::instance->PeekMoneyValue(bill);
        }
        return wealth;
    }

    // True only while no bill is in the air.
    bool HasEveryonePaidInFull() const {
        int due = 0;
        for (const auto& [type, customers] : tally.served) due += customers * kIncomePerCustomer;
        return Wealth() == due;
    }

    void Look(std::string_view moment) const { Shot(fmt::format("shop_{}_{}", kind.id, moment)); }

    const ShopKind& kind = *GetParam().kind;
};

TEST_P(EveryShop, IsServedByThePlayerThenByItsStaffAndThroughItsUpgrades) {
    ASSERT_TRUE(PlayUntil(Serves(3), 180)) << "The player could not serve";
    ASSERT_TRUE(PlayUntil([this] { return IsBeingWorked(); }));
    Look("player");
    EXPECT_TRUE(RunUntil([this] { return HasEveryonePaidInFull(); })) << "The takings are " << Wealth();

    for (const std::string& id : ForSale(false)) Buy(id);
    const Vec3 middle = shops.front()->Position();
    StandAt({middle.x + kind.size.x / 2 + 1, middle.z});
    // More than it has seats, so that one which stayed taken would tell.
    ASSERT_TRUE(LeaveToStaffUntil(Serves(8), 300)) << "The staff could not serve";

    for (const std::string& id : ForSale(true)) {
        ASSERT_TRUE(LeaveToStaffUntil([this] { return IsBeingWorked(); }, 120));
        Buy(id);
        ASSERT_TRUE(PlayUntil(Serves(3), 180)) << "Service ended with " << id;
    }
    ASSERT_TRUE(PlayUntil([this] { return IsBeingWorked(); }));
    Look("upgraded");
}

const ShopCase kShops[] = {
    {&kBurgerShop},
    {&kPizzaShop},
    {&kChickenShop},
    {&kFishAndChipsShop},
    {&kSushiShop},
    {&kMochiShop},
    {&kNoodleShop},
    {&kRamenShop},

    {&kToyShop},
    {&kIceCreamShop},
    {&kMusselShop},
    {&kHotDogShop},
    {&kFlamingoShop},
    {&kSkiShop},
    {&kSledShop},
    {&kGiftShop},
    {&kRamenCounter},
    {&kSunbedPool},
    {&kHammockPool},
    {&kLoungerPool},
    {&kBoatDriveThrough},

    {.kind = &kCoffeeShop, .needsThePlayer = true},
    {.kind = &kBubbleTeaShop, .needsThePlayer = true},
    {.kind = &kJuiceBar, .needsThePlayer = true},

    {&kCinemaRoom1},
    {&kCinemaRoom2},
    {&kCinemaRoom3},
    {&kCinemaSnackBar, {kCinemaRoom1}},

    {&kToilets, {kDrinkMachines}},
    {&kMassageRoom},
    {&kCashMachines},
    {&kDrinkMachines},

    {&kSportShop},
    {&kCasualShop},
    {&kShoeShop},
    {&kFittingRooms, {kCasualShop, kSportShop}},
    {&kCoatShop},
    {&kBootShop},
    {&kBeautyShop},
    {&kMakeUpShop},
    {&kLingerieShop},
    {&kWatchShop},
    {&kBagShop},
    {&kSunglassesShop},
    {&kNecklaceShop},
    {&kDiveShop},
    {&kSurfShop},
    {&kHatShop},
    {&kSwimsuitShop},
    {&kComputerShop},
    {&kElectronicsShop},
    {&kConsoleShop},

    {&kRollerCoasters[0]},
    {&kCableCars[0]},
    {&kAquaParks[0]},
    {.kind = &kGoKarts, .till = OwnershipType::HelmetArea},
};

INSTANTIATE_TEST_SUITE_P(, EveryShop, testing::ValuesIn(kShops),
                         [](const auto& info) { return std::string(info.param.kind->id); });

}  // namespace
}  // namespace mall

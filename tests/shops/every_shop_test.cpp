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
#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "economy/money/currency_manager.h"
#include "economy/money/money_manager.h"
#include "engine/animation/animator.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/text/enum_names.h"
#include "engine/widgets/text.h"
#include "shops/cabins/cloth_change_station.h"
#include "shops/cinema/cinema_chair.h"
#include "shops/cinema/cinema_station.h"
#include "shops/counters/attraction_counters.h"
#include "shops/rides/roller_coaster.h"
#include "shops/rides/roller_coaster_area.h"
#include "shops/sequential/two_stage_station.h"
#include "shops/shop_manager.h"
#include "shops/stack_drop/stack_drop_stations.h"
#include "support/engine/shot.h"
#include "support/game/mall_test.h"
#include "world/areas/station.h"
#include "world/areas/waiting_line.h"
#include "world/food/chair.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

using namespace prefabs;

// ---- How a shop looks in the moment that a customer pays

using Moment = bool (*)(const Node& shop);

// With no T under the shop this is false, so a shop that lacks the expected component fails its
// payment check instead of passing it by default.
template <class T>
bool Any(const Node& shop, auto holds) {
    return std::ranges::any_of(shop.GetAllInChildren<T>(), [&](Ref<T> each) { return holds(*each); });
}

// The customer is tested first, so an empty reference counts as nowhere and its position is never
// asked for. The distance is taken after flattening and must be below 1.
bool IsAt(Ref<Customer> customer, Ref<Node> place) {
    return customer && Length(Flattened(customer->Position() - place->Position())) < 1;
}

// Somebody who has just left the station's line, and still stands on it, is like this.
bool HasJustServed(const Station& station, auto isLike) {
    // Searches all active customers instead of asking the station whom it serves. Two facts pick
    // out the right one: the line no longer lists them, yet they are less than 1 away from it.
    return std::ranges::any_of(*Customer::activeCustomers, [&](Ref<Customer> customer) {
        const WaitingLine& line = *station.waitingLine;
        return !line.HasCustomer(customer) && line.GetMinDistanceToLine(customer) < 1 && isLike(*customer);
    });
}

// Holds from the end of a station's first task until the end of its last. It needs at least two
// tasks: with just one, front and back are the same task and the condition can never be true. An
// empty list must not get here, since front() on it is undefined.
bool BeforeTheCooking(const Node& shop) {
    return Any<Station>(shop, [](auto& counter) {
        return counter.taskList.front()->taskCompleted && !counter.taskList.back()->taskCompleted;
    });
}

// Both facts must hold for the same till. One till that has finished its task and another with the
// follow-up set do not add up to a match.
bool AtTheTill(const Node& shop) {
    return Any<SequentialCashWaitingLine>(
        shop, [](auto& till) { return till.taskRef->taskCompleted && till.taskAfterCompleted; });
}

// Combines two conditions on one customer: they have just left the counter's line, and at least
// one of their accessories is switched on. The accessories are looked up by entry, so which
// article it is makes no difference.
bool WithTheGoodsInHand(const Node& shop) {
    const auto carriesSomething = [](const Customer& customer) {
        return std::ranges::any_of(customer.visualing->CustomerAccessories,
                                   [](const auto& entry) { return entry.second.Accessory->IsActiveSelf(); });
    };
    return Any<WarehouseStation>(shop, [&](auto& counter) { return HasJustServed(counter, carriesSomething); });
}

// Reads the label that the player sees, so it depends on the exact text "0". A label with a unit
// or a space beside the number would no longer match.
bool WhenTheBoatIsLoaded(const Node& shop) {
    return shop.GetInChildren<DriveThroughStation>()->txtNeedCount->text == "0";
}

// A ticket leaves nothing in the hand, so anybody who has just left the window's line will do. The
// finished first task is what separates a sale from a customer who merely stands there.
bool ForTheTicket(const Node& shop) {
    return Any<RideStation>(shop, [](auto& window) {
        return window.taskList.front()->taskCompleted && HasJustServed(window, [](auto&) { return true; });
    });
}

// The seat's reference to its customer outlives its occupied flag, and the payment belongs in that
// gap. Clearing both together in the seat would leave no moment at which this is true.
bool AfterTheFilm(const Node& shop) {
    return shop.GetInChildren<CinemaStation>()->IsCinemaWorking &&
           Any<CinemaChair>(shop, [](auto& seat) { return seat.CurrentCustomer && !seat.IsOccupied; });
}

// The cabin has to be vacant again with clothes still listed in it. The blend shape is compared
// with 99 and not with 100, which leaves room for an animation that stops just short of its end.
bool AfterChanging(const Node& shop) {
    return Any<ClothChangeStation>(shop, [](auto& cabin) {
        return !cabin.CabinFull && !cabin.wearObjectRefs.empty() && cabin.cabin->GetBlendShapeWeight(0) > 99;
    });
}

// The exit belongs to the area and not to the single toilet, so it is looked up once and every
// toilet's customer is compared with the same point.
bool OnTheWayOut(const Node& shop) {
    const Ref<Node> exit = shop.GetInChildren<StackDropArea>()->GetExitPoint();
    return Any<Toilet>(shop, [&](auto& toilet) { return IsAt(toilet.cachedCustomer, exit); });
}

// The customer must be at the seat's own jumpPos while the seat's shape is nearly at full weight.
// Either one alone also occurs at other moments of a visit.
bool AfterTheMassage(const Node& shop) {
    return Any<MassageSeat>(shop, [](auto& seat) {
        return IsAt(seat.cachedCustomer, seat.jumpPos) && seat.seatRenderer->GetBlendShapeWeight(0) > 99;
    });
}

bool AfterUsingTheMachine(const Node& shop) {
    return Any<ATM>(shop, [](auto& machine) {
        // Leaving early here also protects the next line: IsAt is false for an empty reference, so
        // the animator is only asked for when there is a customer.
        if (!IsAt(machine.cachedCustomer, machine.atmPos)) return false;
        const Animator& pose = *machine.cachedCustomer->GetAnimator();
        // The two pose values together tell that the machine is finished with: the idle blend is
        // fully in and the "atm" flag is already off.
        return pose.GetFloat("IdleBlend") == 1 && !pose.GetBool("atm");
    });
}

// ---- The day

struct ShopCase {
    // Just the address is stored, so the kind must outlive the case. The table below points at
    // prefab constants.
    const ShopKind* kind;
    Moment pays;
    // Opened beside it, because they bring its customers or take them on.
    MallTest::Kinds neighbours = {};
    // Its staff cannot keep it going alone.
    bool needsThePlayer = false;
    // The area that takes the money, if that is not the shop's own.
    std::optional<OwnershipType> paidTo = {};
};

// GoogleTest finds this by argument type and prints the id in its messages. Without it a case
// would appear as raw bytes.
void PrintTo(const ShopCase& shop, std::ostream* out) { *out << shop.kind->id; }

class EveryShop : public MallTest, public testing::WithParamInterface<ShopCase> {
public:
    // The body can already use kind, because default member initialisers run before it, even for
    // members declared further down.
    EveryShop() {
        Kinds kinds = GetParam().neighbours;
        // The shop under test goes in front of its neighbours. The rest of the fixture relies on
        // this order, as it takes shops.front() to be that shop.
        kinds.insert(kinds.begin(), kind);
        OpenShops(kinds);
        MoneyManager::instance->OnIncome.Add(shops.front(), [this](Storage& pile, int) { CheckPayment(pile); });
    }

    // Counts customers and not money. For the go-karts paidTo is set, so their count is read under
    // HelmetArea; a row without it is counted under its own type.
    int Paid() { return Served(GetParam().paidTo.value_or(kind.type)); }

    void CheckPayment(Storage& pile) {
        // Income is reported for the whole mall, so a neighbour's pile has to be ignored: its
        // customers pay by other rules than the ones of this case.
        if (!checksPayments || !pile.node().IsInside(*shops.front())) return;
        EXPECT_TRUE(GetParam().pays(*shops.front())) << "Customer " << Paid() << " paid at the wrong moment";
    }

    // The condition that so many more customers than now have paid.
    std::function<bool()> Serves(int more) {
        // The goal is fixed when Serves is called and not when the condition is checked. If 5 have
        // paid, Serves(3) waits for 8. A condition kept from an earlier phase would be true at
        // once, so each phase asks for a new one.
        return [this, goal = Paid() + more] { return Paid() >= goal; };
    }

    // The ids of what is on sale, in the order of sale.
    static std::vector<std::string> ForSale(bool upgrades) {
        // The ids are copied out before anything is bought, so a caller's loop runs over a fixed
        // list, even though buying changes what is for sale.
        std::vector<std::string> ids;
        for (const auto ownership : Scene::FindAll<OwnershipBase>(Search::IncludeInactive)) {
            if (!ownership->OwnedProp() && ownership->IsUpgrade() == upgrades)
                ids.push_back(ownership->GetOwnershipID());
        }
        return ids;
    }

    // Somebody is half-way through one of the shop's tasks, other than a station's first if it has more.
    bool IsBeingWorked() const {
        // A shop without tasks counts as being worked, or waiting for this would run into its
        // timeout. With two tasks at a station, the first at 0.9 is ignored and the second at 0.8
        // counts. A station's only task counts too, and so does a task outside any station.
        const auto tasks = shops.front()->GetAllInChildren<Task>();
        return tasks.empty() || std::ranges::any_of(tasks, [](Ref<Task> task) {
                   const Ref<Station> station = task->node().GetInParent<Station>();
                   const bool isTill = station && station->taskList.size() > 1 && station->taskList.front() == task;
                   return !isTill && task->taskReady && task->progress() > 0.7f;
               });
    }

    // For most rows time simply runs and the staff must cope; the three drink shops that set
    // needsThePlayer get the player's help as well.
    [[nodiscard]] bool LeaveToStaffUntil(const std::function<bool()>& condition, double timeoutSeconds) {
        return GetParam().needsThePlayer ? PlayUntil(condition, timeoutSeconds) : RunUntil(condition, timeoutSeconds);
    }

    // In the purse and on the floor.
    static int Wealth() {
        int wealth = static_cast<int>(CurrencyManager::instance->GetCurrencyValue(CurrencyType::Money));
        for (const Ref<Node> bill : MoneyManager::instance->distanceList) {
            // The list can hold empty references and bills that are switched off, and neither is
            // money on the floor.
            if (bill && bill->IsActiveInHierarchy()) wealth += MoneyManager::instance->PeekMoneyValue(bill);
        }
        return wealth;
    }

    // True only while no bill is in the air.
    bool HasEveryonePaidInFull() const {
        // The sum covers every type served, neighbours included, because Wealth is also that of
        // the whole mall. It is an exact match, so a bill too many fails as well as one too few,
        // and it leaves no room for spending. That is why it is asked before the first purchase.
        int due = 0;
        for (const auto& [type, customers] : tally.served) due += customers * kIncomePerCustomer;
        return Wealth() == due;
    }

    // As a premium look does that is bought later: the shop is stopped and reopened within one frame.
    void UpgradeAtOnce() {
        // The level and option stay what they were; just the stop and the restart matter. No time
        // runs between the two calls, so anything the shop puts off until a later frame meets the
        // reopened shop. A kind that the manager does not know is skipped.
        const Ref<Area> area = ShopManager::Instance()->FindShop(kind.type);
        if (!area) return;
        area->BeforeOptionChosen(true);
        area->OnOwnershipOptionChosen(area->Level, area->OptionIndex);
    }

    // Nobody new comes, and the player serves those who are there. All that stay wait for a film or a ride to fill up.
    [[nodiscard]] bool CloseForTheDay() {
        // The arrivals are cut off first. Otherwise newcomers would keep the number of customers
        // above the number seated.
        for (const auto stage : Scene::FindAll<CustomerManager>()) stage->commandList.clear();
        const auto hasEmptied = [] {
            const auto everyShop = EnumValues<OwnershipType>();
            // This condition also acts: the locks are written again for every type at each check,
            // so a lock that the game lifts in between is soon back.
            ShopManager::Instance()->activeActivationLocks.assign(everyShop.begin(), everyShop.end());
            return std::ssize(*Customer::activeCustomers) == Seated();
        };
        return PlayUntil(hasEmptied, 180);
    }

    // Only cinemas and coasters may still hold people after closing, as both wait until they are
    // full. Anybody left over elsewhere makes the count of active customers larger than this one.
    static int Seated() {
        std::size_t seated = 0;
        for (const auto room : Scene::FindAll<CinemaStation>()) seated += room->sittingCustomers.size();
        for (const auto car : Scene::FindAll<RollerCoaster>()) seated += car->Customers.size();
        return static_cast<int>(seated);
    }

    // In lines, on seats, at counters and in rides.
    static int PlacesTaken() {
        // Each place is asked for its own flag or counter, independently of the customers that
        // exist. A seat still marked as taken by somebody long gone therefore shows up here.
        std::ptrdiff_t taken =
            std::ranges::count_if(Scene::FindAll<ChairBase>(), &ChairBase::IsOccupied) +
            std::ranges::count_if(Scene::FindAll<Chair>(), &Chair::isFull) +
            std::ranges::count_if(Scene::FindAll<ClothChangeStation>(), &ClothChangeStation::CabinFull);
        for (const auto booth : Scene::FindAll<StackDropStation>()) taken += booth->cachedCustomer ? 1 : 0;
        for (const auto line : Scene::FindAll<WaitingLine>()) taken += line->GetLineCount();
        for (const auto ride : Scene::FindAll<RollerCoasterArea>()) taken += ride->CurrentCustomerCount;
        for (const auto counter : Scene::FindAll<GearStation>()) taken += counter->currentCustomerCount;
        for (const auto station : Scene::FindAll<Station>()) {
            // The cast gives nothing for a station that is not an attraction, and such a station
            // adds nothing beyond its line.
            if (const auto attraction = station.As<IAttractionStation>()) taken += attraction->currentCustomerCount;
        }
        return static_cast<int>(taken);
    }

    // The shop's id is part of the name, so the cases do not share a picture.
    void Look(std::string_view moment) const { Shot(fmt::format("shop_{}_{}", kind.id, moment)); }

    const ShopKind& kind = *GetParam().kind;
    // Goes off before the first upgrade and stays off for the rest of the case.
    bool checksPayments = true;
};

// The phases build on each other: the player alone, then staff, then each upgrade, then a late
// one, then closing. Most steps are asserted, because a shop that has stopped serving would only
// make the later ones run into their timeouts.
TEST_P(EveryShop, IsServedByThePlayerThenByItsStaffAndThroughItsUpgrades) {
    ASSERT_TRUE(PlayUntil(Serves(3), 180)) << "The player could not serve";
    ASSERT_TRUE(PlayUntil([this] { return IsBeingWorked(); }));
    Look("player");
    // This is waited for and not checked once, as bills may still be flying when the third
    // customer has been counted.
    EXPECT_TRUE(RunUntil([this] { return HasEveryonePaidInFull(); })) << "The takings are " << Wealth();

    for (const std::string& id : ForSale(false)) Buy(id);
    const Vec3 middle = shops.front()->Position();
    // Half the width plus 1 puts the player outside: for a shop 6 wide that is 4 from the middle,
    // 1 beyond the edge. From there the player does none of the work by accident.
    StandAt({middle.x + kind.size.x / 2 + 1, middle.z});
    // More than it has seats, so that one which stayed taken would tell.
    ASSERT_TRUE(LeaveToStaffUntil(Serves(8), 300)) << "The staff could not serve";
    // An upgrade makes a cinema's audience pay early.
    checksPayments = false;

    for (const std::string& id : ForSale(true)) {
        // Buying in the middle of a task is the hard case, since the upgrade then has to deal with
        // work and customers under way.
        ASSERT_TRUE(LeaveToStaffUntil([this] { return IsBeingWorked(); }, 120));
        Buy(id);
        ASSERT_TRUE(PlayUntil(Serves(3), 180)) << "Service ended with " << id;
    }
    StandAt({middle.x, middle.z - 2});
    Look("upgraded");
    ASSERT_TRUE(PlayUntil([this] { return IsBeingWorked(); }));
    UpgradeAtOnce();
    ASSERT_TRUE(PlayUntil(Serves(3), 180)) << "Service ended with a late upgrade";

    ASSERT_TRUE(CloseForTheDay()) << Customer::activeCustomers->size() << " customers are stuck";
    // Once closed, the only places in use should be those of the people still seated. A larger
    // number means that a line, seat or counter kept a place for nobody.
    EXPECT_EQ(PlacesTaken(), Seated());
}

// Designated initialisers serve the rows that skip neighbours. The plain rows depend on the order
// of the fields in ShopCase, so a new field belongs at its end.
const ShopCase kShops[] = {
    {&kBurgerShop, BeforeTheCooking},
    {&kPizzaShop, BeforeTheCooking},
    {&kChickenShop, BeforeTheCooking},
    {&kFishAndChipsShop, BeforeTheCooking},
    {&kSushiShop, BeforeTheCooking},
    {&kMochiShop, BeforeTheCooking},
    {&kNoodleShop, BeforeTheCooking},
    {&kRamenShop, BeforeTheCooking},

    {&kToyShop, WithTheGoodsInHand},
    {&kIceCreamShop, WithTheGoodsInHand},
    {&kMusselShop, WithTheGoodsInHand},
    {&kHotDogShop, WithTheGoodsInHand},
    {&kFlamingoShop, WithTheGoodsInHand},
    {&kSkiShop, WithTheGoodsInHand},
    {&kSledShop, WithTheGoodsInHand},
    {&kGiftShop, WithTheGoodsInHand},
    {&kRamenCounter, WithTheGoodsInHand},
    {&kSunbedPool, WithTheGoodsInHand},
    {&kHammockPool, WithTheGoodsInHand},
    {&kLoungerPool, WithTheGoodsInHand},
    {&kBoatDriveThrough, WhenTheBoatIsLoaded},

    {.kind = &kCoffeeShop, .pays = BeforeTheCooking, .needsThePlayer = true},
    {.kind = &kBubbleTeaShop, .pays = BeforeTheCooking, .needsThePlayer = true},
    {.kind = &kJuiceBar, .pays = BeforeTheCooking, .needsThePlayer = true},

    {&kCinemaRoom1, AfterTheFilm},
    {&kCinemaRoom2, AfterTheFilm},
    {&kCinemaRoom3, AfterTheFilm},
    {&kCinemaSnackBar, WithTheGoodsInHand, {kCinemaRoom1}},

    {&kToilets, OnTheWayOut, {kDrinkMachines}},
    {&kMassageRoom, AfterTheMassage},
    {&kCashMachines, AfterUsingTheMachine},
    {&kDrinkMachines, AfterUsingTheMachine},

    {&kSportShop, AtTheTill},
    {&kCasualShop, AtTheTill},
    {&kShoeShop, AtTheTill},
    {&kFittingRooms, AfterChanging, {kCasualShop, kSportShop}},
    {&kCoatShop, AtTheTill},
    {&kBootShop, AtTheTill},
    {&kBeautyShop, AtTheTill},
    {&kMakeUpShop, AtTheTill},
    {&kLingerieShop, AtTheTill},
    {&kWatchShop, AtTheTill},
    {&kBagShop, AtTheTill},
    {&kSunglassesShop, AtTheTill},
    {&kNecklaceShop, AtTheTill},
    {&kDiveShop, AtTheTill},
    {&kSurfShop, AtTheTill},
    {&kHatShop, AtTheTill},
    {&kSwimsuitShop, AtTheTill},
    {&kComputerShop, AtTheTill},
    {&kElectronicsShop, AtTheTill},
    {&kConsoleShop, AtTheTill},

    {&kRollerCoasters[0], ForTheTicket},
    {&kRollerCoasters[1], ForTheTicket},
    {&kRollerCoasters[2], ForTheTicket},
    {&kCableCars[0], ForTheTicket},
    {&kCableCars[1], ForTheTicket},
    {&kCableCars[2], ForTheTicket},
    {&kAquaParks[0], ForTheTicket},
    {&kAquaParks[1], ForTheTicket},
    {&kAquaParks[2], ForTheTicket},
    {.kind = &kGoKarts, .pays = WithTheGoodsInHand, .paidTo = OwnershipType::HelmetArea},
};

// The id becomes the last part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and no name twice, so a kind can have just one row.
INSTANTIATE_TEST_SUITE_P(, EveryShop, testing::ValuesIn(kShops),
                         [](const auto& info) { return std::string(info.param.kind->id); });

}  // namespace
}  // namespace mall

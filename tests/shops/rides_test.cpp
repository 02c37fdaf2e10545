/*
 * Plays the coasters, cable cars, water slides and go-karts through whole cycles, and checks that
 * customers, seats and vehicles end where they should. RideTest opens one ride, buys the staff
 * that a test names and keeps the player to one side, so that the cycle runs unaided. Tests wait
 * for a state of the ride, note its riders or karts, and compare them after the next state.
 * Several empty the customer manager's command list first, because further arrivals would upset
 * their counts. Upgrade cuts into a cycle, and the tests that use it check that nobody is lost or
 * counted twice.
 */
#include "content/prefabs/shops/rides.h"

#include <map>
#include <set>

#include "content/prefabs/shops/go_karts.h"
#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/time.h"
#include "shops/counters/attraction_counters.h"
#include "shops/go_kart/go_kart.h"
#include "shops/go_kart/go_kart_area.h"
#include "shops/rides/aqua_park.h"
#include "shops/rides/roller_coaster.h"
#include "shops/rides/roller_coaster_area.h"
#include "support/engine/shot.h"
#include "support/game/mall_test.h"
#include "world/areas/waiting_line.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

using namespace prefabs;

class RideTest : public MallTest {
protected:
    // Gives an empty reference if the ride has no such part. The upgrade test uses that to tell a
    // coaster from a slide.
    template <class T>
    Ref<T> The() const {
        return shops[0]->GetInChildren<T>();
    }

    // The player watches from beside the ride, and the staff does the work.
    void OpenStaffed(const ShopKind& kind, std::initializer_list<std::string_view> staff) {
        OpenShop(kind);
        for (const std::string_view id : staff) Buy(id);
        StandAt({0, shops[0]->Position().z - 1.3f});
    }

    // Half a second passes between closing and reopening, so motions that were not stopped go on
    // in between and can disturb the reopened ride.
    void Upgrade() {
        The<Area>()->BeforeOptionChosen(true);
        Run(0.5);
        The<Area>()->OnOwnershipOptionChosen(2, 1);
    }
};

TEST_F(RideTest, FourPayAndSitAndTheCoasterLosesThemAtTheFarEnd) {
    OpenStaffed(kRollerCoasters[0], {"coasterHelper1_1"});
    const auto ride = The<RollerCoasterArea>();
    const auto car = The<RollerCoaster>();
    ASSERT_TRUE(RunUntil([&] { return ride->IsRollerCoasterSequenceActive; }, 90));
    Shot("coaster_start");
    // A copy, because the car empties its own list at the far end while the riders are still
    // needed below.
    const std::vector riders = car->Customers;
    ASSERT_EQ(riders.size(), 4u);
    EXPECT_GE(Served(OwnershipType::RollerCoaster1), 4);
    // DeltaAngle takes the shorter way round, so 359 and -1 count as the same angle. Comparing the
    // plain numbers would fail there.
    EXPECT_NEAR(DeltaAngle(car->railGuards[0]->LocalEulerAngles().z, car->railGuardsClosedRot), 0, 1);
    for (const auto rider : riders) EXPECT_EQ(rider->aiMovement->SpeedMultiplier(), 1);

    ASSERT_TRUE(RunUntil([&] { return car->splineFollower->GetPercent() > 0.3f; }));
    Shot("coaster_hill");
    EXPECT_GT(riders[3]->Position().y, shops[0]->Position().y + 2);

    ASSERT_TRUE(RunUntil([&] { return car->Customers.empty(); }));
    EXPECT_EQ(car->splineFollower->GetPercent(), 1);
    // The riders are switched off and not destroyed, so the references in the copy can still be
    // asked.
    for (const auto rider : riders) EXPECT_FALSE(rider->node().IsActiveInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return !ride->IsRollerCoasterSequenceActive; }));
    EXPECT_NEAR(car->splineFollower->GetPercent(), car->startPoint, 1e-4);
    EXPECT_NEAR(DeltaAngle(car->railGuards[0]->LocalEulerAngles().z, car->railGuardsOpenedRot), 0, 1);
}

TEST_F(RideTest, WhenBothQueuesPayForTheLastSeatOneWaitsForTheNextRide) {
    OpenShop(kRollerCoasters[1]);
    const auto ride = The<RollerCoasterArea>();
    const auto car = The<RollerCoaster>();
    // From here on nobody comes but those the test spawns, which keeps the numbers below exact.
    The<CustomerManager>()->commandList.clear();
    // Both windows finish in the same frame, so neither sale can see the result of the other
    // beforehand.
    const auto sellTickets = [&] {
        for (const auto station : ride->stations) station->taskList[0]->CompleteTask();
    };
    const auto isReady = [&](int side) { return ride->stations[side]->taskList[0]->taskReady; };
    // The waves bring the tickets sold to 1, 3 and 5. In the last one three seats of four are
    // taken, and both windows sell for the remaining one.
    for (const int arrivals : {1, 2, 2}) {
        for (int count = 0; count < arrivals; ++count) ride->SpawnCustomer();
        ASSERT_TRUE(RunUntil([&] { return isReady(0) + isReady(1) == arrivals; }));
        sellTickets();
        Run(3);
    }
    EXPECT_EQ(Served(OwnershipType::RollerCoaster2), 5);
    EXPECT_EQ(car->Customers.size(), 4u);

    // No staff was bought, so the player has to do the work that is left before the ride can
    // start.
    ASSERT_TRUE(PlayUntil([&] { return ride->IsRollerCoasterSequenceActive; }));
    ASSERT_TRUE(RunUntil([&] { return !ride->IsRollerCoasterSequenceActive; }));
    Run(1);
    // The fifth customer, who had paid for the first ride, now has a seat in the second. The
    // ride's own counter must agree, or the place would be lost or held twice.
    EXPECT_EQ(car->Customers.size(), 1u);
    EXPECT_EQ(ride->CurrentCustomerCount, 1);
}

TEST_F(RideTest, AnUpgradeDuringTheSafetyChecksLeavesNoneOfThemOwing) {
    OpenStaffed(kRollerCoasters[0], {"coasterHelper1_1"});
    const auto ride = The<RollerCoasterArea>();
    const auto check = ride->stations[0]->taskList.back();
    ASSERT_TRUE(RunUntil([&] { return check->taskReady; }, 90));
    Upgrade();
    // The check was open when the upgrade came. It has to be settled by it, as nobody is left in
    // the car to be checked.
    EXPECT_TRUE(check->taskCompleted);
    EXPECT_TRUE(RunUntil([&] { return ride->IsRollerCoasterSequenceActive; }, 90));
}

TEST_F(RideTest, InstantCustomersTakeTheQueuesInTurnEachAFifthOfASecondLater) {
    OpenShop(kCableCars[1]);
    const auto ride = The<RollerCoasterArea>();
    The<CustomerManager>()->commandList.clear();
    // Customers asked for earlier still count, since the running number decides both the queue and
    // the delay.
    const int asked = ride->customerCounter;
    const auto queued = [&](int side) { return ride->stations[side]->waitingLine->GetLineCount(); };
    std::vector<int> before{queued(0), queued(1)};

    const double start = Time::Now();
    for (int spawn = 0; spawn < 4; ++spawn) ride->WaitSpawnCustomer();
    for (int spawn = 0; spawn < 4; ++spawn) {
        // If one was asked for before, the four go to queues 1, 0, 1, 0, after 0.4, 0.6, 0.8 and
        // 1.0 seconds. The tolerance is one and a half frames at 60 a second.
        const int side = (asked + spawn) % 2;
        ASSERT_TRUE(RunUntil([&] { return queued(side) > before[side]; }, 2)) << "spawn " << spawn;
        EXPECT_NEAR(Time::Now() - start, 0.2 * (asked + spawn + 1), 1.5 / 60) << "spawn " << spawn;
        // Nobody serves in this test, so the other queue cannot shrink and any change to it is a
        // misplaced customer.
        EXPECT_EQ(queued(1 - side), before[1 - side]) << "spawn " << spawn;
        ++before[side];
    }
}

TEST_F(RideTest, TheCabinShutsItsDoorClimbsAndComesHomeTheOtherWayRound) {
    OpenStaffed(kCableCars[0], {"cableCarHelper1_1"});
    const auto cabin = The<Telpher>();
    ASSERT_TRUE(RunUntil([&] { return cabin->splineFollower->GetPercent() > 0.2f; }, 90));
    Shot("cable_car");
    EXPECT_EQ(cabin->doorSkinnedMeshRenderer->GetBlendShapeWeight(0), 0);
    // at(3) throws if fewer than four are aboard, so it checks the number of passengers too.
    EXPECT_GT(cabin->Customers.at(3)->Position().y, shops[0]->Position().y + 1);

    ASSERT_TRUE(RunUntil([&] { return !The<RollerCoasterArea>()->IsRollerCoasterSequenceActive; }));
    // Unlike the coaster, the cabin does not go back to its starting point: when the sequence is
    // over it is still at the end of its path.
    EXPECT_EQ(cabin->splineFollower->GetPercent(), 1);
    EXPECT_NEAR(cabin->doorSkinnedMeshRenderer->GetBlendShapeWeight(0), 100, 1);
}

TEST_F(RideTest, TheSlidesDoorLetsFourThroughAndEveryHolderComesBack) {
    OpenStaffed(kAquaParks[0], {"aquaParkHelper1_1"});
    const auto park = The<AquaParkArea>();
    // A reference to the live list, so the size read at the end is the current one. The number of
    // holders is noted separately at the start.
    const auto& free = The<AquaParkStationShared>()->aquaParkSlideHolders;
    const std::size_t holders = free.size();
    ASSERT_TRUE(RunUntil([&] { return park->IsAquaParkDoorOpen; }, 90));
    The<CustomerManager>()->commandList.clear();
    Shot("aqua_stairs");

    std::vector<Ref<Customer>> sliders;
    // The condition also collects: at every check it adds whoever is on the slide, once each,
    // until the door shuts.
    ASSERT_TRUE(RunUntil([&] {
        const auto slider = park->CurrentCustomerAtSlide;
        if (slider && std::ranges::count(sliders, slider) == 0) sliders.push_back(slider);
        return !park->IsAquaParkDoorOpen;
    }));
    Shot("aqua_slide");
    EXPECT_EQ(sliders.size(), 4u);
    EXPECT_GT(sliders.back()->Position().y, shops[0]->Position().y + 1.5f);
    ASSERT_TRUE(RunUntil([&] { return !sliders.back()->node().IsActiveInHierarchy(); }, 5));
    // Somebody may be sliding at this moment and have a holder in use, so that one is added to the
    // free ones.
    EXPECT_EQ(free.size() + (park->CurrentCustomerAtSlide ? 1 : 0), holders);
}

// Each upgrade falls on a later moment of the cycle than the one before.
class RideUpgradeTest : public RideTest, public testing::WithParamInterface<const ShopKind*> {};

TEST_P(RideUpgradeTest, AtAnyMomentItLeavesEveryoneInOneLineAndTheRideWorking) {
    const ShopKind& kind = *GetParam();
    OpenStaffed(kind, {std::string(kind.id) + "Helper1_1"});
    const auto ride = The<RideArea>();
    for (const double delay : {0.2, 4.0, 9.0, 13.0, 17.0, 21.0}) {
        SCOPED_TRACE(delay);
        const int before = Served(kind.type);
        // Each delay is counted from a fresh payment, so the upgrade falls on a known stretch of
        // the cycle and not on wherever the last round ended.
        ASSERT_TRUE(RunUntil([&] { return Served(kind.type) > before; }, 60));
        Run(delay);
        Upgrade();
        // The two lines are compared straight after the upgrade, before anybody can move on. A
        // customer listed in both would be served twice.
        for (const auto customer : ride->stations[0]->waitingLine->lineList) {
            EXPECT_FALSE(ride->stations[1]->waitingLine->HasCustomer(customer));
        }
    }

    The<CustomerManager>()->commandList.clear();
    const int paid = Served(kind.type);
    const int waiting = ride->stations[0]->waitingLine->GetLineCount() + ride->stations[1]->waitingLine->GetLineCount();
    Run(45);
    // Those in line pay exactly once each. A second payment would show here as well as a missing
    // one.
    EXPECT_EQ(Served(kind.type), paid + waiting);
    // A coaster leaves only with four aboard: of 6 waiting, 4 ride and 2 remain. This reckons with
    // a car that the last upgrade has emptied. The slides let everybody through, so nobody
    // remains.
    EXPECT_EQ(std::ssize(*Customer::activeCustomers), The<RollerCoaster>() ? waiting % 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rides, RideUpgradeTest, testing::Values(&kRollerCoasters[2], &kAquaParks[2]),
                         [](const auto& info) { return std::string(info.param->id); });

TEST_F(RideTest, AKartDriftsRoundThenWantsServicing) {
    OpenStaffed(kGoKarts, {"kartsSeller1_1"});
    const auto track = The<GoKartPathManager>();
    ASSERT_TRUE(RunUntil([&] { return !track->activeKarts.empty(); }, 90));
    const auto kart = track->activeKarts.front();
    const auto rider = kart->CurrentCustomer;
    const double start = Time::Now();
    EXPECT_FALSE(track->IsPathClear({}, kart->minSpacing));
    StandAt({0, shops[0]->Position().z - 2.8f});
    ASSERT_TRUE(RunUntil([&] { return !kart->isRiding; }));
    // The ride lasts forwardDuration plus one second more, with a tenth of a second allowed either
    // way.
    EXPECT_NEAR(Time::Now() - start, kart->forwardDuration + 1, 0.1);
    ASSERT_TRUE(RunUntil([&] { return !kart->IsOccupied; }, 1));
    EXPECT_FALSE(rider->node().IsInside(*shops[0]));
    // Empty is not the same as available: the rider has gone, but the kart takes nobody until its
    // repair task is done.
    EXPECT_FALSE(kart->isAvailable());
    Run(0.7);
    Shot("karts_pit");
    EXPECT_TRUE(kart->node().GetInChildren<GoKartPlatform>()->IsBroken());

    kart->activeTasks[0]->CompleteTask();
    EXPECT_TRUE(kart->isAvailable());
}

// Watched frame by frame: a kart starts only once the karts ahead have left the start zone, and at its next look after
// that, which is never more than half a second away.
TEST_F(RideTest, AKartWaitsUntilTheStartZoneIsClear) {
    OpenStaffed(kGoKarts, {"kartsSeller1_1", "kartsMechanic1_1", "kartsKart1_1"});
    const auto track = The<GoKartPathManager>();
    const auto karts = The<GoKartStation>()->karts;
    const auto isOnTrack = [&](Ref<GoKart> kart) { return std::ranges::count(track->activeKarts, kart) > 0; };
    // Each kart on the track blocks the start until it has covered its own minSpacing. The kart
    // that asks is left out, or it would block itself just after setting off.
    const auto isBlocked = [&](Ref<GoKart> kart) {
        return std::ranges::any_of(track->activeKarts, [&](Ref<GoKart> other) {
            return other != kart && other->GetSplinePosition() < other->minSpacing;
        });
    };

    // The time since which a waiting kart has had a clear start. A kart that is blocked or not
    // waiting has no entry.
    std::map<Ref<GoKart>, double> clearSince;
    std::set<Ref<GoKart>> waitedLastFrame;
    int waits = 0;
    const auto watch = [&] {
        std::set<Ref<GoKart>> waiting;
        for (const Ref<GoKart> kart : karts) {
            // Compares this frame with the last one, so it catches the very frame in which a
            // waiting kart got onto the track.
            if (isOnTrack(kart) && waitedLastFrame.contains(kart)) {
                EXPECT_FALSE(isBlocked(kart)) << kart->node().name << " set off into the start zone";
            }
            if (!kart->isRiding || isOnTrack(kart)) {
                clearSince.erase(kart);
                continue;
            }
            waiting.insert(kart);
            if (isBlocked(kart)) {
                ++waits;
                // A new obstacle starts the clock again, because the half second only counts while
                // the way is clear.
                clearSince.erase(kart);
                continue;
            }
            // try_emplace leaves an existing time alone, so the wait is measured from the first
            // clear frame.
            clearSince.try_emplace(kart, Time::Now());
            EXPECT_LE(Time::Now() - clearSince[kart], 0.5 + 1.0 / 60) << kart->node().name << " waited too long";
        }
        waitedLastFrame = std::move(waiting);
        // Never satisfied on purpose, so that the whole 60 seconds are watched. That is why the
        // call below expects false.
        return false;
    };
    EXPECT_FALSE(RunUntil(watch, 60));
    // Without a single wait the checks above would pass without having tested anything.
    EXPECT_GT(waits, 0) << "no kart ever had to wait";
}

TEST_F(RideTest, AnUpgradeClearsTheTrackAndLosesNoPlace) {
    OpenStaffed(kGoKarts, {"kartsSeller1_1", "kartsMechanic1_1", "kartsKart1_1"});
    const auto track = The<GoKartPathManager>();
    ASSERT_TRUE(RunUntil(
        [&] { return track->activeKarts.size() > 1 && track->activeKarts[0]->GetSplinePosition() > 0.6f; }, 90));
    Shot("karts");
    const auto kart = track->activeKarts.front();
    const auto rider = kart->CurrentCustomer;
    EXPECT_GT(AngleBetween(kart->kartBody()->LocalRotation(), {}), 3);

    Upgrade();
    // The reference itself goes empty, so this rider no longer exists, whereas the coaster's
    // riders were only switched off.
    EXPECT_FALSE(rider);
    EXPECT_TRUE(track->activeKarts.empty());
    EXPECT_EQ(kart->GetSplinePosition(), 0);
    // Compare the end of an ordinary ride, where the kart needs servicing first. After an upgrade
    // it is ready at once.
    EXPECT_TRUE(kart->isAvailable());
    EXPECT_EQ(The<GoKartStation>()->currentCustomerCount, 0);
    EXPECT_TRUE(RunUntil([&] { return kart->isRiding; }, 90));
}

}  // namespace
}  // namespace mall

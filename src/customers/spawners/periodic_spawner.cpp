/*
 * Fills the lines of an area's stations in waves. FillFirstStation gives an empty station its
 * first customers, and OnTotalPersonZeroed sends the next wave once a station has stayed empty. A
 * wave goes line by line and customer by customer, each taken through the base class's GetCustomer
 * and handed straight to a line. The time of the last spawn is shared between all spawners of this
 * class, which keeps their customers apart. The shop's lock is awaited before a wave and set after
 * it.
 */
#include "customers/spawners/periodic_spawner.h"

#include "core/static_routines.h"
#include "customers/customer.h"
#include "customers/shop_roles.h"
#include "economy/ownership/ownership_manager.h"
#include "engine/random.h"
#include "engine/time.h"
#include "shops/shop_manager.h"
#include "world/areas/area.h"
#include "world/areas/station.h"

namespace mall {
namespace {

// A station of any other capacity is given a wave for three lines.
constexpr int kTwoLineCapacity = 4;
constexpr double kDesertedSeconds = 10;
constexpr double kSpacingSeconds = 1;
constexpr int kStationRetries = 20;

// Any whole number of milliseconds from the first up to, but not including, the second.
struct Pause {
    int shortestMs;
    int limitMs;

    // Dividing by 1000.0 keeps the fraction: 2000 to 4999 milliseconds become 2 to 4.999 seconds.
    double Draw() const { return Random::Range(shortestMs, limitMs) / 1000.0; }
};
constexpr Pause kBetweenLines{2000, 5000};
constexpr Pause kBetweenCustomers{1000, 2000};
constexpr Pause kSpacingJitter{100, 200};

// A scene without an OwnershipManager has nothing to restore and counts as ready.
bool AreOwnershipsRestored() {
    return !OwnershipManager::instance || OwnershipManager::instance->IsAllOwnershipsIsChecked();
}

const std::string& NameOf(Ref<ISequentialTaskStation> station) { return station.As<Station>()->node().name; }

template <class Wave>
const Wave& Advance(int& index, const std::vector<Wave>& waves) {
    // Steps first and then reads, starting over after the last: with three waves, index 2 is
    // followed by 0. An empty list would divide by zero, hence the check in OnValidate.
    index = (index + 1) % static_cast<int>(waves.size());
    return waves[index];
}

}  // namespace

void PeriodicSpawner::OnValidate() {
    CustomerSpawner::OnValidate();
    if (!periodicSpawnerArea) periodicSpawnerArea = node().Get<Area>();
    const auto area = periodicSpawnerArea.As<IPeriodicSpawnerArea>();
    Require(area, "needs an area that is filled in waves");
    Require(!periodicSpawnData.SpawnData2List.empty() && !periodicSpawnData.SpawnData3List.empty(),
            "needs waves for two lines and for three");
    area->periodicSpawner = this;
}

Ref<ISequentialTaskStation> PeriodicSpawner::AvailableStation() const {
    return periodicSpawnerArea->GetAvailableStation(false).As<ISequentialTaskStation>();
}

// Waits for the ownerships first, then asks until some station is available. A station that
// already has customers is left alone, so they are not joined by a second batch.
Job PeriodicSpawner::FillFirstStation() {
    D("PeriodicSpawner Start → waiting ownership check");
    co_await CoroutineUtils::WaitUntilBool(AreOwnershipsRestored);
    co_await StaticRoutines::wait_1;

    Ref<ISequentialTaskStation> station;
    while (!(station = AvailableStation())) {
        D("No available station found, retrying...");
        co_await StaticRoutines::wait_05;
    }
    D("Available station found: {0}", NameOf(station));
    if (station->TotalPersonCount() != 0) {
        D("Station already has customers → no spawn needed");
    } else {
        D("InstantSpawnCustomer triggered");
        station->InstantSpawnCustomer();
    }
}

Job PeriodicSpawner::OnTotalPersonZeroed(Ref<ISequentialTaskStation> reporterStation) {
    D("OnTotalPersonZeroed called for {0}", NameOf(reporterStation));
    co_await WaitUntilDeserted(reporterStation);

    const std::vector<int> wave = NextWave(*reporterStation);
    const OwnershipType shop = periodicSpawnerArea->ownershipType;
    // The wave has already been chosen, so waiting for the lock does not change which one is sent.
    co_await WaitWhile([shop] { return ShopManager::instance->ContainLockedCommand(shop); });
    for (int line = 0; line < std::ssize(wave); ++line) {
        if (line > 0) co_await WaitSeconds(kBetweenLines.Draw());
        // The station is passed by value. If one line has to switch to another station or gives
        // up, the next line still starts from the station that reported.
        co_await SendCustomerSpecificLine(line, wave[line], reporterStation);
    }
    D("Activation lock set");
    ShopManager::instance->SetActivationLock(shop);
}

// The station must be empty both before and after the ten seconds. If it has filled up again, the
// wait starts over and the wave is merely delayed.
Routine PeriodicSpawner::WaitUntilDeserted(Ref<ISequentialTaskStation> station) {
    while (true) {
        while (station->TotalPersonCount() != 0) co_await StaticRoutines::wait_1;
        co_await WaitSeconds(kDesertedSeconds);
        if (station->TotalPersonCount() == 0) co_return;
        D("Station refilled during wait, aborting spawn");
        co_await StaticRoutines::wait_1;
    }
}

// Stations of two and of three lines advance separate indices, so a wave for one kind does not
// skip a wave for the other.
std::vector<int> PeriodicSpawner::NextWave(const ISequentialTaskStation& station) {
    if (station.StationCapacity() == kTwoLineCapacity) {
        const SpawnData2& wave = Advance(line2IteratorIndex_, periodicSpawnData.SpawnData2List);
        D("Using SpawnData2 index {0}", line2IteratorIndex_);
        return {wave.waitLine1Count, wave.waitLine2Count};
    }
    const SpawnData3& wave = Advance(line3IteratorIndex_, periodicSpawnData.SpawnData3List);
    D("Using SpawnData3 index {0}", line3IteratorIndex_);
    return {wave.waitLine1Count, wave.waitLine2Count, wave.waitLine3Count};
}

Routine PeriodicSpawner::SendCustomerSpecificLine(int lineIndex, int customerCount,
                                                  Ref<ISequentialTaskStation> station) {
    if (customerCount == 0 || !station->IsLineAvailable(lineIndex)) {
        D("Line {0} unavailable or zero count", lineIndex);
        co_return;
    }
    D("Spawning {0} customers to line {1}", customerCount, lineIndex);
    for (int index = 0; index < customerCount; ++index) {
        // The first customer is covered by the check above; later ones need a new look because the
        // line may have closed during the pauses.
        if (index > 0 && !station->IsLineAvailable(lineIndex)) {
            D("Line {0} became unavailable", lineIndex);
            co_return;
        }
        co_await WaitForTurn();

        // The station can become unavailable in the middle of a wave. Another one then takes over
        // the rest of this line, and if none turns up within 20 retries the line ends here.
        if (!station.As<Station>()->IsAvailable()) station = AvailableStation();
        for (int retry = 0; !station && retry < kStationRetries; ++retry) {
            co_await StaticRoutines::wait_05;
            station = AvailableStation();
        }
        if (!station) {
            D("No available station for line {0}, rest of the wave dropped", lineIndex);
            co_return;
        }

        SendOne(index, lineIndex, station);
        co_await WaitSeconds(kBetweenCustomers.Draw());
    }
}

// Claims the next moment at which a customer may appear. If the last came 0.4 seconds ago, 0.6 are
// left and the wait is 0.7 to just under 0.8. The time is checked again afterwards, because
// another spawner may have taken the turn meanwhile. Nothing is awaited between the last check and
// the new time stamp, so two routines cannot claim the same turn.
Routine PeriodicSpawner::WaitForTurn() {
    const auto timeLeft = [] { return *lastSpawnedTime_ + kSpacingSeconds - Time::Now(); };
    while (timeLeft() > 0) co_await WaitSeconds(timeLeft() + kSpacingJitter.Draw());
    *lastSpawnedTime_ = Time::Now();
}

// The time is stamped again here because the search for a station may have used up the spacing
// since the turn was claimed.
void PeriodicSpawner::SendOne(int index, int lineIndex, Ref<ISequentialTaskStation> station) {
    *lastSpawnedTime_ = Time::Now();
    const Ref<Customer> customer = GetCustomer(index);
    // No replacement is fetched, so the line simply gets one customer fewer.
    if (!customer) return;
    // GetCustomer runs no command, so the station's name is recorded in its place, for example
    // "SpecificLine_" followed by the node's name.
    customer->LastExecutedCommand = "SpecificLine_" + NameOf(station);
    D("Sending customer {0} to line {1}", index, lineIndex);
    station->SendCustomerSpecificLine(lineIndex, customer);
}

}  // namespace mall

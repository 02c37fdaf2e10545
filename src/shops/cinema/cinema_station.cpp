/*
 * Gathers customers at the line and runs the film for them. TryStartCinema is the one gate to a
 * show. It is tried when a customer becomes ready and when the tasks are complete, and it either
 * starts RunShow or, with too few viewers, seats those who are there. RunShow seats the rest,
 * plays the film, sends the viewers out against payment and opens the repair tasks.
 * `IsCinemaWorking` bars a second show until then, and after that the open tasks do. On an upgrade
 * ResetAfterUpgrade has to come before OnUpgrade, which reads whether the show still runs.
 */
#include "shops/cinema/cinema_station.h"

#include <algorithm>
#include <utility>

#include "core/helpers/distance_control.h"
#include "core/helpers/enumerable_extensions.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "engine/animation/animator.h"
#include "engine/log.h"
#include "engine/text/format.h"
#include "shops/cinema/cinema_chair.h"
#include "shops/food/food_area.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

constexpr AnimatorId kFilm = "CinemaSequence";
// Both limits are squared: 0.5 is about 0.71 units from a line point, and 250 is about 15.8 units
// from the station.
constexpr float kAtTheLineSquared = 0.5f;
constexpr float kFarthestViewerSquared = 250;

constexpr const char* kCleanUpCall = "DropStaleEntries";
constexpr float kFirstCleanUpSeconds = 2;
constexpr float kCleanUpIntervalSeconds = 1;

// Destroyed, or back in the pool.
bool IsGone(Ref<Customer> customer) { return !customer || !customer->node().IsActiveInHierarchy(); }

float SquaredDistance(Ref<Customer> customer, Vec3 point) {
    return DistanceControl::GetDistanceSqrWithoutY(customer->Position(), point);
}

}  // namespace

void CinemaStation::OnValidate() {
    Station::OnValidate();
    if (chairs.empty()) chairs = node().GetAllInChildren<CinemaChair>(Search::IncludeInactive);
    // With fewer seats than this, the smallest audience that starts a show would not fit.
    Require(std::ssize(chairs) >= kFewestViewers, "has too few seats for a show");
    Require(cinemaSequenceAnimator, "needs a film");
}

void CinemaStation::Start() {
    Station::Start();
    OnSuccess.Add(this, &CinemaStation::OnAllTasksCompleted);
    D("CinemaStation started");
}

// ---- The line

void CinemaStation::SendCustomer(Ref<Customer> customer) {
    D("SendCustomer: " + customer->node().name);
    waitingLine->AddCustomer(customer);
    // The line may refuse a customer with no more than a log entry, so it has to be asked whether
    // the customer got in.
    if (!waitingLine->HasCustomer(customer)) return Log::Error("Customer not in waiting line");
    RearrangeLine();
    WaitForCustomer(customer, customersCancellationToken.Token());
}

// Whoever is nearest goes first, so that nobody waits behind an empty place.
void CinemaStation::RearrangeLine() {
    const auto distance = [this](Ref<Customer> customer) { return SquaredDistance(customer, waitingLine->Position()); };
    // A stable sort, so customers at the same distance keep their order.
    std::ranges::stable_sort(waitingLine->lineList, {}, distance);
    waitingLine->AdjustCustomers(routingCustomers);
    D("Rearranged waiting line");
}

Job CinemaStation::WaitForCustomer(Ref<Customer> customer, CancelToken) {
    D("WaitForCustomer start: " + customer->node().name);
    co_await StationRouting(customer);

    if (const Ref<Node> point = waitingLine->GetCustomersLinePoint(customer)) {
        const Vec3 facing = targetLookAtCustomer ? targetLookAtCustomer->Position() : Vec3{};
        // The walk belongs to the customer and may outlast the room. Holding a reference that can
        // be tested lets the walk end if the room is gone.
        const auto hasArrived = [room = Ref(this), customer] { return !room || room->IsCloseToWaitingLine(customer); };
        customer->StartRoutine(
            customer->aiMovement->MoveToPoint(point->Position(), facing, AIMovement::kArrivalThreshold, hasArrived));
    } else {
        Log::Error("customer point null for customer: ");
        Log::Error("customer point null for customer cinema: ");
    }

    co_await StaticRoutines::AsyncWaitUntil([=, this] {
        // A show may take the customer between two polls. It must not be counted for the next one as well.
        ThrowIfVisitIsOver(customer, {});
        return IsCloseToWaitingLine(customer);
    });
    // TryStartCinema may have marked this customer already. MarkReady then answers false, and the
    // start is not tried a second time.
    if (MarkReady(customer)) OnAddedCinemaReadyCustomer();
}

bool CinemaStation::IsCloseToWaitingLine(Ref<Customer> customer) const {
    // Any point of the line will do, not just the customer's own, since a rearrangement can give
    // it another point while it walks.
    return std::ranges::any_of(waitingLine->linePoints, [customer](Ref<Node> point) {
        return SquaredDistance(customer, point->Position()) < kAtTheLineSquared;
    });
}

bool CinemaStation::MarkReady(Ref<Customer> customer) {
    if (!EnumerableExtensions::TryAdd(cinemaReadyCustomers, customer)) return false;
    D("Customer ready for cinema: " + customer->node().name);
    return true;
}

void CinemaStation::OnAddedCinemaReadyCustomer() {
    D(Format("Cinema ready customers: {0}", cinemaReadyCustomers.size()));
    TryStartCinema();
}

void CinemaStation::OnAllTasksCompleted() {
    D("All tasks completed");
    TryStartCinema();
}

// ---- Seating

void CinemaStation::TryStartCinema() {
    D("TryStartCinema called");
    // Removed before the count below, so that customers who have vanished do not help to start a
    // show.
    std::erase_if(cinemaReadyCustomers, IsGone);
    // Done before the checks that may return, so customers who arrive during a show or a repair
    // are already on the list when the next chance comes.
    for (const Ref<Customer> customer : waitingLine->GetCustomers()) {
        if (IsCloseToWaitingLine(customer)) MarkReady(customer);
    }
    if (IsCinemaWorking) return D("Cinema already working");
    if (!AllTasksComplete() || MyArea->isUpgrading) return D("Tasks not completed or area upgrading");

    if (std::ssize(cinemaReadyCustomers) >= kFewestViewers) {
        // Kept in a field so that an upgrade can stop the show.
        show_ = RunShow();
    } else {
        D("Not enough ready customers");
        // The list is not emptied here. Those who sit down early still count towards the number
        // that a show needs, and Seats keeps them from getting a second chair on the next try.
        for (const Ref<Customer> customer : cinemaReadyCustomers) CustomerToSit(customer);
    }
}

void CinemaStation::CustomerToSit(Ref<Customer> customer) {
    if (IsGone(customer) || Seats(customer)) return;
    waitingLine->RemoveCustomer(customer, false);
    D("Removed from waiting line: " + customer->node().name);

    const Ref<CinemaChair> chair = GetRandomAvailableChair();
    if (!chair || !chair->node().IsActiveInHierarchy()) {
        Log::Error("Chair not active");
        customer->ExecuteCommand(CustomerCommand::LeaveAirport);
        return;
    }
    if (SquaredDistance(customer, Position()) > kFarthestViewerSquared) return Log::Error("Customer far from cinema");

    D("Customer " + customer->node().name + " sitting on chair " + chair->node().name);
    sitTasks_.push_back(chair->Sit(customer));
    sittingCustomers.push_back(customer);
}

Ref<CinemaChair> CinemaStation::GetRandomAvailableChair() const {
    // A copy, so that removing the occupied chairs leaves the station's own list whole.
    std::vector<Ref<CinemaChair>> free = chairs;
    std::erase_if(free, [](Ref<CinemaChair> chair) { return chair->IsOccupied; });
    return EnumerableExtensions::RandomItem(free);
}

bool CinemaStation::Seats(Ref<Customer> customer) const { return std::ranges::count(sittingCustomers, customer) > 0; }

// ---- The show

Job CinemaStation::RunShow() {
    // Set before the first wait, so that a customer who becomes ready during the seating cannot
    // start a second show.
    IsCinemaWorking = true;
    D("Cinema starting");
    co_await SeatAudience();
    co_await CinemaSequence();
}

Routine CinemaStation::SeatAudience() {
    // The list is emptied before anybody is seated, so whoever becomes ready from here on counts
    // for the next show.
    for (const Ref<Customer> customer : std::exchange(cinemaReadyCustomers, {})) CustomerToSit(customer);
    waitingLine->AdjustCustomers();

    D(Format("Waiting for {0} customers to sit", sitTasks_.size()));
    // Polled rather than awaited, so that a viewer who vanishes on the way does not take the show along.
    co_await WaitWhile([this] { return std::ranges::any_of(sitTasks_, &Job::IsRunning); });
    // Cleared only when no seating job is running. From here Seats no longer turns these customers
    // away, so they can be seated again on a later visit.
    sittingCustomers.clear();
    sitTasks_.clear();
    D("All customers seated");
}

Routine CinemaStation::CinemaSequence() {
    D("CinemaSequence started");
    co_await StaticRoutines::wait_05;
    // A second check, this time from the side of the chairs: a seating job can also end because
    // its viewer vanished.
    co_await WaitForCustomersToSit();

    cinemaSequenceAnimator->Play(kFilm);
    D("Cinema animation played");
    co_await WaitSeconds(movieDuration);
    // The room may have been switched off during the film. The show then ends with no income taken
    // and no tasks opened.
    if (!IsActive()) co_return;

    DismissAudience();
    co_await StaticRoutines::wait_05;
    if (!IsActive()) co_return;
    // Opened before the flag falls, so that the unfinished tasks take over from it in holding off
    // the next show. Completing them leads back to TryStartCinema.
    StartAllTasks();
    IsCinemaWorking = false;
    D("Cinema finished");
}

Routine CinemaStation::WaitForCustomersToSit() {
    D("Waiting for customers to sit");
    const auto isSettled = [](Ref<CinemaChair> chair) {
        // An empty chair, or one whose viewer has vanished, does not hold up the film.
        return IsGone(chair->CurrentCustomer) || chair->IsCustomerSitting();
    };
    // The result is tested after the pause, so there is at least one pause even when everyone is
    // already sitting.
    for (bool everyone = false; !everyone;) {
        everyone = std::ranges::all_of(chairs, isSettled);
        co_await StaticRoutines::wait_025;
    }
    D("All customers are sitting");
}

void CinemaStation::DismissAudience() {
    for (const Ref<CinemaChair> chair : chairs) {
        if (!chair->IsOccupied) continue;
        D("Customer leaving chair " + chair->node().name);
        chair->Leave();
        // Placed at the chair, as the viewer is already on its way out.
        GenerateIncome(chair->Position());
    }
}

// ---- Upgrades

void CinemaStation::ResetAfterUpgrade() {
    D("ResetAfterUpgrade");
    customersCancellationToken.Cancel();
    // Stopped before the seats are cleared, so that the show cannot go on to dismiss viewers or
    // open tasks in the middle of the reset.
    show_.Stop();
    cinemaSequenceAnimator->Rewind();

    // Sit marks its seat as sat in when it finishes. Left running, it could do so to a seat that
    // has been released below.
    for (const Job& seating : std::exchange(sitTasks_, {})) seating.Stop();
    cinemaReadyCustomers.clear();
    sittingCustomers.clear();

    for (const Ref<CinemaChair> chair : chairs) {
        // Read now because Release clears it, and the viewer still has to be sent back afterwards.
        const Ref<Customer> viewer = chair->CurrentCustomer;
        if (!viewer) continue;
        // One who is already filing out has paid.
        if (chair->IsOccupied) GenerateIncome(chair->Position());
        chair->Release();
        viewer->SendBack();
    }
}

void CinemaStation::OnUpgrade() {
    D("OnUpgrade");
    // Only a reset calls off a show: an option chosen without one lets it run on.
    IsCinemaWorking = show_.IsRunning();
    waitingLine->CleanLine();

    // A running show opens the tasks itself when it ends, so broken seats call for a repair here
    // only when there is none. Tasks that were still unfinished are made ready again in either
    // case.
    const bool needsRepair = !IsCinemaWorking && std::ranges::any_of(chairs, &CinemaChair::IsBroken);
    for (const Ref<Task> task : taskList) {
        if (needsRepair || !task->IsTaskComplete()) task->TaskReady();
    }
}

void CinemaStation::D(std::string_view message) const {
    if (enableDebugLogs) Log::Info("[CinemaStation] {}", message);
}

// ---- CinemaArea

void CinemaArea::BeforeOptionChosen(bool isUpgrade) {
    if (const auto room = GetCurrentStation().As<CinemaStation>(); room && isUpgrade) {
        // Comes before the base class acts on the choice, so that the reset reaches the station in
        // use up to now.
        room->ResetAfterUpgrade();
        room->waitingLine->CleanLine();
    }
    Area::BeforeOptionChosen(isUpgrade);
}

void CinemaArea::OnOwnershipOptionChosen(int level, int optionIndex) {
    // The base class goes first, so that the station looked up next is the one in use after the
    // choice.
    Area::OnOwnershipOptionChosen(level, optionIndex);
    if (const auto room = GetCurrentStation().As<CinemaStation>()) room->OnUpgrade();
}

// ---- CinemaWaitingLine

void CinemaWaitingLine::OnEnable() {
    // Every enabled line is listed here, which lets AddCustomer search all the rooms and not just
    // its own.
    activeLines->push_back(this);
    InvokeRepeating(kCleanUpCall, kFirstCleanUpSeconds, kCleanUpIntervalSeconds, [this] { DropStaleEntries(); });
}

void CinemaWaitingLine::OnDisable() {
    std::erase(*activeLines, this);
    CancelInvoke(kCleanUpCall);
}

void CinemaWaitingLine::DropStaleEntries() {
    if (std::erase_if(lineList, IsGone) > 0) CancelInvoke(kCleanUpCall);
}

void CinemaWaitingLine::AddCustomer(Ref<Customer> customer) {
    const auto holdsCustomer = [customer](const auto& line) { return line->HasCustomer(customer); };
    // This line is among those searched, so a customer cannot be added twice. The food lines are
    // searched as well, because a customer may stand in only one line at a time.
    if (std::ranges::any_of(*activeLines, holdsCustomer)) return Log::Error("cinema line already has customer!");
    if (std::ranges::any_of(*FoodWaitingLine::activeLines, holdsCustomer)) {
        return Log::Error("food line already has customer!");
    }
    Log::Info("added cinema customer");
    WaitingLine::AddCustomer(customer);
}

}  // namespace mall

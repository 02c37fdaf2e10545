/*
 * Carries a customer through a visit, from being enabled to going back to the pool. OnEnable and
 * OnDisable keep the shared list of active customers, and walks run as routines on the customer
 * itself. Leaving narrows down in steps: GoExit walks to the exit, SendBack clears the lines,
 * tells listeners and resets the looks, and RemoveCustomer just hands the node to the Pool.
 * Membership in lines is recorded on both sides, so the customer can take itself out of them.
 */
#include "customers/customer.h"

#include <algorithm>

#include "core/helpers/distance_control.h"
#include "core/pool.h"
#include "core/static_routines.h"
#include "customers/customer_eat.h"
#include "customers/customer_manager.h"
#include "customers/customer_roam_point.h"
#include "customers/customer_router.h"
#include "customers/shop_roles.h"
#include "engine/tween/tweens.h"
#include "shops/shop_manager.h"
#include "world/areas/area.h"
#include "world/areas/line_container.h"
#include "world/food/food_station.h"

namespace mall {
namespace {

constexpr const char* kDressingCall = "CheckMyCommand";
constexpr float kDressingDelay = 0.1f;
// A squared distance: the exit counts as reached within about 1.41 units.
constexpr float kExitReachSquared = 2;

struct Gait {
    float speed;
    float acceleration;
    float angularSpeed;
    AvoidanceQuality avoidance;
};
constexpr Gait kOnFoot{3.5f, 150, 300, AvoidanceQuality::Low};
constexpr Gait kTransported{10, 300, 300, AvoidanceQuality::None};

void SetGait(NavAgent& agent, const Gait& gait) {
    agent.speed = gait.speed;
    agent.acceleration = gait.acceleration;
    agent.angularSpeed = gait.angularSpeed;
    agent.avoidance = gait.avoidance;
}

bool IsSeatedInCinema(Ref<Customer> customer) {
    if (!ShopManager::instance) return false;
    const auto seatsCustomer = [customer](Ref<Station> station) {
        const auto cinema = station.As<ICinemaStation>();
        return cinema && cinema->Seats(customer);
    };
    for (const auto& [type, area] : ShopManager::instance->Shops) {
        if (area && std::ranges::any_of(area->stations, seatsCustomer)) return true;
    }
    return false;
}

}  // namespace

void Customer::OnValidate() {
    aiMovement = node().Get<AIMovement>();
    visualing = node().Get<CustomerVisualing>();
    Require(aiMovement && visualing, "a customer needs an AIMovement and a CustomerVisualing");
    Require(exitPoint, "a customer needs an exit");
}

void Customer::OnEnable() {
    Invoke(kDressingCall, kDressingDelay, [this] { CheckMyCommand(); });
    activeCustomers->push_back(this);
}

void Customer::OnDisable() {
    // Includes the delayed dressing, which would otherwise still fire on a customer pooled within
    // its first 0.1 seconds.
    CancelInvoke();
    // A hop or a turn left over from this visit would drag the next one away from its spawn point.
    Tweens::Kill(node());
    std::erase(*activeCustomers, Ref(this));
}

void Customer::ChangeState(AIStatus::Status newStatus) {
    currentStatus = newStatus;
    visualing->SetWalking(newStatus == AIStatus::Status::Moving);
}

Ref<Customer> Customer::GetCloseCustomer(float threshold, Ref<Node> target,
                                         const std::vector<Ref<Customer>>& customers) {
    // The list order decides, not nearness. Distances are compared squared, so a threshold of 4
    // accepts customers less than 2 units away.
    const auto found = std::ranges::find_if(*activeCustomers, [&](Ref<Customer> customer) {
        return customer && std::ranges::find(customers, customer) == customers.end() &&
               DistanceControl::GetDistanceSqrWithoutY(customer->Position(), target->Position()) < threshold;
    });
    return found == activeCustomers->end() ? nullptr : *found;
}

// ---- Going places

RoutineHandle Customer::WalkTo(Vec3 destination, Vec3 facing) {
    return StartRoutine(aiMovement->MoveToPoint(destination, facing));
}

void Customer::WaitAtStationOnArrival() {
    // Removing first keeps the handler single however often this is called.
    aiMovement->OnDestinationReach.Remove(this, &Customer::MarkWaitingAtStation);
    aiMovement->OnDestinationReach.Add(this, &Customer::MarkWaitingAtStation);
}

void Customer::RouteOn(OwnershipType source) { CustomerRouter::Get(this)->RouteCustomer(source); }

Routine Customer::GoExit() {
    ComplainIfStillHeld();
    // The lines are left before the walk, so they do not hold a customer who is already on the way
    // out.
    RemoveCustomerFromLines();
    CustomerManager::RemoveCustomerStatic(node());

    const Vec3 exit = ExitOfFloor()->Position();
    const auto isAtExit = [=, this] {
        return DistanceControl::GetDistanceSqrWithoutY(exit, Position()) <= kExitReachSquared;
    };
    co_await aiMovement->MoveToPoint(exit);
    // With 3 tries the customer makes up to four walks, with a pause before each repeat. After
    // that it is sent back from wherever it stands, so a blocked path cannot keep it out of the
    // pool.
    for (int attempt = 0; attempt < kExitRepathTries && !isAtExit(); ++attempt) {
        co_await StaticRoutines::wait_1;
        co_await aiMovement->MoveToPoint(exit);
    }
    if (!isAtExit()) Log::Warning("customer could not reach the exit after re-paths, sent back");
    // Must stay the last step, because pooling the customer ends its routines, this one included.
    SendBack();
}

void Customer::ComplainIfStillHeld() {
    // These checks only log; the exit goes ahead either way.
    if (FoodStation::HasCustomer(this)) Log::Error("exit call for customer in food station");
    if (IsSeatedInCinema(this)) Log::Error("exit call for customer in cinema station");
}

Ref<Node> Customer::ExitOfFloor() const {
    return visualing->lastselectedlayer == kSecondFloorLayer && exitPointFloor2 ? exitPointFloor2 : exitPoint;
}

void Customer::Roam(Ref<CustomerRoamPoint> roamPoint) { StartRoutine(Stroll(roamPoint)); }

Routine Customer::Stroll(Ref<CustomerRoamPoint> roamPoint) {
    const std::optional<Vec3> spot = roamPoint->PickSpot();
    if (!spot) co_return;
    roamPoint->OnChoseRoamPoint();
    co_await aiMovement->MoveToPoint(*spot);
    roamingState = CustomerRoamingState::Idle;
    co_await roamPoint->OnArrive(this);
    TryGoToShop();
}

void Customer::TryGoToShop() { StartRoutine(LookForShop()); }

Routine Customer::LookForShop() {
    while (!ShopManager::instance->PickShopForCustomer(this)) co_await StaticRoutines::wait_1;
}

void Customer::SetCustomerForTransportation() { SetGait(*aiMovement->agent, kTransported); }

void Customer::SetCustomerForNormal() {
    // Sit and Popcorn switch the agent off, so it is switched on again before it gets its walking
    // values.
    aiMovement->AgentActivation(true);
    SetGait(*aiMovement->agent, kOnFoot);
}

// ---- Lines

void Customer::AddContainerToCustomer(Ref<ILineContainer> container) {
    if (std::ranges::find(lineContainers_, container) == lineContainers_.end()) lineContainers_.push_back(container);
}

void Customer::RemoveCustomerFromLines() {
    // The member is emptied before the loop, which makes a second call harmless: GoExit clears the
    // lines and SendBack does so again. Lines that no longer exist are skipped.
    for (const auto& line : std::exchange(lineContainers_, {})) {
        if (line) std::erase(line->lineList, Ref(this));
    }
}

// ---- Looks and poses

void Customer::CheckMyCommand() {
    visualing->SetCustomerSkin();
    visualing->SelectIdleAnimation();
}

void Customer::AppearAtOnce() {
    // Otherwise the pending call from OnEnable would dress the customer a second time, in full
    // view.
    CancelInvoke(kDressingCall);
    aiMovement->StopMoving();
    CheckMyCommand();
}

void Customer::ResetCustomer() {
    visualing->DisableAllAccessories();
    visualing->ResetCustomerVisualing();
    if (const auto eater = CustomerEat::Get(this)) eater->TrayAfterEat();
}

Job Customer::Sit(Ref<Node> point, bool setParent, bool anim) {
    // The agent goes off before the pose, so that navigation does not move a seated customer.
    // StandUp undoes this in reverse: first the pose, then the agent.
    aiMovement->AgentActivation(false);
    co_await visualing->Sit(point, setParent, anim);
}

Job Customer::Popcorn(Ref<Node> sitPoint) {
    aiMovement->AgentActivation(false);
    co_await visualing->Popcorn(sitPoint);
}

void Customer::StandUp() {
    visualing->StandUp();
    aiMovement->AgentActivation(true);
}

// ---- The end of a visit

void Customer::SendBack() {
    RemoveCustomerFromLines();
    // Listeners run before the reset and the pooling, so they can still read the customer's looks
    // and position, but it has already left its lines.
    OnSendBack.Raise();
    ResetCustomer();
    RemoveCustomer();
    Log::Info("customer send back");
}

void Customer::RemoveCustomerByTaxi() {
    ResetCustomer();
    RemoveCustomer();
}

void Customer::RemoveCustomer() { Pool::instance->SendBack(node()); }

// Destroys the node instead of pooling it. OnSendBack is not raised, so its listeners hear
// nothing, but the lines are cleared first.
void Customer::DestroyCustomer() {
    RemoveCustomerFromLines();
    Log::Info("destroy customer: {}", node().name);
    Destroy(node());
}

}  // namespace mall

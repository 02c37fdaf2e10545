/*
 * Hands customers gear from a shelf, takes their payment and sends them on to an attraction.
 * GearStation::WaitForCustomer runs the whole visit: it counts the customer in, brings it to the
 * counter, has GearTask throw it an order, then clears its place in the line and passes it to a
 * chosen station. The count of visits limits what IsAvailable lets in, and resetGeneration tells
 * an old visit that its share of the count has been wiped. The helmet classes add a throw that
 * resizes the item, a ping for an idle helper and a reset for upgrades.
 */
#include "shops/counters/attraction_counters.h"

#include <limits>

#include "core/helpers/enumerable_extensions.h"
#include "core/pool.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/log.h"
#include "world/agents/ai_movement.h"
#include "world/areas/waiting_line.h"
#include "world/storage/storage_carrier.h"

namespace mall {
namespace {

constexpr float kThrowHeight = 2;
constexpr float kThrowSeconds = 0.25f;
constexpr float kSecondsToGiveUp = 120;
// Side by side at the counter.
constexpr int kServedAtOnce = 3;

Tween ThrowTo(Ref<Node> order, Vec3 target) { return Tweens::Jump(order, target, kThrowHeight, 1, kThrowSeconds); }

}  // namespace

// ---- The shelf

void GearTask::OnValidate() {
    DriveThroughTask::OnValidate();
    Require(TaskVisual, "needs a marker for waiting customers");
}

// Gives nothing for a type other than this shelf's own gear; GiveOrderToCustomer then throws the
// order at the customer's position instead.
Ref<Node> GearTask::GetCustomerAccessory(Ref<Customer> customer, PoolObjectType type, bool activation) {
    return type == gear_ ? customer->visualing->SetEnableAccessory(worn_, activation) : nullptr;
}

Tween GearTask::FlyOnto(Ref<Node> order, Ref<Node> accessory) { return ThrowTo(order, accessory->Position()); }

Job GearTask::GiveOrderToCustomer(Ref<Customer> customer) {
    if (!HasCustomers()) co_return;
    // Struck off before the throw, so that the marker is set below by those who still wait.
    std::erase(customers, customer);
    const Ref<Node> order = GetFirstStoredItem();
    // Asked for with false, the accessory stays off while the order is in the air, and is switched
    // on once it lands.
    const Ref<Node> accessory = GetCustomerAccessory(customer, orderType, false);

    co_await (accessory ? FlyOnto(order, accessory) : ThrowTo(order, customer->Position()));
    // The customer may be destroyed during the throw. Its order then has no taker and goes too,
    // before anything below touches the customer.
    if (!customer) co_return Destroy(order);
    GetCustomerAccessory(customer, orderType, true);
    TaskVisual->SetActive(HasCustomers());
    co_await CompleteOrder(order, customer);
}

Job GearTask::GiveOrderHelper() {
    // Tested again, in case the player takes the room in the frame that it comes free.
    while (IsStorageFull()) co_await WaitForRoom();
    if (HelpersOrder()) co_await ShelveHelpersOrder();
    // The delivery above may have filled the shelf again, so room is awaited once more before the
    // next order is fetched, and then only if the helper holds none.
    co_await WaitForRoom();
    if (!HelpersOrder()) warehouseStation->warehouseHelper->GetObject(orderType);
}

// ---- A visit

void GearStation::OnValidate() {
    WarehouseStation::OnValidate();
    Require(warehouseTask.As<GearTask>(), "needs a counter with a shelf of gear");
}

Ref<Station> GearArea::GetAvailableStation(bool) const {
    return !stations.empty() && stations.front()->IsAvailable() ? stations.front() : nullptr;
}

bool GearStation::IsAvailable() const {
    int freePlaces = 0;
    for (const Ref<IAttractionArea> attraction : attractions()) freePlaces += attraction->availablePersonCount();
    // Attractions with 2 and 3 free places admit a fifth visit while 4 are under way, as 5 > 4,
    // but not a sixth.
    return freePlaces > currentCustomerCount && WarehouseStation::IsAvailable();
}

Job GearStation::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    ++currentCustomerCount;
    // Runs however the visit ends, also when ThrowIfVisitIsOver throws. The generation is the one
    // in force at the start of the visit.
    const Finally release([this, generation = resetGeneration] { ReleaseCustomerSlot(generation); });

    co_await StationRouting(customer, token);
    ThrowIfVisitIsOver(customer, token);
    LogStage(1);
    co_await WalkToLinePoint(customer);
    LogStage(2);
    co_await ApproachCounter(customer, token);
    LogStage(7);
    co_await WaitForGear(customer, token);
    LogStage(8);

    // Those behind move up by themselves.
    waitingLine->RemoveCustomer(customer, false);
    GenerateIncome(customer->Position());
    // SendOn promises the place at the attraction before the release above lowers the count here,
    // so the place is not offered to somebody else in between.
    SendOn(customer);
}

void GearStation::ReleaseCustomerSlot(int generation) {
    // Say two visits start in generation 0 and a reset wipes the count and moves to generation 1.
    // If two new visits then raise it to 2, the old ones end with 0 against 1 and leave it at 2.
    if (generation == resetGeneration && currentCustomerCount > 0) --currentCustomerCount;
}

// As the counter's own approach, with the stages written to the log.
Routine GearStation::ApproachCounter(Ref<Customer> customer, CancelToken token) {
    const auto isAmongTheFirst = [&] {
        ThrowIfVisitIsOver(customer, token);
        // Indexes 0, 1 and 2 pass. The test also throws once the visit is over, which ends the
        // wait for a customer who will not get there.
        return waitingLine->GetCustomerIndex(customer) < kServedAtOnce;
    };
    co_await StaticRoutines::AsyncWaitUntil(isAmongTheFirst, token, Phase::PhysicsStep);
    LogStage(3);

    Ref<Node> walkedTo = waitingLine->GetCustomersLinePoint(customer);
    while (!StandsOnLinePoint(customer)) {
        LogStage(4);
        const Ref<Node> point = waitingLine->GetCustomersLinePoint(customer);
        // The line has moved up, or the last walk fell short.
        if (point != walkedTo || !customer->aiMovement->IsStepping()) {
            walkedTo = point;
            LogStage(5);
            co_await WalkToLinePoint(customer);
            LogStage(6);
        }
        // A lap that starts no walk has no other wait, so without this one the loop would spin
        // without giving way.
        co_await StaticRoutines::wait_02;
        ThrowIfVisitIsOver(customer, token);
    }
}

Routine GearStation::WaitForGear(Ref<Customer> customer, CancelToken token) {
    const auto shelf = warehouseTask.As<GearTask>();
    // Must precede the hand-out: GiveOrderToCustomer returns at once if the shelf has no
    // customers.
    shelf->AddCustomer(customer);
    StartAllTasks();
    co_await StaticRoutines::AsyncWaitUntil([&] {
        ThrowIfVisitIsOver(customer, token);
        return shelf->IsStorageHasAnyItem();
    });

    co_await shelf->GiveOrderToCustomer(customer);
    // One who has its gear goes through with the visit, upgrade or no upgrade.
    ThrowIfVisitIsOver(customer, {});
}

// ---- On to the attraction

void GearStation::SendOn(Ref<Customer> customer) const {
    const Ref<Station> station = ChooseStation();
    if (!station) return customer->ExecuteCommand(CustomerCommand::LeaveAirport);
    ++station.As<IAttractionStation>()->currentCustomerCount;
    station->SendCustomer(customer);
}

// Room may have gone since the customer was let in, so a station that is merely open will do as
// second choice. The result is null only if neither search finds one.
Ref<Station> GearStation::ChooseStation() const {
    if (const Ref<Station> withRoom = GetRandomStation()) {
        Log::Info("random station found: {}", withRoom->node().name);
        return withRoom;
    }
    const Ref<Station> open = GetOpenedRandomStation();
    if (open) Log::Info("random station found 2: {}", open->node().name);
    return open;
}

Ref<Station> GearStation::GetRandomStation() const {
    std::vector<Ref<Station>> withRoom;
    for (const Ref<IAttractionArea> attraction : attractions()) {
        // Each attraction offers at most one station, so the draw is between attractions, however
        // many stations each has.
        if (const Ref<Station> station = attraction.As<Area>()->GetAvailableStation(false)) withRoom.push_back(station);
    }
    if (!withRoom.empty()) return EnumerableExtensions::RandomItem(withRoom);
    Log::Error("[{}] Exception occurred in GetRandomStation(): no attraction has a free place", tag_);
    Log::Error("[{}] No available station found! Returning null.", tag_);
    return {};
}

Ref<Station> GearStation::GetOpenedRandomStation() const {
    const auto isOpen = [](Ref<IAttractionArea> area) { return area->HasOpenedStation(); };
    const auto area = EnumerableExtensions::GetRandomElementMatch(attractions(), isOpen);
    return area ? area->GetOpenedStation() : nullptr;
}

void GearStation::LogStage(int stage) const { Log::Info("customer {} {}", gear_, stage); }

// ---- Towels

void SpaTowelStation::ActivateTaskIfHavingPeople() {
    if (warehouseTask->HasCustomers()) StartAllTasks();
}

Routine SpaTowelStation::TryRemoveCustomer(Ref<Customer> customer) {
    co_await WaitSeconds(kSecondsToGiveUp);
    if (std::erase(cachedCustomersOnWay, customer) == 0) co_return;
    --currentCustomerCount;
    Log::Error("removed customer through routine");
}

// ---- Helmets

Vec3 HelmetTask::WornScale(const Node& item, const Node& accessory) {
    const auto held = item.GetInChildren<MeshRenderer>(Search::IncludeInactive);
    const auto worn = accessory.GetInChildren<MeshRenderer>(Search::IncludeInactive);
    if (!held || !worn) return item.LocalScale();

    const float heldWidth = held->node().WorldScale().x;
    // A width of practically zero cannot be divided by, so the item keeps its scale.
    if (std::abs(heldWidth) < 8 * std::numeric_limits<float>::denorm_min()) return item.LocalScale();
    return item.LocalScale() * (worn->node().WorldScale().x / heldWidth);
}

Tween HelmetTask::FlyOnto(Ref<Node> order, Ref<Node> accessory) {
    // The start values are fixed when the throw begins, while the accessory's position and
    // rotation are read at each step, so a moving head is still met.
    const auto fly = [order, accessory, start = order->Position(), startRotation = order->Rotation(),
                      startScale = order->LocalScale(), endScale = WornScale(*order, *accessory)](float done) {
        if (!accessory) return;
        // Zero at both ends and highest halfway: 4 * 2 * 0.5 * 0.5 = 2, which is kThrowHeight.
        const float rise = 4 * kThrowHeight * done * (1 - done);
        order->SetPosition(Lerp(start, accessory->Position(), done) + kUp * rise)
            .SetRotation(Slerp(startRotation, accessory->Rotation(), done))
            .SetLocalScale(Lerp(startScale, endScale, done));
    };
    return Tweens::Float(order, 0, 1, kThrowSeconds, fly).SetEase(Ease::Linear);
}

void HelmetTask::ForgetCustomersAfterReset() {
    customers.clear();
    taskReady = false;
    TaskVisual->SetActive(false);
}

void HelmetStation::StartAllTasks() {
    GearStation::StartAllTasks();
    PingHelperIfIdle();
}

void HelmetStation::PingHelperIfIdle() {
    const bool isOnDuty = warehouseHelper && warehouseHelper->IsActiveAndEnabled();
    // A helper who still carries something is left to finish; only empty hands are pinged.
    if (isOnDuty && warehouseHelper->storageCarrier->orderStorage->IsEmpty()) warehouseHelper->PingForTask();
}

void HelmetStation::ResetAfterUpgrade() {
    Log::Info("[HelmetStation] ResetAfterUpgrade");
    currentCustomerCount = 0;
    // Without a new generation, visits cut short by this reset would later lower the count of
    // those begun after it.
    ++resetGeneration;
    waitingLine->CleanLine();
    // The shelf keeps its own list of customers, which cleaning the line does not empty.
    if (const auto helmets = warehouseTask.As<HelmetTask>()) helmets->ForgetCustomersAfterReset();
}

}  // namespace mall

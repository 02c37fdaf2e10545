/*
 * Takes each customer through a visit in two stages. WaitForCustomer brings it to the head of the
 * line and claims the cabin through `CabinFull`, and an upgrade can end it until then.
 * CustomerToCabin heeds no token: it changes the customer's looks, takes the income and makes the
 * task ready. The cabin counts as free only when the task is complete and nobody is inside, so
 * clothes on the rack hold up the next customer just as an occupant does. `wearObjectRefs` carries
 * the pieces from TshirtsToPoses to FoldIntoBundle, which turns them into one bundle for the
 * player or the helper.
 */
#include "shops/cabins/cloth_change_station.h"

#include <algorithm>

#include "core/helpers/transform_extensions.h"
#include "core/pool.h"
#include "core/static_routines.h"
#include "customers/customer_manager.h"
#include "engine/graphics/mesh_renderer.h"
#include "player/player_movement.h"
#include "shops/cabins/hanger.h"
#include "world/areas/area.h"
#include "world/storage/player_storage.h"
#include "world/tasks/task.h"
#include "world/tasks/task_fill.h"

namespace mall {
namespace {

constexpr float kCurtainSeconds = 0.2f;
constexpr float kCurtainStaysOpenSeconds = 1.5f;
constexpr float kUndressSeconds = 0.9f;
constexpr float kDressSeconds = 0.9f;
constexpr float kTurnSeconds = 0.3f;

constexpr float kFoldSeconds = 0.2f;
constexpr Vec3 kLyingFlat{-90, 0, 0};
constexpr float kBundleScale = 0.7f;

Tween TurnTowards(const Customer& customer, const Node& point) {
    return Tweens::LookAt(customer.node(), point.Position(), kTurnSeconds, LookMode::YawOnly);
}

}  // namespace

void ClothChangeStation::OnValidate() {
    Station::OnValidate();
    // MyTask takes the front of this list without a check.
    Require(!taskList.empty(), "needs a task");
    Require(cabinPt && cabinEnterLookAt && mirrorPt && cabinExitLookAt, "needs its place and the points to face");
    Require(cabin && blur && uiObject, "needs a curtain, a blur and a sign");
    // FoldIntoBundle looks up this hook whatever pieces are on the rack.
    Require(wearPosRefs.contains(pool0Ref), "needs a hanging point for the bundle");
}

void ClothChangeStation::Start() {
    Station::Start();
    MyTaskFill().OnTaskEnter.Add(this, &ClothChangeStation::OnTaskEnter);
}

TaskFill& ClothChangeStation::MyTaskFill() const { return *MyTask().taskFill; }

int ClothChangeStation::FloorLayer() const { return MyArea->customerManager->spawnLayer; }

bool ClothChangeStation::IsClothCabinAvailable() const { return MyTask().taskCompleted && !CabinFull; }

// Stricter than what a customer already in the line waits for: the answer is no while the cabin is
// occupied or uncleared, even if the line has room.
bool ClothChangeStation::IsAvailable() const {
    return IsActive() && !waitingLine->IsLimitReached() && IsClothCabinAvailable();
}

// The upgrade has closed the task and called the helper away, but the clothes are still on the racks.
void ClothChangeStation::OnOptionChosen() {
    if (!MyTask().taskCompleted) MyTask().TaskReady();
    const Ref<TaskHelper> helper = MyTask().assignedHelper;
    // Asked only after the task is ready again, so that there is something to find. A helper that
    // already has a task keeps it.
    if (helper && helper->IsActiveAndEnabled() && !helper->cachedTask) helper->GetTask();
}

// ---- A visit

void ClothChangeStation::SendCustomer(Ref<Customer> customer) {
    waitingLine->AddCustomer(customer);
    CustomerClothChange(customer);
}

Job ClothChangeStation::CustomerClothChange(Ref<Customer> customer) {
    // If the visit ends during this wait, the exception leaves the job here and the cabin is never
    // entered.
    co_await WaitForCustomer(customer, customersCancellationToken.Token());
    co_await CustomerToCabin(customer);
}

Job ClothChangeStation::WaitForCustomer(Ref<Customer> customer, CancelToken token) {
    co_await StationRouting(customer, token);
    co_await WalkToLinePoint(customer);
    const Ref<CustomerWear> wear = CustomerWear::Get(customer);
    wear->SetHandSpeed(0);
    co_await WaitUntilAtHead(customer, token);

    currentCustomer = customer;
    // The visit is checked before the cabin, so a visit that has ended cannot claim a cabin that
    // comes free at the same poll.
    co_await WaitUntil([&] {
        ThrowIfVisitIsOver(customer, token);
        return IsClothCabinAvailable();
    });
    // Claimed before the walk inside, not on arrival. Otherwise the next customer to reach the
    // head of the line would find the cabin free while this one is still on its way.
    CabinFull = true;
    wear->ReturnToEmpty();
    waitingLine->RemoveCustomer(customer, true);
}

Routine ClothChangeStation::CustomerToCabin(Ref<Customer> customer) {
    const Ref<CustomerWear> wear = CustomerWear::Get(customer);
    co_await OpenCabin(kCurtainSeconds);
    co_await customer->WalkTo(cabinPt->Position(), cabinEnterLookAt->Position());
    co_await CloseCabin(kCurtainSeconds);

    co_await Change(wear);
    co_await TurnTowards(*customer, *mirrorPt);
    co_await wear->WaitTillCheerFinish();
    co_await TurnTowards(*customer, *cabinExitLookAt);

    co_await OpenCabin(kCurtainSeconds);
    // Not awaited: the customer pays and leaves at once, while the curtain stays open for another
    // 1.5 seconds.
    CloseCabinDelayed(kCurtainStaysOpenSeconds);
    // Nothing is awaited between here and TaskReady, so no customer polling for the cabin can slip
    // in before the task closes it again.
    CabinFull = false;
    GenerateIncome(customer->Position());
    UIActive(true);
    customer->RouteOn(OwnershipType::ClothChange);
    MyTask().TaskReady();
}

Routine ClothChangeStation::Change(Ref<CustomerWear> wear) {
    blur->SetActive(true);
    co_await StaticRoutines::wait_01;
    // Not awaited either, so the pieces fly to the rack while the customer undresses. The new
    // looks come 0.9 seconds later, halfway through the 1.8 seconds of changing and still behind
    // the blur.
    TshirtsToPoses(wear->node());
    wear->GiveUpPackage();
    co_await WaitSeconds(kUndressSeconds);
    wear->cachedComponent->visualing->RandomizeSkin();
    co_await WaitSeconds(kDressSeconds);
    blur->SetActive(false);
}

Tween ClothChangeStation::OpenCabin(float duration) {
    return cabin->TweenBlendShape(0, MeshRenderer::kFullWeight, duration);
}

Tween ClothChangeStation::CloseCabin(float duration) { return cabin->TweenBlendShape(0, 0, duration); }

Job ClothChangeStation::CloseCabinDelayed(float delay) {
    co_await WaitSeconds(delay);
    // After a quick collection the next customer is already on its way through.
    if (!CabinFull) CloseCabin(kCurtainSeconds);
}

// ---- The clothes left behind

Node& ClothChangeStation::PieceOf(PoolObjectType kind) {
    // Indexing adds an empty entry for a kind that is not on the rack yet. A piece that has been
    // switched off counts as missing too, and a new one from the pool takes its entry.
    Ref<Node>& piece = wearObjectRefs[kind];
    if (!piece || !piece->IsActiveInHierarchy()) {
        const Node& hook = *wearPosRefs.at(kind);
        piece = Pool::instance->Get(kind, FloorLayer()).SetPosition(hook.Position()).SetRotation(hook.Rotation());
    }
    return *piece;
}

Job ClothChangeStation::TshirtsToPoses(Ref<Node> spawnPos) {
    for (const auto& [kind, hook] : wearPosRefs) {
        // A new piece starts on its hook, so it is moved to the customer first and then jumps back
        // to the hook. The pause after each piece makes them leave one by one.
        Node& piece = PieceOf(kind).SetLocalScale(1).SetPosition(spawnPos->Position()).SetRotation(hook->Rotation());
        TransformExtensions::DOEasyJump(piece, hook->Position());
        co_await StaticRoutines::wait_01;
    }
}

void ClothChangeStation::OnTaskEnter() {
    MyTaskFill().SetCanProgressTask(this, [] { return !PlayerStorage::instance->IsStorageMax(); });
}

void ClothChangeStation::OnTaskComplete() {
    UIActive(false);
    // What counts is where the player is at this moment: standing in the prop, the player gets the
    // bundle even if a helper is assigned.
    MyTaskFill().IsPlayerInProp() ? TshirtsToPlayer() : TshirtsToHelper();
}

void ClothChangeStation::TshirtsToPlayer() {
    PlayerStorage::instance->Take(FoldIntoBundle(), kBundleScale);
    PlayerMovement::instance->SetCarry(true);
}

void ClothChangeStation::TshirtsToHelper() {
    const auto helper = MyTask().assignedHelper.As<ClothChangeHelper>();
    // With no helper of the right type at work the player gets the bundle, near or not, so that
    // the clothes do not stay on the rack.
    if (!helper || !helper->IsActiveAndEnabled()) return TshirtsToPlayer();
    helper->SetCarryAnim(true);
    helper->storage->Take(FoldIntoBundle(), kBundleScale);
}

Node& ClothChangeStation::FoldIntoBundle() {
    const Node& hook = *wearPosRefs.at(pool0Ref);
    Node& bundle = node().AddChild(EnumName(PoolObjectType::tshirtParent));
    bundle.SetPosition(hook.Position()).SetRotation(hook.Rotation());

    // PieceOf writes to this same map, but as each kind is already a key it can only replace a
    // value, not add an entry during the loop.
    for (const PoolObjectType kind : wearObjectRefs.Keys()) {
        // The children are counted before the piece joins them, so at a spacing of 0.2 the pieces
        // lie at heights 0, 0.2 and 0.4.
        const Vec3 place = kUp * spaceBetweenTshirts * static_cast<float>(bundle.ChildCount());
        Node& piece = PieceOf(kind);
        piece.SetParent(bundle);
        Tweens::LocalRotate(piece, kLyingFlat, kFoldSeconds);
        Tweens::LocalJump(piece, place, 1, 1, kFoldSeconds);
    }
    // The pieces now belong to the bundle. If the entries stayed, the next visit's PieceOf could
    // take a piece back out of a bundle that is being carried.
    wearObjectRefs.clear();
    return bundle;
}

// ---- The task's fix, and the line

bool ClothChangeTask::IsAvailable() const { return myTask->taskCompleted; }

// A line with no tasks listed answers false.
bool ClothChangeWaitingLine::HasAvailableTask() const {
    return std::ranges::any_of(clothChangeTasks, &ClothChangeTask::IsAvailable);
}

}  // namespace mall

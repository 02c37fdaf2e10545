/*
 * Moves customers in three ways: a queue at a gate, a file trailing the player, and a walk to an
 * exit where the customer is removed. At the gate each customer runs its own routine: join the
 * line, wait for a place and for the task, then leave the line and walk on. These routines share
 * one line list, and its order decides who may go. The door is driven separately, by the task's
 * events and a repeating check. The file behind the player has no routines; each fixed update
 * moves it one step.
 */
#include "customers/passages.h"

#include <algorithm>

#include "core/helpers/distance_control.h"
#include "core/settings/zav_vibration.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/text/point_text.h"
#include "engine/time.h"
#include "player/player_movement.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

constexpr int kPassingAtOnce = 2;
constexpr Polling kQueuePolling{.every = 3};
constexpr float kFirstCheckDelay = 1;
constexpr float kCheckInterval = 0.1f;
constexpr float kDoorSeconds = 0.3f;
constexpr float kPassingSeconds = 5;
constexpr float kShutBehindSeconds = 1.5f;
constexpr float kWalkOnDistance = 5;

constexpr int kSidestepper = 1;

}  // namespace

// ---- CustomerGate

void CustomerGate::OnValidate() {
    Require(gateTask && customerControlPoint && !waypoints.empty(), "a gate needs a task, a control point and a line");
    Require(oneByOne || skinnedMeshRenderer, "a gate needs a door");
}

// Customers can join the line while the intro still shows; only the gate's own reactions to the
// task wait for it to go. A `oneByOne` gate merely frees its control point on completion, and
// neither the door nor the repeating check is set up for it.
Routine CustomerGate::StartAfterIntro() {
    co_await WaitWhile([this] { return introObject && introObject->IsActiveInHierarchy(); });
    if (oneByOne) {
        gateTask->OnTaskComplete.Add(this, [this] { controlPointFull_ = false; });
    } else {
        gateTask->OnTaskComplete.Add(this, &CustomerGate::OpenGate);
        gateTask->OnTaskReady.Add(this, &CustomerGate::CloseGate);
        InvokeRepeating("CheckGates", kFirstCheckDelay, kCheckInterval, [this] { CheckGates(); });
    }
}

// If the customer is taken out of the line while it waits for its place, PlaceOf throws and Pass
// is not reached.
Routine CustomerGate::Admit(Ref<Customer> customer) {
    lineList_.push_back(customer);
    WalkToPlace(lineList_.size() - 1);
    co_await (oneByOne ? WaitForControl(customer) : WaitForOpening(customer));
    Pass(customer);
}

Routine CustomerGate::WaitForOpening(Ref<Customer> customer) {
    // Listening starts only after the customer has reached place 0 or 1. Whoever moves up because
    // those two left has missed that completion and needs the next one, so a single completion
    // passes at most two.
    co_await WaitUntil([=, this] { return PlaceOf(customer) < kPassingAtOnce; }, {}, kQueuePolling);
    bool opened = false;
    const ScopedSubscription listening = gateTask->OnTaskComplete.Add(this, [&opened] { opened = true; });
    co_await WaitUntil([&opened] { return opened; }, {}, kQueuePolling);
}

// The customer keeps place 0 until Pass removes it. The next one therefore cannot claim the
// control point in the moment between the task's completion and this customer's leaving, although
// the flag is already clear.
Routine CustomerGate::WaitForControl(Ref<Customer> customer) {
    co_await WaitUntil([=, this] { return PlaceOf(customer) == 0 && !controlPointFull_; });
    controlPointFull_ = true;
    // This sends everybody to a waypoint, the head included, so it has to come before the walk to
    // the control point, which then replaces the head's target.
    AdjustLineMembers();
    co_await customer->WalkTo(customerControlPoint->Position(), gateTask->Position());
    // Offered only after the walk has ended, so the task becomes ready with the customer at the
    // control point.
    gateTask->TaskReady();
    co_await CoroutineUtils::WaitUntilBool([this] { return !controlPointFull_; });
}

void CustomerGate::Pass(Ref<Customer> customer) {
    RemoveCustomerFromLine(customer);
    // The stage's inside count goes up only if a manager really had this customer on its list.
    if (const auto manager = CustomerManager::RemoveCustomerStatic(customer->node())) {
        manager->IncreaseStageInsideCount();
    }
    if (maxCustomerAtSameTime == 1) Invoke("CloseGate", kShutBehindSeconds, [this] { CloseGate(); });
    // Straight on along -Z: from z = 12 the customer walks to z = 7.
    customer->WalkTo(customer->Position() - kForward * kWalkOnDistance);
}

void CustomerGate::RemoveCustomerFromLine(Ref<Customer> customer) {
    // Empty references go too, because WalkToPlace uses each entry without a check.
    std::erase_if(lineList_, [=](Ref<Customer> queued) { return !queued || queued == customer; });
    AdjustLineMembers();
}

void CustomerGate::AdjustLineMembers() {
    for (std::size_t place = 0; place < lineList_.size(); ++place) WalkToPlace(place);
}

// With three waypoints, places 0, 1 and 2 get their own point and place 5 shares the last, index
// 2. An empty `waypoints` would make the subtraction wrap around, which is why OnValidate insists
// on at least one.
void CustomerGate::WalkToPlace(std::size_t place) {
    const Ref<Node> point = waypoints[std::min(place, waypoints.size() - 1)];
    lineList_[place]->WalkTo(point->Position(), customerControlPoint->Position());
}

// Cancels the wait of a customer who was taken out of the line.
std::ptrdiff_t CustomerGate::PlaceOf(Ref<Customer> customer) const {
    const auto found = std::ranges::find(lineList_, customer);
    if (found == lineList_.end()) throw Cancelled{};
    return found - lineList_.begin();
}

// Runs every 0.1 seconds. While anybody queues, the task is made ready again, so a completed task
// comes back for the next pair without a further call.
void CustomerGate::CheckGates() {
    if (lineList_.empty()) {
        CloseGate();
    } else {
        gateTask->TaskReady();
    }
}

void CustomerGate::OpenGate() {
    if (doorIsOpen_) return;
    // Keeps CloseGate from acting for five seconds. The line may be empty as soon as the first two
    // have left it, and the next check would otherwise shut the door on them.
    customersPassing_ = true;
    Invoke("EndPassing", kPassingSeconds, [this] { customersPassing_ = false; });
    if (ZavVibration::instance) ZavVibration::instance->VibrateLight();
    // The door counts as open only when the swing has ended, so CloseGate does nothing during
    // those 0.3 seconds.
    SwingDoor(MeshRenderer::kFullWeight).OnComplete(this, [this] { doorIsOpen_ = true; });
}

void CustomerGate::CloseGate() {
    if (!doorIsOpen_ || customersPassing_) return;
    doorIsOpen_ = false;
    SwingDoor(0);
}

Tween CustomerGate::SwingDoor(float weight) {
    // A swing that is still under way would go on setting the same blend shape against the new
    // one.
    doorTween_.Kill();
    return doorTween_ = skinnedMeshRenderer->TweenBlendShape(0, weight, kDoorSeconds).SetEase(Ease::Linear);
}

// ---- CustomerLine

Ref<Customer> CustomerLine::GetCustomer() {
    if (customerList.empty()) return nullptr;
    const Ref<Customer> first = customerList.front();
    customerList.erase(customerList.begin());
    return first;
}

Vec3 CustomerLine::GetBehindPosition(const Node& target, float distanceBehind) {
    return target.Position() - target.Forward() * distanceBehind;
}

// From the back, so that each follows where the one ahead stood a step ago.
void CustomerLine::MoveCustomers(bool immediate) {
    std::erase_if(customerList, [](Ref<Customer> follower) { return !follower; });
    // The count is taken after the empty entries are gone, so each index below refers to a
    // customer who exists.
    for (int index = LineCount() - 1; index >= 0; --index) {
        Log::Info("Processing customer at index: {}", index);
        Follow(index);
        KeepStep(index);
        Face(index, immediate);
    }
}

const Node& CustomerLine::AheadOf(int index) const {
    return index == 0 ? *PlayerMovement::instance->characterVisualTransform : customerList[index - 1]->node();
}

void CustomerLine::Follow(int index) {
    Vec3 place = GetBehindPosition(AheadOf(index), distanceBetween);
    if (index == kSidestepper) place += node().Right() * rightOffset;
    const std::string leader = index == 0 ? "Player" : Format("Customer {0}", index - 1);
    Log::Info("Customer {} is following {}. Final Position: {}", index, leader, PointText(place));

    Node& follower = customerList[index]->node();
    if (DistanceControl::GetDistanceSqrWithoutY(follower.Position(), place) <= MinDistanceForLerp) return;
    Log::Info("Customer {} is far enough to lerp. Current Position: {}, Final Position: {}", index,
              PointText(follower.Position()), PointText(place));
    // Each step covers a fraction of the gap that is left. With a step of 0.02 seconds and a
    // coefficient of 8 that is 0.16, so a gap of 1 shrinks to 0.84 and then to about 0.71:
    // followers slow down as they arrive.
    follower.SetPosition(Lerp(follower.Position(), place, Time::Delta() * static_cast<float>(lerpCoefficient)));
}

// The state copies the player's, not the follower's own movement. One that is still catching up
// turns idle as soon as the player stops.
void CustomerLine::KeepStep(int index) {
    const bool walking = PlayerMovement::instance->isWalking;
    const auto status = walking ? AIStatus::Status::Moving : AIStatus::Status::Idle;
    customerList[index]->aiMovement->ChangeState(status);
    Log::Info("Player is {}. Customer {}'s state is set to {}.", walking ? "moving" : "idle", index, EnumName(status));
}

void CustomerLine::Face(int index, bool immediate) {
    Node& follower = customerList[index]->node();
    if (immediate) {
        // Index 0 gives the player's visual, so all followers take the same rotation whatever
        // their place.
        follower.SetRotation(AheadOf(0).Rotation());
        Log::Info("Immediate rotation is applied to Customer {}.", index);
        return;
    }
    // Aiming at the follower's own height keeps it from tilting when the one ahead stands higher
    // or lower.
    Vec3 point = WithY(AheadOf(index).Position(), follower.Position().y);
    if (index == kSidestepper) point += AheadOf(index).Right() * rightOffset;
    follower.LookAt(point);
    Log::Info("Customer {} is rotating to face target position: {}", index, PointText(point));
}

// ---- ElevatorExit

Routine ElevatorExit::SendCustomerToExitPoint(Ref<Customer> customer) {
    // The removal below waits for this walk, so the customer does not disappear on the way.
    co_await customer->WalkTo(exitPoint->Position(), exitPoint->Position());
    CustomerManager::RemoveCustomerStatic(customer->node());
    customer->RemoveCustomerByTaxi();
}

}  // namespace mall

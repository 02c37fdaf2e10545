#include "customers/passages.h"

#include <algorithm>

#include "core/helpers/distance_control.h"
#include "core/settings/zav_vibration.h"
#include "core/static_routines.h"
#include "customers/customer.h"
#include "customers/customer_manager.h"
#include "engine/graphics/mesh_renderer.h"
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
constexpr int kPlayerBodyChild = 1;

}  // namespace

// ---- CustomerGate

void CustomerGate::OnValidate() {
    Require(gateTask && customerControlPoint && !waypoints.empty(), "a gate needs a task, a control point and a line");
    Require(oneByOne || skinnedMeshRenderer, "a gate needs a door");
}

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

Routine CustomerGate::Admit(Ref<Customer> customer) {
    lineList_.push_back(customer);
    WalkToPlace(lineList_.size() - 1);
    co_await (oneByOne ? WaitForControl(customer) : WaitForOpening(customer));
    Pass(customer);
}

Routine CustomerGate::WaitForOpening(Ref<Customer> customer) {
    co_await WaitUntil([=, this] { return PlaceOf(customer) < kPassingAtOnce; }, {}, kQueuePolling);
    bool opened = false;
    const ScopedSubscription listening = gateTask->OnTaskComplete.Add(this, [&opened] { opened = true; });
    co_await WaitUntil([&opened] { return opened; }, {}, kQueuePolling);
}

Routine CustomerGate::WaitForControl(Ref<Customer> customer) {
    co_await WaitUntil([=, this] { return PlaceOf(customer) == 0 && !controlPointFull_; });
    controlPointFull_ = true;
    AdjustLineMembers();
    co_await customer->WalkTo(customerControlPoint->Position(), gateTask->Position());
    gateTask->TaskReady();
    co_await CoroutineUtils::WaitUntilBool([this] { return !controlPointFull_; });
}

void CustomerGate::Pass(Ref<Customer> customer) {
    RemoveCustomerFromLine(customer);
    if (const auto manager = CustomerManager::RemoveCustomerStatic(customer->node())) {
        manager->IncreaseStageInsideCount();
    }
    if (maxCustomerAtSameTime == 1) Invoke("CloseGate", kShutBehindSeconds, [this] { CloseGate(); });
    customer->WalkTo(customer->Position() - kForward * kWalkOnDistance);
}

void CustomerGate::RemoveCustomerFromLine(Ref<Customer> customer) {
    std::erase_if(lineList_, [=](Ref<Customer> queued) { return !queued || queued == customer; });
    AdjustLineMembers();
}

void CustomerGate::AdjustLineMembers() {
    for (std::size_t place = 0; place < lineList_.size(); ++place) WalkToPlace(place);
}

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

void CustomerGate::CheckGates() {
    if (lineList_.empty()) {
        CloseGate();
    } else {
        gateTask->TaskReady();
    }
}

void CustomerGate::OpenGate() {
    if (doorIsOpen_) return;
    customersPassing_ = true;
    Invoke("EndPassing", kPassingSeconds, [this] { customersPassing_ = false; });
    if (ZavVibration::instance) ZavVibration::instance->VibrateLight();
    SwingDoor(MeshRenderer::kFullWeight).OnComplete(this, [this] { doorIsOpen_ = true; });
}

void CustomerGate::CloseGate() {
    if (!doorIsOpen_ || customersPassing_) return;
    doorIsOpen_ = false;
    SwingDoor(0);
}

Tween CustomerGate::SwingDoor(float weight) {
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
    const Ref<PlayerMovement> player = PlayerMovement::instance;
    for (int index = LineCount() - 1; index >= 0; --index) {
        Customer& follower = *customerList[index];
        Follow(index, player->node());
        follower.aiMovement->ChangeState(player->isWalking ? AIStatus::Status::Moving : AIStatus::Status::Idle);
        if (immediate) {
            follower.node().SetRotation(player->node().Rotation());
        } else {
            Face(index, player->node());
        }
    }
}

void CustomerLine::Follow(int index, const Node& player) {
    const Node& ahead = index == 0 ? player.Child(kPlayerBodyChild) : customerList[index - 1]->node();
    Vec3 place = GetBehindPosition(ahead, distanceBetween);
    if (index == kSidestepper) place += node().Right() * rightOffset;

    Node& follower = customerList[index]->node();
    if (DistanceControl::GetDistanceSqrWithoutY(follower.Position(), place) <= MinDistanceForLerp) return;
    follower.SetPosition(Lerp(follower.Position(), place, Time::Delta() * static_cast<float>(lerpCoefficient)));
}

void CustomerLine::Face(int index, const Node& player) {
    const Node& ahead = index == 0 ? player : customerList[index - 1]->node();
    Vec3 point = ahead.Position();
    if (index == kSidestepper) point += ahead.Right() * rightOffset;

    Node& follower = customerList[index]->node();
    follower.LookAt(WithY(point, follower.Position().y));
}

// ---- ElevatorExit

Routine ElevatorExit::SendCustomerToExitPoint(Ref<Customer> customer) {
    co_await customer->WalkTo(exitPoint->Position(), exitPoint->Position());
    CustomerManager::RemoveCustomerStatic(customer->node());
    customer->RemoveCustomerByTaxi();
}

}  // namespace mall

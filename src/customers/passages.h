// Ways through the mall that a scene may bind to its own events: a gate, a file behind the player, and a lift.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace mall {

class Customer;
class MeshRenderer;
class Task;

// A door that customers queue at until the player completes its task. Each completion lets the first two through, or,
// `oneByOne`, the one who has stepped up to the control point.
class CustomerGate final : public Component {
public:
    Ref<Task> gateTask;
    // Head first. Those who find no point left wait at the last.
    std::vector<Ref<Node>> waypoints;
    // What the queue faces.
    Ref<Node> customerControlPoint;
    // Its first blend shape opens the door. Not used `oneByOne`.
    Ref<MeshRenderer> skinnedMeshRenderer;
    // Optional: the gate does not start while it shows.
    Ref<Node> introObject;
    bool oneByOne = false;
    // At 1, the door is shut again soon after each customer.
    int maxCustomerAtSameTime = 2;

    void SendCustomer(Ref<Customer> customer) { StartRoutine(Admit(customer)); }
    void RemoveCustomerFromLine(Ref<Customer> customer);
    void AdjustLineMembers();

    const std::vector<Ref<Customer>>& LineList() const { return lineList_; }
    bool IsDoorOpen() const { return doorIsOpen_; }

    void OnValidate() override;
    void Start() override { StartRoutine(StartAfterIntro()); }

private:
    Routine StartAfterIntro();
    Routine Admit(Ref<Customer> customer);
    Routine WaitForOpening(Ref<Customer> customer);
    Routine WaitForControl(Ref<Customer> customer);
    void Pass(Ref<Customer> customer);
    void WalkToPlace(std::size_t place);
    std::ptrdiff_t PlaceOf(Ref<Customer> customer) const;

    void CheckGates();
    void OpenGate();
    void CloseGate();
    Tween SwingDoor(float weight);

    std::vector<Ref<Customer>> lineList_;
    bool controlPointFull_ = false;
    bool doorIsOpen_ = false;
    bool customersPassing_ = false;
    Tween doorTween_;
};

// Customers who trail after the player in single file.
class CustomerLine final : public Component {
public:
    // Nearest the player first.
    std::vector<Ref<Customer>> customerList;
    // A follower this near its place (squared) stays put.
    float MinDistanceForLerp = 0;
    // The share of the gap that is closed each second.
    int lerpCoefficient = 8;
    float distanceBetween = 0.6f;
    // How far the second follower walks to the side.
    float rightOffset = 0;

    void AddCustomerToList(Ref<Customer> customer) { customerList.push_back(customer); }
    int LineCount() const { return static_cast<int>(customerList.size()); }
    // Takes the first follower out; none when there is nobody.
    Ref<Customer> GetCustomer();

    // With `immediate` they face the way the player does, rather than the one ahead.
    void MoveCustomers(bool immediate);
    static Vec3 GetBehindPosition(const Node& target, float distanceBehind);

    void FixedUpdate() override { MoveCustomers(false); }

private:
    const Node& AheadOf(int index) const;
    void Follow(int index);
    void KeepStep(int index);
    void Face(int index, bool immediate);
};

// Walks a customer to a point and takes it out of the game there.
class ElevatorExit final : public Component {
public:
    Ref<Node> exitPoint;

    void SendCustomer(Ref<Customer> customer) { StartRoutine(SendCustomerToExitPoint(customer)); }

    void OnValidate() override { Require(exitPoint, "needs an exit point"); }

private:
    Routine SendCustomerToExitPoint(Ref<Customer> customer);
};

}  // namespace mall

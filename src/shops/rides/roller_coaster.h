// The cars of the rides, and the looks of the tasks that get them ready. Riders never come back: they return to the
// pool at the far end of the run, which the scene keeps out of sight.
#pragma once

#include <vector>

#include "engine/animation/spline.h"
#include "engine/tween/tween.h"
#include "world/tasks/task_fix_object.h"

namespace mall {

class Customer;

class RollerCoaster : public Component {
public:
    // ---- Set by the scene

    Ref<SplineFollower> splineFollower;
    // Shares of the spline: where it waits for riders, and where it loses them.
    float startPoint = 0;
    float endPoint = 1;
    SplineDirection forwardDirection = SplineDirection::Forward;
    float durationForward = 1;
    SplineDirection backwardDirection = SplineDirection::Backward;
    float durationBack = 2;

    // In boarding order.
    std::vector<Ref<Node>> seatPoints;
    // Each turns about its own Z axis, between these two angles.
    std::vector<Ref<Node>> railGuards;
    float railGuardsOpenedRot = 0;
    float railGuardsClosedRot = 0;
    // Optional.
    Ref<ParticleSystem> windParticle;

    // ---- Riders, in boarding order

    std::vector<Ref<Customer>> Customers;

    void AddCustomer(Ref<Customer> customer) { Customers.push_back(customer); }
    // Ends as a customer who has been added lands on its seat.
    Job SitCustomer(Ref<Customer> customer);
    bool IsCustomerSitting(Ref<Customer> customer, int index) const;
    void PlayCustomerAnimations();
    void DespawnCustomers();

    // ---- Moving

    virtual Routine MoveForward();
    virtual Routine MoveBack();
    virtual Job OpenRailGuards();
    // From 0, open, to 1.
    virtual void CloseRailGuards(float progress);
    Tween Move(float from, float to, float duration, Ease ease);

    void OnValidate() override { Require(splineFollower, "needs a follower"); }
    void Start() override { OpenRailGuards(); }

protected:
    Routine RunOut();
    Routine ReturnTo(float percent);
};

// A cabin on a closed spline: it comes home by going on round. A door takes the place of the guards.
class Telpher final : public RollerCoaster {
public:
    // Optional. Blend shape 0 opens it.
    Ref<MeshRenderer> doorSkinnedMeshRenderer;

    Routine MoveForward() override { return RunOut(); }
    Routine MoveBack() override { return ReturnTo(1); }
    Job OpenRailGuards() override;
    void CloseRailGuards(float progress) override;
};

// Sparks for as long as its task is open.
class RollerCoasterElectricityFix final : public TaskFixObject {
public:
    Ref<ParticleSystem> electricityParticle;

    void OnTaskReady() override;
    void OnTaskComplete() override;
};

// The work closes the car's guards.
class RollerCoasterSafetyTaskFix final : public TaskFixObject {
public:
    Ref<RollerCoaster> rollerCoaster;

    void OnTaskProgress(float progress) override;
};

}  // namespace mall

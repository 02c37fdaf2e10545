// A shopper. Customers belong to the Pool: a spawner hands one out with a first command, shops queue and serve it, its
// router sends it on, and the exit gives it back. Its walks are its own routines, so they end when it is pooled.
#pragma once

#include <vector>

#include "customers/commands/customer_commands_container.h"
#include "customers/customer_visualing.h"
#include "engine/per_run.h"
#include "engine/scene/node.h"
#include "world/agents/ai_movement.h"

namespace mall {

class CustomerRoamPoint;
class ILineContainer;

enum class CustomerRoamingState {
    Idle,
    RoamingToPoint,
    WalkingToStation,
    WaitingAtStation,
    WalkingToFoodArea,
    Eating,
    WalkingToGoKartArea,
    Riding,
    Leaving,
};

class Customer final : public CommandableAI<CustomerCommandsContainer, Customer>,
                       public IAIState,
                       public IAIMovementHaver {
public:
    static constexpr int kExitRepathTries = 3;

    // Everyone who is out of the pool, in the order they came.
    static inline PerRun<std::vector<Ref<Customer>>> activeCustomers;

    Ref<Node> exitPoint;
    // For customers on the second floor's layer; optional.
    Ref<Node> exitPointFloor2;
    // Both are found on the node.
    Ref<AIMovement> aiMovement;
    Ref<CustomerVisualing> visualing;

    // Not reset by the pool: the next command overwrites it.
    CustomerRoamingState roamingState = CustomerRoamingState::Idle;
    int ShopCount = 0;
    // Placed straight into a line, so the station does not walk it along the check points.
    bool instantSpawned = false;

    // Raised by SendBack, while the customer is still as it was.
    Event<> OnSendBack;

    // The first active customer, other than `customers`, within the squared horizontal distance.
    static Ref<Customer> GetCloseCustomer(float threshold, Ref<Node> target,
                                          const std::vector<Ref<Customer>>& customers);

    // ---- Going places

    // An ordinary walk, hosted by the customer: await it or let it run. `facing` is a point; zero means no turn.
    RoutineHandle WalkTo(Vec3 destination, Vec3 facing = {});
    // From now on every arrival makes the state WaitingAtStation. Asking again adds nothing.
    void WaitAtStationOnArrival();
    // Sends it on from the shop it has finished with.
    void RouteOn(OwnershipType source);
    Routine GoExit();
    // Strolls to the point, stays a while and goes shopping.
    void Roam(Ref<CustomerRoamPoint> roamPoint);
    // Tries once a second until some shop takes it.
    void TryGoToShop();

    void SetCustomerForTransportation();
    void SetCustomerForNormal();

    // ---- Lines

    void AddContainerToCustomer(Ref<ILineContainer> container);
    const std::vector<Ref<ILineContainer>>& LineContainers() const { return lineContainers_; }

    // ---- Looks and poses

    // A fresh look and idle pose. This happens by itself just after enabling, as the delayed call "CheckMyCommand".
    void CheckMyCommand();
    // For a customer that appears in full view: stands still and takes its look now rather than in a moment.
    void AppearAtOnce();
    // Empty hands, and no ride pose.
    void ResetCustomer();

    Job Sit(Ref<Node> point, bool setParent, bool anim);
    Job Popcorn(Ref<Node> sitPoint);
    void StandUp();
    void RollerCoaster() { visualing->RollerCoaster(); }
    void AquaPark() { visualing->AquaPark(); }

    // ---- The end of a visit. Lines that lose the customer this way are not closed up.

    void SendBack();
    // To the pool without a word to its lines or listeners.
    void RemoveCustomerByTaxi();
    void RemoveCustomer();
    void DestroyCustomer();

    const CustomerCommandsContainer& CommandContainer() const override { return CustomerCommandsContainer::Shared(); }
    void ChangeState(AIStatus::Status newStatus) override;
    Ref<Animator> GetAnimator() const override { return visualing->aiAnimator; }
    Ref<AIMovement> Movement() const override { return aiMovement; }

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Stroll(Ref<CustomerRoamPoint> roamPoint);
    Routine LookForShop();
    void ComplainIfStillHeld();
    Ref<Node> ExitOfFloor() const;
    void RemoveCustomerFromLines();
    void MarkWaitingAtStation() { roamingState = CustomerRoamingState::WaitingAtStation; }

    std::vector<Ref<ILineContainer>> lineContainers_;
};

}  // namespace mall

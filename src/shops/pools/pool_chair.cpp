/*
 * Runs one guest's stay on a lounger: walk up, lie down, rest, ask for cleaning, get off. Two
 * flags decide whether the chair is free, and they overlap: it turns dirty while still occupied,
 * so it never looks free between the guest and the cleaning. The cleaning task clears the dirt
 * through a callback, independently of Sit.
 */
#include "shops/pools/pool_chair.h"

#include "core/static_routines.h"
#include "customers/customer.h"
#include "engine/graphics/particle_system.h"
#include "engine/log.h"
#include "engine/text/format.h"
#include "world/areas/area.h"
#include "world/tasks/task.h"

namespace mall {
namespace {

// The pose of lying down.
constexpr AnimatorId kMassage = "massage";

}  // namespace

void PoolChair::Start() {
    if (taskRef) taskRef->OnTaskComplete.Add(this, &PoolChair::Clean);
}

Job PoolChair::Sit(Ref<Customer> customer) {
    D(Format("Sit() called for customer [{0}]. isDirty={1}, IsOccupied={2}, isAvailable={3}", customer->node().name,
             isDirty, IsOccupied, isAvailable()));
    customer->visualing->DisableAllAccessories();
    Occupy(customer);
    // Runs however Sit ends, also by an exception, so a broken-off stay does not keep the chair
    // taken. It runs after Leave, which means that a chair cleaned early still waits for its guest
    // to get off.
    const Finally release([this] {
        IsOccupied = false;
        CurrentCustomer = nullptr;
    });

    D("Awaiting base.Sit(...)");
    co_await customer->WalkTo(movePoint->Position());
    co_await customer->Sit(sittingPoint, false, false);
    D("Awaiting SittingAnimation(...)");
    co_await SittingAnimation(customer);
    AskForCleaning();
    D("Awaiting Leave()");
    co_await Leave();
    D("Seat cycle complete: set isDirty=true, IsOccupied=false");
}

Routine PoolChair::SittingAnimation(Ref<Customer> customer) {
    customer->GetAnimator()->SetBool(kMassage, true);
    co_await StaticRoutines::wait_3;
    customer->GetAnimator()->SetBool(kMassage, false);
}

// Dirty first: the cleaning may be done before the customer has got off.
void PoolChair::AskForCleaning() {
    isDirty = true;
    if (!taskRef) return D("taskRef is NULL. Skipping TaskReady().", true);
    D("Signaling taskRef.TaskReady()");
    taskRef->TaskReady();
}

Job PoolChair::Leave() {
    const Ref<Customer> leaver = Sitter();
    // Nobody on the chair: nothing to route on.
    if (!leaver) co_return;
    co_await HopOff(leaver);
    leaver->RouteOn(area->ownershipType);
    CurrentCustomer = nullptr;
}

void PoolChair::D(std::string_view msg, bool warn) const {
    if (!enableDebugLogs) return;
    const std::string line = Format("[PoolChair:{0}] {1}", node().name, msg);
    warn ? Log::Warning("{}", line) : Log::Info("{}", line);
}

Routine SunbedChair::SittingAnimation(Ref<Customer> customer) {
    if (particleToPlay) particleToPlay->Play();
    if (deformerToPlay) deformerToPlay->SetEnabled(true);
    // The qualified name bypasses virtual dispatch; a plain call would come straight back here
    // without end. The deformer stays on for exactly this wait.
    co_await PoolChair::SittingAnimation(customer);
    if (deformerToPlay) deformerToPlay->SetEnabled(false);
}

}  // namespace mall

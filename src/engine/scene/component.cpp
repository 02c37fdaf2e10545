/*
 * Forwards a component's requests to the scheduler and the lifecycle, adding the checks that need
 * its node or its own flags.
 */
#include "engine/scene/component.h"

#include "engine/routines/scheduler.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/node.h"
#include "engine/time.h"

namespace mall {

Vec3 Component::Position() const { return node_->Position(); }

void Component::SetEnabled(bool enabled) {
    // Setting the value it already has does nothing. Otherwise the field holds the new value
    // before Lifecycle looks at it.
    if (std::exchange(enabled_, enabled) != enabled) Lifecycle::RefreshEnabled(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->IsActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    // The empty handle counts as stopped, so awaiting it throws Cancelled. The refused routine's
    // frame is destroyed with the parameter.
    if (!node_->IsActiveInHierarchy() || IsBeingDestroyed()) return {};
    // Set before hosting, because the routine runs inside Host and may call StopAllRoutines, which
    // skips its walk over the fibers while this is false.
    hasHostedRoutines_ = true;
    return Scheduler::Host(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (std::exchange(hasHostedRoutines_, false)) Scheduler::StopHostedBy(*this);
}

void Component::Invoke(std::string name, float delay, std::function<void()> call) {
    Scheduler::Schedule({this, std::move(name), std::move(call), Time::Now() + delay});
}

void Component::InvokeRepeating(std::string name, float delay, float interval, std::function<void()> call) {
    // With delay 1 and interval 0.5, a call made at time 10 is due at 11, 11.5 and 12. Invoke
    // leaves the interval out, which makes its call run once.
    Scheduler::Schedule({this, std::move(name), std::move(call), Time::Now() + delay, interval});
}

void Component::CancelInvoke(std::string_view name) { Scheduler::Unschedule(*this, name); }

void Component::CancelInvoke() { Scheduler::Unschedule(*this, std::nullopt); }

bool Component::IsInvoking(std::string_view name) const { return Scheduler::IsScheduled(*this, name); }

void Component::ThrowWiringError(std::string_view mistake) const {
    throw WiringError(node_->Path() + " (" + TypeName(typeid(*this)) + "): " + std::string(mistake));
}

RoutineHandle StartRoutineOn(Ref<Component> host, Routine routine) {
    return host ? host->StartRoutine(std::move(routine)) : RoutineHandle{};
}

void Destroy(Ref<Component> component) {
    if (component) Lifecycle::Destroy(*component);
}

}  // namespace mall

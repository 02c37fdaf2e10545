/*
 * Keeps a record of each added collider in a numbered slot and works out from these records which
 * bodies are in which triggers. The slot number is shared by the records, the pose watches and the
 * broad phase, so all three must change together. Queries first refresh records whose node has
 * moved. A step simulates the bodies, finds the present visits and compares them with those of the
 * step before to send the callbacks.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/errors.h"
#include "engine/per_run.h"
#include "engine/scene/node.h"
#include "engine/time.h"

namespace mall {
namespace {

using TriggerCallback = void (Component::*)(Collider&);

PerRun<PhysicsWorld> world;

// Measures the diagonal, so a flat collider still counts: 1 by 0 by 1 has a diagonal of about
// 1.41.
bool IsScaledAway(const Extent& extent) {
    constexpr float kSmallestSize = 1e-4f;
    return Distance(extent.min, extent.max) < kSmallestSize;
}

bool IsPresent(Ref<Collider> collider) { return collider && collider->IsActiveAndEnabled(); }

// Gives an empty Ref if the node is gone or has no enabled collider, and TellBoth then stays
// silent.
Ref<Collider> PresentColliderOf(Ref<Node> node) {
    if (!node) return {};
    const auto colliders = node->GetAll<Collider>();
    const auto present = std::ranges::find_if(colliders, IsPresent);
    return present == colliders.end() ? nullptr : *present;
}

// Any callback may switch off or destroy either side.
void Tell(Ref<Collider> listener, TriggerCallback callback, Ref<Collider> other) {
    if (!listener) return;
    for (const auto component : listener->node().GetAll<Component>()) {
        if (!component || !other || !component->node().IsActiveInHierarchy()) continue;
        Guarded([&] { ((*component).*callback)(*other); });
    }
}

void TellBoth(Ref<Collider> trigger, Ref<Collider> visitor, TriggerCallback callback) {
    if (!IsPresent(trigger) || !IsPresent(visitor)) return;
    Tell(trigger, callback, visitor);
    Tell(visitor, callback, trigger);
}

}  // namespace

PhysicsWorld& PhysicsWorld::Current() { return *world; }

void PhysicsWorld::Add(Collider& collider) {
    if (freeSlots_.empty()) {
        // The new index is the size before growing: with 3 records and none free, slot 3 is
        // offered and both vectors grow to 4.
        freeSlots_.push_back(static_cast<Slot>(placed_.size()));
        placed_.emplace_back();
        watches_.emplace_back();
    }
    const Slot slot = slotOf_[collider] = freeSlots_.back();
    freeSlots_.pop_back();

    // The extent must be right before Place runs, because Place passes it to the broad phase as
    // the one to move from.
    placed_[slot] = {.collider = collider, .extent = ExtentOf(collider.WorldShape())};
    broadPhase_.Insert(slot, placed_[slot].extent);
    Identify(slot);
    Place(slot);
}

void PhysicsWorld::Remove(Collider& collider) {
    const auto entry = slotOf_.extract(collider);
    if (!entry) return;

    const Slot slot = entry.mapped();
    broadPhase_.Remove(slot, placed_[slot].extent);
    // A null node makes PlaceIfMoved skip the slot until it is used again.
    watches_[slot] = {};
    freeSlots_.push_back(slot);
    std::erase(bodySlots_, slot);
    // A removed trigger sends no exit. Visits that this collider made to other triggers stay, so
    // that the next step can still report their end through the visitor's node.
    std::erase_if(visits_, [&](const Visit& visit) { return visit.trigger == collider; });
}

void PhysicsWorld::Reconsider(Collider& collider) {
    const auto entry = slotOf_.find(collider);
    if (entry == slotOf_.end()) return;
    Identify(entry->second);
    Place(entry->second);
}

void PhysicsWorld::Identify(Slot slot) {
    PlacedCollider& placed = placed_[slot];
    const Ref<Collider> controller = placed.collider->node().Get<CharacterController>();
    placed.probe = controller ? controller : placed.collider;
    placed.isBody = placed.collider->IsPartOfBody();
    // Erased first, so that identifying a slot again does not list it twice.
    std::erase(bodySlots_, slot);
    if (placed.isBody) bodySlots_.push_back(slot);
}

void PhysicsWorld::Place(Slot slot) {
    PlacedCollider& placed = placed_[slot];
    const Node& node = placed.collider->node();
    watches_[slot] = {&node, node.PoseVersion()};
    placed.shape = placed.collider->WorldShape();
    const Extent before = std::exchange(placed.extent, ExtentOf(placed.shape));
    broadPhase_.Move(slot, before, placed.extent);
}

void PhysicsWorld::PlaceIfMoved(Slot slot) {
    const Watch& watch = watches_[slot];
    if (watch.node && watch.node->PoseVersion() != watch.poseVersion) Place(slot);
}

// At most once for each frame or physics step, however many questions are asked in it.
void PhysicsWorld::CatchUpWithScene() {
    // A new frame or a new step changes the sum, and either one calls for another sweep.
    const std::int64_t now = Time::FrameCount() + Time::PhysicsStepCount();
    if (std::exchange(caughtUpAt_, now) == now) return;
    for (Slot slot = 0; slot < std::ssize(watches_); ++slot) PlaceIfMoved(slot);
}

std::span<const PlacedCollider* const> PhysicsWorld::Near(const Extent& area) {
    CatchUpWithScene();
    broadPhase_.Find(area, candidates_);
    near_.clear();
    for (const Slot slot : candidates_) {
        // A candidate may have moved since the sweep. Placing it again lets the exact test below
        // drop it if it has left the area.
        PlaceIfMoved(slot);
        const PlacedCollider& placed = placed_[slot];
        if (placed.extent.Overlaps(area) && !IsScaledAway(placed.extent)) near_.push_back(&placed);
    }
    // Creation order does not depend on which slots were reused or how the broad phase lists its
    // finds.
    std::ranges::sort(near_, {}, [](const PlacedCollider* placed) { return placed->collider.Id(); });
    return near_;
}

void PhysicsWorld::Step() {
    // By index: a collision handler may add and remove bodies.
    for (std::size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->Simulate(Time::kPhysicsStep);
    ReportVisits();
}

std::vector<PhysicsWorld::Visit> PhysicsWorld::FindVisits() {
    std::vector<Visit> visits;
    for (const Slot slot : bodySlots_) {
        const PlacedCollider& body = placed_[slot];
        // Read afresh rather than from the record, so that a body is tested where this step has
        // just put it. The collider itself stands in if its controller has been destroyed.
        const Shape shape = (body.probe ? body.probe : body.collider)->WorldShape();
        for (const PlacedCollider* other : Near(ExtentOf(shape))) {
            if (other->isBody || !other->collider->isTrigger || !Overlap(shape, other->shape)) continue;
            visits.push_back({other->collider, body.collider->node(), body.collider});
        }
    }
    // Two colliders of one node in the same trigger give equal keys and become one visit. The
    // order by key is also what the binary search in ReportVisits relies on.
    std::ranges::sort(visits, {}, &Visit::Key);
    visits.erase(std::ranges::unique(visits, {}, &Visit::Key).begin(), visits.end());
    return visits;
}

// The callbacks work from copies, as they may switch triggers off.
void PhysicsWorld::ReportVisits() {
    const std::vector<Visit> current = FindVisits();
    // The new list is in place before any callback runs, so a Remove made from a callback strikes
    // the trigger from what the next step compares with.
    const std::vector<Visit> previous = std::exchange(visits_, current);
    const auto isAmong = [](const Visit& visit, const std::vector<Visit>& visits) {
        return std::ranges::binary_search(visits, visit.Key(), {}, &Visit::Key);
    };

    for (const Visit& visit : previous) {
        if (isAmong(visit, current)) continue;
        // The collider that made the visit may be gone or disabled by now, so any enabled one on
        // the same node speaks for the visitor.
        TellBoth(visit.trigger, PresentColliderOf(visit.visitor), &Component::OnTriggerExit);
    }
    for (const Visit& visit : current) {
        // On the step of arrival the enter callback comes first and the stay callback follows at
        // once.
        if (!isAmong(visit, previous)) TellBoth(visit.trigger, visit.visitorCollider, &Component::OnTriggerEnter);
        TellBoth(visit.trigger, visit.visitorCollider, &Component::OnTriggerStay);
    }
}

}  // namespace mall

// The enabled colliders and bodies of a run, and who is in which trigger. The game does not use this directly.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "engine/physics/bodies.h"
#include "engine/physics/broad_phase.h"

namespace mall {

// A collider as it stood when it was last looked at.
struct PlacedCollider {
    Ref<Collider> collider;
    // Whose shape sets off triggers for it: its node's controller if there is one, else itself.
    Ref<Collider> probe;
    Shape shape;
    Extent extent;
    bool isBody = false;
};

class PhysicsWorld {
public:
    static PhysicsWorld& Current();

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // After a change that its node's pose does not show.
    void Reconsider(Collider& collider);

    void Add(RigidBody& body) { bodies_.emplace_back(body); }
    void Remove(RigidBody& body) { std::erase(bodies_, Ref<RigidBody>(body)); }

    // The colliders whose extents meet the area, oldest first. Good until the next call to this world.
    std::span<const PlacedCollider* const> Near(const Extent& area);

    void Step();

private:
    using Slot = BroadPhase::Id;

    // Apart from the rest of a slot, so that looking for what has moved reads as little memory as can be.
    struct Watch {
        const Node* node = nullptr;  // null in a free slot; a collider is disabled before its node goes
        std::uint32_t poseVersion = 0;
    };

    // The visitor is known by its node, so that it may change colliders while it is inside.
    struct Visit {
        Ref<Collider> trigger;
        Ref<Node> visitor;
        Ref<Collider> visitorCollider;

        std::pair<std::uint64_t, std::uint64_t> Key() const { return {trigger.Id(), visitor.Id()}; }
    };

    void Identify(Slot slot);
    void Place(Slot slot);
    void PlaceIfMoved(Slot slot);
    void CatchUpWithScene();

    std::vector<Visit> FindVisits();
    void ReportVisits();

    std::vector<PlacedCollider> placed_;
    std::vector<Watch> watches_;
    std::vector<Slot> freeSlots_;
    std::vector<Slot> bodySlots_;
    std::map<Ref<Collider>, Slot> slotOf_;
    BroadPhase broadPhase_;
    std::int64_t caughtUpAt_ = -1;

    std::vector<Ref<RigidBody>> bodies_;
    std::vector<Visit> visits_;  // sorted by key

    std::vector<Slot> candidates_;
    std::vector<const PlacedCollider*> near_;
};

}  // namespace mall

/*
 * Turns trigger contacts into door movement by tweening the meshes' blend shape. One door filters
 * visitors through a list and tweens each leaf separately; the other answers the player and drives
 * its leaves from one shared value.
 */
#include "shops/doors/doors.h"

#include <algorithm>

#include "core/helpers/component_extensions.h"
#include "core/kinds/layers.h"
#include "core/settings/zav_vibration.h"
#include "customers/customer.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/physics/collider.h"
#include "engine/tween/tweens.h"
#include "world/staff/task_helper.h"

namespace mall {
namespace {

constexpr float kSwingSeconds = 0.3f;

bool IsPlayer(const Node& visitor) { return visitor.layer == kPlayerLayer; }

}  // namespace

// ---- AutomaticDoor

void AutomaticDoor::OnTriggerEnter(Collider& other) {
    if (Notices(other.node())) OpenDoor();
}

void AutomaticDoor::OnTriggerExit(Collider& other) {
    if (Notices(other.node())) CloseDoor();
}

// A visitor must match a kind that is also listed, so an empty list leaves the door still.
bool AutomaticDoor::Notices(const Node& visitor) const {
    const auto admits = [this](TriggerCharacters kind) { return std::ranges::count(triggerCharacters, kind) > 0; };
    return (admits(TriggerCharacters::Player) && IsPlayer(visitor)) ||
           (admits(TriggerCharacters::Customer) && visitor.Get<Customer>()) ||
           (admits(TriggerCharacters::Helper) && visitor.Get<TaskHelper>());
}

void AutomaticDoor::Slide(bool open) const {
    // Full weight when exactly one of the two flags is set: a reversed door opens to 0 and closes
    // to full.
    const float weight = open != reverseBlendShapes ? MeshRenderer::kFullWeight : 0;
    for (const Ref<MeshRenderer> leaf : doorSkinnedMeshRenderers) {
        // Ends the leaf's earlier slide first, so that two tweens don't pull at one weight.
        Tweens::Complete(leaf, Callbacks::Skip);
        TweenExtensions::DOBlendShape(leaf, 0, weight, duration).SetEase(Ease::InSine);
    }
}

// ---- DoorWithCollider

void DoorWithCollider::OnTriggerEnter(Collider& other) {
    if (IsPlayer(other.node())) OpenDoor();
}

void DoorWithCollider::OnTriggerExit(Collider& other) {
    if (IsPlayer(other.node())) CloseDoor();
}

void DoorWithCollider::OpenDoor() {
    // The flag waits for the swing to finish; until then CloseDoor does nothing.
    if (!doorIsOpen) SwingTo(MeshRenderer::kFullWeight).OnComplete(this, [this] { doorIsOpen = true; });
}

void DoorWithCollider::CloseDoor() {
    // Clearing the flag at once keeps a second call from starting another closing swing.
    if (std::exchange(doorIsOpen, false)) SwingTo(0);
}

Tween DoorWithCollider::SwingTo(float weight) {
    ZavVibration::instance->VibrateLight();
    return Tweens::Field(this, doorFloat, weight, kSwingSeconds).SetEase(Ease::Linear).OnUpdate(this, [this] {
        for (const Ref<MeshRenderer> leaf : doorSkinMeshRenderer) leaf->SetBlendShapeWeight(0, doorFloat);
    });
}

}  // namespace mall

/*
 * Turns nodes, components and renderers on or off when a component is enabled or disabled, or
 * after a check each frame; two small helpers raise a button's click and fill in a label. For the
 * escalator, validation gathers the renderers and Update switches them, by whether the camera's
 * subject is past limitZ on the escalator's own floor.
 */
#include "ui/effects/switches.h"

#include "core/helpers/transform_extensions.h"
#include "engine/graphics/renderer.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/text.h"
#include "ui/camera/camera_manager.h"
#include "world/floors/floor_detector.h"

namespace mall {

void DelayedEnabler::OnEnable() {
    objectToEnable->SetActive(false);
    Invoke("DelayedEnable", delay, [this] { objectToEnable->SetActive(true); });
}

void DelayedEnablerComponent::OnEnable() {
    componentToEnable->SetEnabled(false);
    Invoke("DelayedEnable", delay, [this] { componentToEnable->SetEnabled(true); });
}

void EnableDisableInverseActor::OnEnable() { SetAllActive(ObjectsToEnableDisable, false); }

void EnableDisableInverseActor::OnDisable() { SetAllActive(ObjectsToEnableDisable, true); }

void EscalatorVisualize::OnValidate() {
    Require(playerTransform && visualizeObject, "needs the player and a model to hide");
    if (!rendererDisableMode) return;
    renderers_ = visualizeObject->GetAllInChildren<Renderer>();
    // Update sets every renderer in the list, so one that is off now has to be dropped or it would
    // be turned on.
    std::erase_if(renderers_, [](Ref<Renderer> renderer) { return !renderer->IsEnabled(); });
}

void EscalatorVisualize::Update() {
    const bool shown = !BlocksTheView();
    if (!rendererDisableMode) return visualizeObject->SetActive(shown);
    for (const Ref<Renderer> renderer : renderers_) renderer->SetEnabled(shown);
}

// The subject is the player while the show order is empty, and otherwise the target of its first
// entry; an entry without a target leaves the escalator shown. With limitZ 5, a subject at 6 on
// the same floor hides it, and one at exactly 5 does not.
bool EscalatorVisualize::BlocksTheView() const {
    const FloorDetector& floors = *FloorDetector::instance;
    const auto& shows = CameraManager::instance->cameraShowOrder;
    if (shows.empty()) return playerTransform->Position().z > limitZ && floors.IsObjectFloorSameWithPlayer(node());

    const Ref<Node> target = shows.front().target;
    return target && target->Position().z > limitZ && floors.GetObjectFloor(target) == floors.GetObjectFloor(node());
}

void ButtonInvoker::InvokeButton() const { buttonToInvoke->onClick.Raise(); }

void TextSetter::OnCreate() { headerText->text = text; }

}  // namespace mall

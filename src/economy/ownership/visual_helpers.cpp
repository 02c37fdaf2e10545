/*
 * Gives scene objects their reactions to ownership: a door that opens, an object that grows and a
 * lower level that gives way to a higher one. Each behaviour starts from its own Start or OnEnable
 * and shares no state with the others. The finder changes nothing in the scene and just searches
 * and logs.
 */
#include "economy/ownership/visual_helpers.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"

namespace mall {
namespace {

// Long enough for the next levels to have been restored.
constexpr float kUpperLevelCheckDelay = 0.2f;

}  // namespace

void OwnershipOpenedDoor::OnValidate() {
    Require(ownershipToAffected && colliderToDisable && boneObject,
            "a door needs its ownership, its collider and its open look");
}

void OwnershipOpenedDoor::Start() {
    // A door whose ownership is already owned opens at once. Otherwise it waits for the purchase
    // event.
    if (ownershipToAffected->OwnedProp()) return DoorOpen();
    ownershipToAffected->OnOwnershipBought.Add(this, &OwnershipOpenedDoor::DoorOpen);
}

void OwnershipOpenedDoor::DoorOpen() {
    colliderToDisable->SetEnabled(false);
    boneObject->SetActive(true);
}

void OwnershipScaler::OnEnable() {
    // The full scale was taken in OnValidate, so an object switched off while growing still
    // reaches its full height next time. Width and depth are kept, and only the height starts at
    // 0.
    node().SetLocalScale({locScale_.x, 0, locScale_.z});
    Tweens::Scale(node(), Axis::Y, locScale_.y, time).SetEase(ease);
}

void UpperLevelObjectsChecker::OnEnable() {
    Invoke("CheckUpperLevels", kUpperLevelCheckDelay, [this] {
        // Empty entries are skipped, and an object under a switched-off parent does not count as
        // showing.
        const auto isShown = [](Ref<Node> object) { return object && object->IsActiveInHierarchy(); };
        if (std::ranges::any_of(upperLevelObjects, isShown)) node().SetActive(false);
    });
}

std::vector<Ref<OwnershipBase>> OwnershipOpenFinder::Find(std::string_view objectName, std::string_view parentName) {
    const auto showsIt = [&](const OwnershipConnection& connection) {
        const Ref<Node> object = connection.connectedObject;
        // A connection that switches the object off does not count as showing it.
        if (!connection.activation || !object || object->name != objectName) return false;
        // Without a parent name, a match on the object's name is enough. With one, an object that
        // has no parent is left out.
        return parentName.empty() || (object->Parent() && object->Parent()->name == parentName);
    };

    Log::Info("find try");
    // Inactive ownerships are searched too, so one that is still switched off is found as well.
    auto openers = Scene::FindAll<OwnershipBase>(Search::IncludeInactive);
    std::erase_if(openers, [&](Ref<OwnershipBase> each) { return std::ranges::none_of(each->connections, showsIt); });
    for (const Ref<OwnershipBase> opener : openers) Log::Info("Object opener found: {}", opener->node().name);
    return openers;
}

}  // namespace mall

// Small behaviours for the objects that ownerships switch on.
#pragma once

#include <string_view>
#include <vector>

#include "economy/ownership/ownership_base.h"
#include "engine/tween/ease.h"

namespace mall {

// Opens for good once its ownership is owned.
class OwnershipOpenedDoor final : public Component {
public:
    Ref<Collider> colliderToDisable;
    Ref<OwnershipBase> ownershipToAffected;
    Ref<Node> boneObject;  // the open door

    void OnValidate() override;
    void Start() override;

private:
    void DoorOpen();
};

// Grows up from the floor each time it is enabled.
class OwnershipScaler final : public Component {
public:
    float time = 0.5f;
    Ease ease = Ease::OutBack;

    void OnValidate() override { locScale_ = node().LocalScale(); }
    void OnEnable() override;

private:
    Vec3 locScale_{1};
};

// Switches its node off shortly after it is enabled, if a higher level is showing by then.
class UpperLevelObjectsChecker final : public Component {
public:
    std::vector<Ref<Node>> upperLevelObjects;

    void OnEnable() override;
};

// For whoever lays out a map: which ownerships show the object of this name? Logs them too.
struct OwnershipOpenFinder {
    static std::vector<Ref<OwnershipBase>> Find(std::string_view objectName, std::string_view parentName = {});
};

}  // namespace mall

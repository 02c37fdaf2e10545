// Small components that act on other objects when their own is switched on or off.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/sprite.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace mall {

// Shortly after it appears, hides the lower upgrade levels that its node replaces.
class ObjectLevelDisabler final : public Component {
public:
    std::vector<Ref<Node>> lowerLevels;

    void OnEnable() override;
};

// Shows one of its objects, picked afresh each time it is enabled.
class RandomObjectActivator final : public Component {
public:
    std::vector<Ref<Node>> objects;

    void OnEnable() override;
};

// Hides its objects while it is enabled.
class GameObjectDisabler final : public Component {
public:
    std::vector<Ref<Node>> gameObjectsToDisable;
    // Hides them after one physics step, or else after so many seconds.
    bool fixedDelayEnable = false;
    float fixedDelayEnableTime = 0;
    // Shows them again when it is disabled, unless `noEnable`; with `fixedDelayDisable` a physics step later.
    bool viceVersa = true;
    bool noEnable = false;
    bool fixedDelayDisable = false;

    void OnEnable() override;
    void OnDisable() override;

private:
    void SetActiveAfter(float delay, bool active);
};

// Shows its objects and enables its components while it is enabled.
class GameObjectEnabler final : public Component {
public:
    std::vector<Ref<Node>> gameObjectsToEnable;
    std::vector<Ref<Component>> componentsToEnable;
    // Without this they stay on.
    bool viceVersa = true;

    void OnEnable() override { Switch(true); }
    void OnDisable() override;

private:
    void Switch(bool on);
};

// Once after each enabling, hides its target as soon as something shows it.
class GameObjectDisableRecursive final : public Component {
public:
    Ref<Node> targetGameObject;

    void OnEnable() override { StartRoutine(DisableRecursive()); }

private:
    Routine DisableRecursive();
};

// Fades one material of its node's renderer while it is enabled, and leaves it where it stood.
class MaterialFader final : public Component {
public:
    int materialIndex = 0;
    std::string colorPropertyName = "_BaseColor";
    float minFadeAmount = 0;
    float maxFadeAmount = 1;
    float duration = 1;
    int loopAmount = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;

    void OnValidate() override;
    void OnEnable() override;
    void OnDisable() override { fading_.Kill(); }

private:
    Tween fading_;
};

class GridCreator final : public Component {
public:
    int gridWidth = 3;
    int gridDepth = 3;
    Vec3 spacing{2};

    // Rows along X, then along Z, then layers up Y.
    void SortChildrenAsGrid();

    void OnValidate() override { Require(gridWidth > 0 && gridDepth > 0, "a grid needs a width and a depth"); }
};

// Opens the publisher's pages in the browser.
class SupportButton final : public Component {
public:
    std::string siteUrl = "https://example.org";

    void OnSupportButtonClicked();
    void OnPrivacyPolicyButtonClicked();
};

struct SpriteList {
    std::vector<Sprite> sprites;
};

}  // namespace mall

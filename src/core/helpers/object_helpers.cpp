/*
 * Ties small scene components to their enable and disable hooks, with a grid layout and two button
 * handlers beside them. Node lists are switched by SetAllActive or ActivateRandom, at once or
 * through a delayed Invoke whose lambda reads the list when it runs. GameObjectDisableRecursive
 * waits in a routine instead, and MaterialFader keeps its tween in fading_ so that disabling can
 * kill it.
 */
#include "core/helpers/object_helpers.h"

#include "core/helpers/transform_extensions.h"
#include "core/static_routines.h"
#include "engine/graphics/renderer.h"
#include "engine/time.h"
#include "sdk/device.h"

namespace mall {

void ObjectLevelDisabler::OnEnable() {
    constexpr float kOverlapSeconds = 0.2f;
    Invoke("DisableLowerLevels", kOverlapSeconds, [this] { SetAllActive(lowerLevels, false); });
}

void RandomObjectActivator::OnEnable() { TransformExtensions::ActivateRandom(objects); }

void GameObjectDisabler::OnEnable() {
    // fixedDelayEnable wins over the seconds; with neither set the delay is 0, and SetActiveAfter
    // hides the objects within this call.
    SetActiveAfter(fixedDelayEnable ? Time::kPhysicsStep : fixedDelayEnableTime, false);
}

void GameObjectDisabler::OnDisable() {
    if (viceVersa && !noEnable) SetActiveAfter(fixedDelayDisable ? Time::kPhysicsStep : 0, true);
}

void GameObjectDisabler::SetActiveAfter(float delay, bool active) {
    if (delay == 0) return SetAllActive(gameObjectsToDisable, active);
    Invoke("SetActive", delay, [this, active] { SetAllActive(gameObjectsToDisable, active); });
}

void GameObjectEnabler::OnDisable() {
    if (viceVersa) Switch(false);
}

void GameObjectEnabler::Switch(bool on) {
    SetAllActive(gameObjectsToEnable, on);
    for (const Ref<Component> component : componentsToEnable) {
        if (component) component->SetEnabled(on);
    }
}

Routine GameObjectDisableRecursive::DisableRecursive() {
    co_await StaticRoutines::WaitUntilOptimized([this] { return targetGameObject->IsActiveSelf(); });
    targetGameObject->SetActive(false);
}

// Lets OnEnable dereference the renderer without a test.
void MaterialFader::OnValidate() { Require(node().Get<Renderer>(), "a fader needs a renderer on its node"); }

void MaterialFader::OnEnable() {
    Renderer& renderer = *node().Get<Renderer>();
    Material& material = renderer.InstanceMaterial(materialIndex);
    // Writes the alpha that the fade starts from and keeps the other channels; the tween below
    // supplies the far end.
    material.Set(colorPropertyName, material.GetColor(colorPropertyName).WithAlpha(minFadeAmount));
    fading_ = renderer.TweenColor(material.color.WithAlpha(maxFadeAmount), duration, materialIndex)
                  .SetLoops(loopAmount, loopType)
                  .SetEase(ease);
}

void GridCreator::SortChildrenAsGrid() {
    for (int index = 0; index < node().ChildCount(); ++index) {
        // Divides by both grid sizes, so they must be above zero, as OnValidate requires.
        const int row = index / gridWidth;
        // With the default sizes and spacing, child 14 is in row 4: column 2, layer 4 / 3 = 1,
        // depth 4 % 3 = 1, hence (4, 2, 2).
        node().Child(index).SetLocalPosition(spacing * Vec3(index % gridWidth, row / gridDepth, row % gridDepth));
    }
}

// siteUrl must not end in a slash, since the path brings its own.
void SupportButton::OnSupportButtonClicked() { sdk::Get<sdk::IBrowser>().Open(siteUrl + "/contact/"); }

void SupportButton::OnPrivacyPolicyButtonClicked() { sdk::Get<sdk::IBrowser>().Open(siteUrl + "/privacy-policy/"); }

}  // namespace mall

// Components that switch other things on and off.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"

namespace mall {

class Button;
class Renderer;
class Text;

// When enabled, these two switch their target off, and on again after the delay.
class DelayedEnabler final : public Component {
public:
    float delay = 0;
    Ref<Node> objectToEnable;

    void OnEnable() override;
};

class DelayedEnablerComponent final : public Component {
public:
    float delay = 0;
    Ref<Component> componentToEnable;

    void OnEnable() override;
};

// Its objects are active exactly while it is not.
class EnableDisableInverseActor final : public Component {
public:
    std::vector<Ref<Node>> ObjectsToEnableDisable;

    void OnEnable() override;
    void OnDisable() override;
};

// Hides an escalator while what the camera is looking at is behind it.
class EscalatorVisualize final : public Component {
public:
    Ref<Node> playerTransform;
    float limitZ = 0;  // in the world
    Ref<Node> visualizeObject;
    // Only stops drawing it, so that its colliders stay. Renderers that start off stay off.
    bool rendererDisableMode = false;

    void OnValidate() override;
    void Update() override;

private:
    bool BlocksTheView() const;

    std::vector<Ref<Renderer>> renderers_;
};

class ButtonInvoker final : public Component {
public:
    Ref<Button> buttonToInvoke;

    // Whether or not the button is interactable.
    void InvokeButton() const;
};

class TextSetter final : public Component {
public:
    Ref<Text> headerText;
    std::string text = "Our apps wants to stay free for you 🙏";

    void OnCreate() override;
};

}  // namespace mall

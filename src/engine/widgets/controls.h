// The widgets that a player works. Each needs a graphic that is a raycast target, on its node or below.
#pragma once

#include <string>
#include <string_view>

#include "engine/event.h"
#include "engine/widgets/image.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/text.h"

namespace mall {

class Control : public Widget, public PressHandler {
public:
    bool interactable = true;

    // Its own flag, and that of every group above it.
    bool IsInteractable() const;
};

class Button : public Control {
public:
    Event<> onClick;

    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override { pressed_ = IsInteractable(); }
    void OnPointerUp(const PointerEvent& event) override { pressed_ = false; }
    void OnPointerExit(const PointerEvent& event) override { pressed_ = false; }
    void OnPointerClick(const PointerEvent& event) override;
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

class Toggle final : public Control {
public:
    // Setting it raises nothing; a tap flips it and raises the event.
    bool isOn = false;
    Event<bool> onValueChanged;

    void OnPointerClick(const PointerEvent& event) override;
};

// A value along the width of its rectangle. One that is not interactable is a progress bar.
class Slider final : public Control, public DragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    // Both optional: the fill's right anchor and the handle's anchors follow the value.
    Ref<RectTransform> fill;
    Ref<RectTransform> handle;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    // Clamped to the range. Raises the event if that changes it.
    void SetValue(float value);

    void OnEnable() override { ShowValue(); }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;

private:
    void ShowValue();

    float value_ = 0;
};

// One line of typing. A tap gives it the keys; Enter, Escape or a press elsewhere ends the edit.
class TextInput final : public Control {
public:
    std::string text;
    int characterLimit = 0;  // 0 for none
    Ref<Text> label;
    Ref<Node> placeholder;  // optional: shown while there is nothing else to show
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    static Ref<TextInput> Focused();
    void Focus();
    void EndEdit();
    void Type(std::string_view typed);
    void PressKey(Key key);

    void OnValidate() override { Require(label, "a text input needs a label"); }
    void LateUpdate() override;
    void OnDisable() override { EndEdit(); }
    void OnPointerClick(const PointerEvent& event) override;

private:
    void Edit(std::string edited);
};

}  // namespace mall

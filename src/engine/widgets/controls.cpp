/*
 * Turns pointer events and typed keys into changes of a control's state, and raises events for
 * them. Clicks and drags first pass IsInteractable, which looks at the control and at the groups
 * above it. At most one text input has the keys, held in a reference that all of them share. Its
 * text changes through Edit, and LateUpdate then copies the text to the label, with a blinking
 * caret.
 */
#include "engine/widgets/controls.h"

#include "engine/per_run.h"
#include "engine/text/strings.h"
#include "engine/time.h"
#include "engine/widgets/canvas.h"

namespace mall {
namespace {

constexpr double kCaretBlinkSeconds = 1;

PerRun<Ref<TextInput>> focused;

}  // namespace

bool Control::IsInteractable() const {
    // The walk starts at the control's own node, so a group beside the control counts too. A
    // disabled group is passed over.
    for (Ref<Node> above = node(); above; above = above->Parent()) {
        const Ref<CanvasGroup> group = above->Get<CanvasGroup>();
        if (group && group->IsEnabled() && !group->interactable) return false;
    }
    return interactable;
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (IsInteractable()) onClick.Raise();
}

void Toggle::OnPointerClick(const PointerEvent& event) {
    if (!IsInteractable()) return;
    isOn = !isOn;
    onValueChanged.Raise(isOn);
}

void Slider::SetValue(float value) {
    const float before = value_;
    // Rounded first and clamped after: in a range of 0 to 10 with whole numbers, 10.6 becomes 11
    // and then 10.
    value_ = std::max(minValue, std::min(wholeNumbers ? std::round(value) : value, maxValue));
    // Runs even if the value stays the same, since the range may have changed and moved its share.
    ShowValue();
    if (value_ != before) onValueChanged.Raise(value_);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!IsInteractable()) return;
    const Rect track = rect().LocalRect();
    SetValue(Lerp(minValue, maxValue, InverseLerp(track.min.x, track.max.x, rect().ScreenToLocal(event.position).x)));
}

void Slider::ShowValue() {
    const float share = InverseLerp(minValue, maxValue, value_);
    if (fill) fill->SetAnchors(fill->AnchorMin(), {share, fill->AnchorMax().y});
    if (handle) handle->SetAnchors({share, handle->AnchorMin().y}, {share, handle->AnchorMax().y});
}

Ref<TextInput> TextInput::Focused() { return *focused; }

void TextInput::Focus() {
    // The other field must end while it still has the focus, because EndEdit returns at once for a
    // field without it and would raise nothing.
    if (Focused() && Focused() != this) Focused()->EndEdit();
    *focused = this;
}

void TextInput::EndEdit() {
    if (Focused() != this) return;
    *focused = nullptr;
    // The focus is already cleared here, so a handler may give it to another field.
    onEndEdit.Raise(text);
}

void TextInput::Type(std::string_view typed) {
    std::u32string characters = DecodeUtf8(typed);
    // Drops control characters such as tabs and line breaks, which keeps the text to one line.
    std::erase_if(characters, [](char32_t character) { return character < U' '; });
    const std::string longer = text + EncodeUtf8(characters);
    Edit(characterLimit > 0 ? Truncate(longer, characterLimit) : longer);
}

void TextInput::PressKey(Key key) {
    if (key == Key::Enter || key == Key::Escape) EndEdit();
    // Takes off a whole character, not a byte: "é" is two bytes in UTF-8.
    if (key == Key::Backspace && !text.empty()) Edit(Truncate(text, CharacterCount(text) - 1));
}

void TextInput::Edit(std::string edited) {
    // Typing into a field that is already at its limit ends here, without an event.
    if (edited == text) return;
    text = std::move(edited);
    onValueChanged.Raise(text);
}

void TextInput::LateUpdate() {
    const bool editing = Focused() == this;
    // Shown in the first half of each second: at 3.2 s it is there, at 3.7 s it is not.
    const bool caretShows = editing && std::fmod(Time::Real(), kCaretBlinkSeconds) < kCaretBlinkSeconds / 2;
    label->richText = false;
    label->text = caretShows ? text + "|" : text;
    if (placeholder) placeholder->SetActive(text.empty() && !editing);
}

void TextInput::OnPointerClick(const PointerEvent& event) {
    if (IsInteractable()) Focus();
}

}  // namespace mall

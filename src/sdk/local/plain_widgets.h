// The few colours and widgets from which the stand-ins make their screens. They are meant not to look like the game.
#pragma once

#include <string>
#include <utility>

#include "engine/scene/node.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"

namespace mall::sdk::plain {

inline constexpr int kAboveEverything = 30000;

inline constexpr Color kBackdrop = Color::Hex(0x2B3A67);
inline constexpr Color kPaper = Color::Hex(0xF7F4EC);
// The same value as kBackdrop, so words in it vanish on the bare backdrop; put them on kPaper.
inline constexpr Color kInk = Color::Hex(0x2B3A67);
inline constexpr Color kShade = Color::Hex(0x151D38);
inline constexpr Color kProgress = Color::Hex(0x3DA5F4);

// The caller has to name T, as no parameter mentions it. The widget itself is returned, not its
// node, so that callers can go on to set its fields as AddShape and AddLabel do.
template <class T>
T& AddWidget(Node& parent, std::string name, const Placement& placement) {
    Node& node = parent.AddChild(std::move(name));
    RectTransform::Of(node).Place(placement);
    return node.Add<T>();
}

inline Image& AddShape(Node& parent, std::string name, const Placement& placement, Picture shape, Color color) {
    Image& image = AddWidget<Image>(parent, std::move(name), placement);
    image.sprite = std::move(shape);
    image.color = color;
    return image;
}

// Each label's node is called "Label", so several under one parent cannot be told apart by name.
// Keep the returned reference if the words are to change later.
inline Text& AddLabel(Node& parent, const Placement& placement, std::string words, float fontSize, Color color) {
    Text& label = AddWidget<Text>(parent, "Label", placement);
    label.text = std::move(words);
    label.fontSize = fontSize;
    label.color = color;
    label.bold = label.wrap = label.autoSize = true;
    return label;
}

// The Button goes on the image's own node, and the image must be a raycast target for presses to
// land on it.
inline Button& MakePressable(Image& image) {
    image.raycastTarget = true;
    return image.node().Add<Button>();
}

}  // namespace mall::sdk::plain

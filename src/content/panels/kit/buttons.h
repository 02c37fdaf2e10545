// Whatever a player presses on a panel or the HUD.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/panels/kit/pieces.h"

namespace mall::panels {

// Sinks while it is held, and turns grey while it is not interactable.
class FatButton final : public Button {
public:
    Tone tone = tones::kBuy;
    // For a button with a price, asked every frame: while the player cannot pay, the button wears the short tone
    // instead of its own, and a press still goes through, to say what is missing.
    std::function<bool()> affords;
    // For a button that can run out of things to do, asked every frame: while there is nothing left, the button wears
    // the locked tone, whatever it costs.
    std::function<bool()> available;
    Slab slab;
    float depth = 0;
    Ref<Image> icon;
    Ref<Text> label;

    // Whatever is added here sinks with the button.
    Node& Face() const { return slab.face->node(); }

    void LateUpdate() override;

private:
    const Tone& ShownTone() const;

    bool sunk_ = false;
};

struct ButtonLook {
    std::string text;
    Picture icon;
    Tone tone = tones::kBuy;
    Placement at = Sized(210, 72);
};

FatButton& AddButton(Node& parent, std::string name, const ButtonLook& look);
// The red cross on the parent's top right corner, named "Close".
FatButton& AddCloseButton(Node& parent);
// A square with a large icon and a word across its foot, for the sides of the HUD.
FatButton& AddSideButton(Node& parent, std::string name, Picture icon, std::string text,
                         const Tone& tone = tones::kPlain);
// Makes any node pressable over its whole rectangle, with no look of its own.
Button& MakePressable(Node& node);

// Buttons side by side, of which the chosen one is lit.
class TabBar final : public Component {
public:
    std::vector<Ref<FatButton>> tabs;
    // Optional, one for each tab: only the chosen one is active.
    std::vector<Ref<Node>> pages;
    Event<int> onSelected;

    int Selected() const { return selected_; }
    void Select(int index);

    void OnEnable() override { ShowSelected(); }

private:
    void ShowSelected();

    int selected_ = 0;
};

// Each tab is named after its title.
TabBar& AddTabs(Node& parent, std::string name, const std::vector<std::string>& titles, const Placement& at);

// A switch whose knob slides.
Toggle& AddToggle(Node& parent, std::string name, const Placement& at = Sized(92, 48));
Slider& AddSlider(Node& parent, std::string name, const Placement& at);
TextInput& AddTextInput(Node& parent, std::string name, std::string placeholder, const Placement& at);

}  // namespace mall::panels

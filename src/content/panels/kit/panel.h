// A whole panel: a dimmed backdrop, and a card with a title ribbon that is as tall as what is put in it.
// Like all of the kit it is for use inside a prefab or a scene function.
//
//     const Panel panel = AddPanel(canvas, "Gift", {.title = "Free gift", .tone = tones::kReward});
//     AddShowcase(panel.body, "Prize", icons::kGift, Sized(kBodyWidth, 180));
//     AddCaption(panel.body, "Hint", "Watch a video to open it", Sized(kBodyWidth, 30));
//     AddButton(panel.body, "Open", {.text = "Open", .icon = icons::kAd, .tone = tones::kAd});
#pragma once

#include <string>

#include "content/panels/kit/buttons.h"
#include "engine/widgets/canvas.h"

namespace mall::panels {

// The room inside a card of the usual width.
inline constexpr float kBodyWidth = 424;

Canvas& AddCanvas(Node& parent, std::string name, int sortingOrder = 0);
// Dims the whole of its parent and keeps the pointer from what lies beneath.
Image& AddBackdrop(Node& parent);
// A banner with folded tails, across the parent's top edge. Returns its title.
Text& AddRibbon(Node& parent, std::string title, const Tone& tone, float width);

struct PanelLook {
    std::string title;
    Tone tone = tones::kFrame;
    bool closable = true;
    float bodyWidth = kBodyWidth;
};

struct Panel {
    Node& root;  // covers the screen: switch this on and off
    Image& backdrop;
    Node& card;  // scale or slide this to bring the panel in
    Node& body;  // a column
    Text& title;
    Ref<FatButton> close;  // none unless closable
};

Panel AddPanel(Node& parent, std::string name, const PanelLook& look);

// A tile for a list: an icon, a title with a line of detail under it, and room for a button or a switch on the right.
struct ListRow {
    Node& root;
    Image& icon;
    Text& title;
    Node& detail;  // switch it off to centre the title
    Node& action;
};

ListRow AddListRow(Node& parent, std::string name, Picture icon, std::string title, Vec2 size = {kBodyWidth - 20, 92});
Toggle& AddToggleRow(Node& parent, std::string name, Picture icon, std::string title);

}  // namespace mall::panels

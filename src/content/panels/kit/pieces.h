// The small things that panels are made of. Each function adds a named child to `parent` and returns what a rule will
// want to keep. Inside a row, column or grid only the size of a placement counts: give it as Sized(width, height).
#pragma once

#include <string>

#include "content/panels/kit/look.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/scroll_view.h"

namespace mall::panels {

inline Placement Sized(float width, float height) { return Placement::Centered({width, height}); }

// ---- Shapes

// An empty rectangle.
Node& AddBox(Node& parent, std::string name, const Placement& at = Placement::Fill());
// The same, but no row, column or grid moves it.
Node& AddDecoration(Node& parent, std::string name, const Placement& at = Placement::Fill());

inline constexpr float kFullyRound = 1000;
// Gives the node a rounded rectangle.
Image& PaintRound(Node& node, Color color, float radius);
Image& AddPlate(Node& parent, std::string name, Color color, float radius, const Placement& at = Placement::Fill());
// A soft shadow a little below the parent. Add it before what casts it.
void AddShadow(Node& parent, float blur);
Image& AddIcon(Node& parent, std::string name, Picture icon, const Placement& at, Color tint = kWhite);

// An outlined block with a glossy face above a darker lower edge.
struct Slab {
    Ref<Image> outline, edge, face;

    void SetTone(const Tone& tone) const;
};
// Turns the node itself into one.
Slab PaintSlab(Node& node, const Tone& tone, float radius, float depth);

// ---- Lettering. Both shrink to fit, so nothing is ever cut off.

struct TextStyle {
    float size = 28;
    Vec2 alignment = anchor::kCenter;
    Color ink = colors::kInk;  // of a caption's letters, and of a label's outline
};

// One line of bold white letters with an outline: titles, numbers, whatever lies on colour.
Text& AddLabel(Node& parent, std::string name, std::string text, const Placement& at, TextStyle style = {});
// Dark letters that wrap, for paper.
Text& AddCaption(Node& parent, std::string name, std::string text, const Placement& at, TextStyle style = {.size = 22});

// ---- Arranging

// Without a placement these are just as large as what they hold.
Node& AddRow(Node& parent, std::string name, float spacing = 12, std::optional<Placement> at = {});
Node& AddColumn(Node& parent, std::string name, float spacing = 12, std::optional<Placement> at = {});
Node& AddGrid(Node& parent, std::string name, int columns, float spacing = 12, std::optional<Placement> at = {});

// A hollow in the paper, in which `content` is a column that scrolls.
struct ScrollList {
    ScrollView& view;
    Node& content;
};
ScrollList AddScrollList(Node& parent, std::string name, const Placement& at, float spacing = 10);

// A small raised card for one offer, quest or prize. Lay things out in the node it returns.
Node& AddTile(Node& parent, std::string name, const Placement& at, Color face = kWhite);

// ---- Readouts

// An icon with a number beside it, centred as one.
struct Amount {
    Node& root;
    Image& icon;
    Text& label;
};
// No wider than its placement, and as large as that is high.
Amount AddAmount(Node& parent, std::string name, Picture icon, std::string text, const Placement& at,
                 Color ink = colors::kInk);
// A dark capsule with the icon on its left end: the currency counters.
Amount AddPill(Node& parent, std::string name, Picture icon, std::string text, const Placement& at);

struct ProgressBar {
    Node& root;
    Image& fill;  // set its fillAmount
    Text& label;
};
ProgressBar AddProgressBar(Node& parent, std::string name, const Placement& at, const Tone& tone = tones::kBuy);

// A dot or a tag on the parent's top right corner: "!", "3", "-50%". It grows with its text.
struct Badge {
    Node& root;
    Text& label;
};
Badge AddBadge(Node& parent, std::string name, std::string text = "!", const Tone& tone = tones::kAlert);
// A green disc with a tick.
Node& AddCheckMark(Node& parent, std::string name, const Placement& at);
// A large icon before slowly turning rays: the prize of a panel.
Image& AddShowcase(Node& parent, std::string name, Picture icon, const Placement& at, Color rays = tones::kReward.face);
// Slowly turning rays, to put behind something.
Image& AddRays(Node& parent, const Placement& at, Color color);
// A tapping finger whose tip is at the point of the parent.
Node& AddFinger(Node& parent, Vec2 point);

}  // namespace mall::panels

// The kit out in the world. Each sign's root node has a scale of one, for rules to pop and hide; the widgets lie on a
// canvas below it, measured as on the screen.
#pragma once

#include <string>

#include "content/panels/kit/pieces.h"
#include "engine/widgets/world_canvas.h"

namespace mall::panels {

// At the usual distance of the camera a unit of a sign comes out as about a pixel.
inline constexpr float kMetresPerSignUnit = 0.02f;

enum class Facing { Camera, Up, Back };  // Back: upright, for a wall that is seen from -Z

struct Sign {
    Node& root;
    WorldCanvas& canvas;
    Node& face;  // takes any piece of the kit
};
Sign AddSign(Node& parent, std::string name, Vec3 position, Vec2 size, Facing facing = Facing::Camera);

struct WorldLabel {
    Node& root;
    Text& label;
};
WorldLabel AddWorldLabel(Node& parent, std::string name, Vec3 position, std::string text, float size = 28);

struct WorldIcon {
    Node& root;
    Image& icon;
};
WorldIcon AddWorldIcon(Node& parent, std::string name, Vec3 position, Picture icon, float side = 48);

// An icon with a count or a price, and a fill that starts empty.
struct Gauge {
    Node& root;
    Image& icon;
    Text& label;
    Image& fill;
};
// A round speech bubble whose tip is at the position; the fill runs round its rim.
Gauge AddBubble(Node& parent, std::string name, Vec3 position, Picture icon, std::string text = "");
// A square on the floor to stand and pay on; the fill rises from its near edge.
Gauge AddFloorPad(Node& parent, std::string name, Vec3 position, Picture icon, std::string price, float metres = 2.4f,
                  Picture currency = icons::kMoney);

}  // namespace mall::panels

// The one walk over a canvas that painting, hit testing and the screen reader share, so that they always agree.
#pragma once

#include <functional>
#include <optional>

#include "engine/graphics/draw_list.h"
#include "engine/widgets/rect_transform.h"

namespace mall {

// What the groups and masks at and above a node make of it.
struct Inherited {
    float alpha = 1;
    bool blocksRaycasts = true;
    std::optional<Rect> clip;

    bool Shows(Vec2 pixel) const { return !clip || clip->Contains(pixel); }
};

// The active nodes in painting order. A canvas further down, on the screen or in the world, is a tree of its own, and
// is left out.
void WalkWidgets(Node& root, const std::function<void(Node&, const Inherited&)>& visit);

// `toList` leads from the world into the list, one unit of which covers `pixelsPerUnit` on the screen.
void PaintWidgets(Node& root, DrawList& list, const Mat4& toList = Mat4(1), float pixelsPerUnit = 1);

// The last painted raycast target that the ray through this pixel meets.
Ref<Node> HitWidget(Node& root, Vec2 pixel, const Ray& ray);

}  // namespace mall

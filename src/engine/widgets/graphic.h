// The base of the widgets that can be seen, and the brush they paint with.
#pragma once

#include "engine/color.h"
#include "engine/graphics/draw_list.h"
#include "engine/graphics/sprite.h"
#include "engine/widgets/rect_transform.h"

namespace mall {

struct Painter {
    DrawList& list;
    Mat4 toList{1};  // from the graphic's own space
    float alpha = 1;
    float pixelsPerUnit = 1;  // how large one of the graphic's units comes out on the screen

    DrawVertex Vertex(Vec2 point, Vec2 uv, Color color) const;
    // The whole sprite, stretched over the area.
    void Stamp(const Sprite& sprite, const Rect& area, Color color) const;
};

class Graphic : public Widget {
public:
    Color color;
    // Whether it catches the pointer, for its own node or the nearest one above that listens.
    bool raycastTarget = false;

    virtual void Paint(const Painter& painter) const = 0;
};

}  // namespace mall

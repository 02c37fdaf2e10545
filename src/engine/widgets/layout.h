// Components that place and size rectangles. They work late in each frame while they are active, inner ones first.
#pragma once

#include <vector>

#include "engine/widgets/rect_transform.h"

namespace mall {

class Layout : public Widget {
public:
    // Brings every layout at and below the node up to date now.
    static void Rebuild(const Node& root);

    void LateUpdate() override;

protected:
    virtual void Apply() = 0;

private:
    void ApplyInsideOut();
};

// Arranges the active children, which keep their own sizes.
class LayoutGroup : public Layout {
public:
    Insets padding;
    float spacing = 0;
    // Where the children go when there is room to spare.
    Vec2 alignment = anchor::kCenter;
    // Makes its own rectangle just large enough.
    bool fitWidth = false;
    bool fitHeight = false;

protected:
    std::vector<RectTransform*> Items() const;
    // Fits the group to a block of this size, and answers where the block goes.
    Rect MakeRoom(Vec2 block);
    // Puts the item in the cell, by the alignment.
    void Seat(RectTransform& item, const Rect& cell) const;
};

// Left to right.
class RowLayout final : public LayoutGroup {
    void Apply() override;
};

// Top to bottom.
class ColumnLayout final : public LayoutGroup {
    void Apply() override;
};

// In reading order, in cells as large as the largest child.
class GridLayout final : public LayoutGroup {
public:
    int columns = 3;

private:
    void Apply() override;
};

// Keeps the rectangle as wide as the Text on its node; or as tall, if that wraps.
class TextFitter final : public Layout {
public:
    float minWidth = 0;
    float maxWidth = 10000;

private:
    void Apply() override;
};

}  // namespace mall

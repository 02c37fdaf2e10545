// The root of a tree of widgets on the screen, and the components that act on a whole branch.
// A tree is painted parent first, in sibling order; the pointer hits whatever was painted last.
#pragma once

#include <vector>

#include "engine/graphics/draw_list.h"
#include "engine/widgets/rect_transform.h"

namespace mall {

// Covers the screen, and poses its node so that a world position below it is a pixel position.
// One inside another keeps its place, and only lifts its branch to its own sorting order.
class Canvas final : public Widget {
public:
    static constexpr Vec2 kPhoneSize{540, 960};

    // Higher is painted later; equals in the order they were made.
    int sortingOrder = 0;
    // The canvas is scaled to be at least this large both ways, whatever the shape of the screen.
    Vec2 referenceSize = kPhoneSize;

    // Pixels to a unit.
    float ScaleFactor() const;

    // Those that are showing, lowest first.
    static std::vector<Ref<Canvas>> Showing();
    static void PaintOverlay(DrawList& list);

    void OnValidate() override { FitScreen(); }
    void OnEnable() override;
    void Update() override { FitScreen(); }
    void OnDisable() override;

private:
    Ref<Canvas> Outer() const;
    void FitScreen();

    Vec2 fittedScreen_{0};
};

// Fades, locks or lets the pointer through everything at and below its node.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// What lies below its node shows, and is hit, only inside its rectangle. For upright rectangles on the screen.
class ClipMask final : public Widget {};

}  // namespace mall

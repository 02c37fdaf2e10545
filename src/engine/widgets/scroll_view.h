#pragma once

#include "engine/event.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/rect_transform.h"

namespace mall {

// Lets a child be dragged and flung behind its own rectangle, springing back from beyond the ends, or moved by the
// mouse wheel, which stops at the ends. Add a ClipMask to hide the rest. While it is disabled the content stays
// wherever it is put.
class ScrollView final : public Widget, public DragHandler, public WheelHandler {
public:
    Ref<RectTransform> content;
    bool horizontal = false;
    bool vertical = true;
    Vec2 velocity{0};  // in units a second
    // With the normalized position, in each frame that the content has moved.
    Event<Vec2> onValueChanged;

    // (0, 0) shows the content's bottom left corner and (1, 1) its top right.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    void OnValidate() override { Require(content, "a scroll view needs content"); }
    void LateUpdate() override;
    void OnDisable() override;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override { dragging_ = false; }
    // A list that only scrolls sideways takes a turn away from the player to the left.
    void OnWheel(const PointerEvent& event, float notches) override;

private:
    // The local positions that the content may rest at.
    Rect Travel() const;
    Vec2 Axes() const { return {horizontal, vertical}; }
    Vec2 Resting(Vec2 offset) const;
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);
    void Coast(float seconds);

    bool dragging_ = false;
    Vec2 offsetAtGrab_{0};
    Vec2 lastOffset_{0};
};

}  // namespace mall

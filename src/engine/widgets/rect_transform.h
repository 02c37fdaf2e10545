// The rectangle of a widget, tied by anchors to that of its parent. X runs right and Y up.
//
// The node's local position is the pivot, so moving or tweening the node moves the rectangle. Sizes are never stale:
// a change reaches everything below within the call. Re-parenting alone resizes nothing: Place it again.
#pragma once

#include <optional>

#include "engine/scene/node.h"

namespace mall {

struct Rect {
    Vec2 min{0};
    Vec2 max{0};

    Vec2 Size() const { return max - min; }
    Vec2 Center() const { return (min + max) / 2.0f; }
    // (0, 0) is the bottom left corner and (1, 1) the top right.
    Vec2 At(Vec2 share) const { return min + Size() * share; }
    bool Contains(Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    bool operator==(const Rect&) const = default;
};

namespace anchor {
inline constexpr Vec2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1};
inline constexpr Vec2 kLeft{0, 0.5f}, kCenter{0.5f, 0.5f}, kRight{1, 0.5f};
inline constexpr Vec2 kBottomLeft{0, 0}, kBottom{0.5f, 0}, kBottomRight{1, 0};
}  // namespace anchor

struct Insets {
    float left = 0, bottom = 0, right = 0, top = 0;

    static constexpr Insets All(float inset) { return {inset, inset, inset, inset}; }
};

struct Placement {
    Vec2 anchorMin = anchor::kCenter;
    Vec2 anchorMax = anchor::kCenter;
    Vec2 pivot = anchor::kCenter;
    Vec2 position{0};   // of the pivot, from the anchors
    Vec2 sizeDelta{0};  // on top of the space between the anchors

    // A fixed size, with its own corner or edge `offset` away from the same one of the parent.
    static Placement At(Vec2 anchor, Vec2 offset, Vec2 size) { return {anchor, anchor, anchor, offset, size}; }
    static Placement Centered(Vec2 size, Vec2 offset = {}) { return At(anchor::kCenter, offset, size); }
    // A fixed size, with its centre `offset` away from a point of the parent.
    static Placement Around(Vec2 anchor, Vec2 offset, Vec2 size) {
        return {anchor, anchor, anchor::kCenter, offset, size};
    }
    static Placement Fill(Insets insets = {});
};

class RectTransform final : public Component {
public:
    // Leaves it where its anchors put it, though its parent has a layout group.
    bool ignoreLayout = false;

    // The node's rectangle, added if it has none.
    static RectTransform& Of(Node& node);

    RectTransform& Place(const Placement& placement);

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { SetSizeDelta(sizeDelta_ + (size - size_)); }
    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    // Keeps the anchored position and the size delta.
    void SetAnchors(Vec2 min, Vec2 max);

    // In the node's own space.
    Rect LocalRect() const { return {-pivot_ * size_, (1.0f - pivot_) * size_}; }
    Vec3 WorldCenter() const { return node().TransformPoint({LocalRect().Center(), 0}); }

    // On a screen canvas a pixel is a world unit, so this undoes only the rectangle's own pose.
    Vec2 ScreenToLocal(Vec2 pixel) const { return node().InverseTransformPoint({pixel, 0}); }
    // Where the ray meets the rectangle's plane; nothing if it misses, or the rectangle is scaled to nothing.
    std::optional<Vec2> RayToLocal(const Ray& ray) const;
    bool IsHitBy(const Ray& ray) const;

private:
    Rect ParentRect() const;
    Vec2 AnchorPoint(const Rect& parent) const;
    void Resize(const Rect& parent, Rect before);

    Vec2 anchorMin_ = anchor::kCenter;
    Vec2 anchorMax_ = anchor::kCenter;
    Vec2 pivot_ = anchor::kCenter;
    Vec2 sizeDelta_{0};
    Vec2 size_{0};
};

// A component that lives in a rectangle.
class Widget : public Component {
public:
    RectTransform& rect() const;

private:
    mutable Ref<RectTransform> rect_;
};

}  // namespace mall

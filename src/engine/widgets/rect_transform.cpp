/*
 * Lays out rectangles relative to their parents' and finds where rays cross them. The size is
 * stored, while the position lives in the node and the anchored position is derived from it. Place
 * and the setters for anchors and size end in Resize, which passes a change down to the children.
 */
#include "engine/widgets/rect_transform.h"

namespace mall {
namespace {

constexpr float kFlattest = 1e-20f;

}  // namespace

Placement Placement::Fill(Insets insets) {
    const Vec2 low{insets.left, insets.bottom}, high{insets.right, insets.top};
    // With insets of 10 left and 30 right, the width shrinks by 40 and the centre moves 10 to the
    // left.
    return {anchor::kBottomLeft, anchor::kTopRight, anchor::kCenter, (low - high) / 2.0f, -(low + high)};
}

RectTransform& RectTransform::Of(Node& node) {
    const Ref<RectTransform> existing = node.Get<RectTransform>();
    return existing ? *existing : node.Add<RectTransform>();
}

RectTransform& RectTransform::Place(const Placement& placement) {
    const Rect before = LocalRect();
    anchorMin_ = placement.anchorMin;
    anchorMax_ = placement.anchorMax;
    pivot_ = placement.pivot;
    sizeDelta_ = placement.sizeDelta;
    // After the anchors and pivot, which the anchor point depends on.
    SetAnchoredPosition(placement.position);
    Resize(ParentRect(), before);
    return *this;
}

Vec2 RectTransform::AnchoredPosition() const { return Vec2(node().LocalPosition()) - AnchorPoint(ParentRect()); }

void RectTransform::SetAnchoredPosition(Vec2 position) {
    node().SetLocalPosition({AnchorPoint(ParentRect()) + position, node().LocalPosition().z});
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
    sizeDelta_ = sizeDelta;
    // The stored size is still the old one here, so this passes the rectangle from before the
    // change.
    Resize(ParentRect(), LocalRect());
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) { Place({min, max, pivot_, AnchoredPosition(), sizeDelta_}); }

std::optional<Vec2> RectTransform::RayToLocal(const Ray& ray) const {
    const Mat4& pose = node().WorldMatrix();
    const Vec3 right = pose[0], up = pose[1], normal = glm::cross(right, up);
    const float approach = glm::dot(ray.direction, normal);
    // The ray runs along the plane, or the axes have collapsed, so there is no single crossing.
    if (std::abs(approach) < kFlattest) return {};

    const Vec3 point = ray.At(glm::dot(Vec3(pose[3]) - ray.origin, normal) / approach) - Vec3(pose[3]);
    // Solves point = x * right + y * up, which holds for scaled and slanted axes too.
    return Vec2(glm::dot(glm::cross(point, up), normal), glm::dot(glm::cross(right, point), normal)) /
           glm::dot(normal, normal);
}

bool RectTransform::IsHitBy(const Ray& ray) const {
    const std::optional<Vec2> point = RayToLocal(ray);
    return point && LocalRect().Contains(*point);
}

Rect RectTransform::ParentRect() const {
    const Ref<Node> parent = node().Parent();
    const Ref<RectTransform> rect = parent ? parent->Get<RectTransform>() : nullptr;
    return rect ? rect->LocalRect() : Rect{};
}

Vec2 RectTransform::AnchorPoint(const Rect& parent) const {
    return parent.At(glm::mix(anchorMin_, anchorMax_, pivot_));
}

// Takes the size that the parent now gives it, and carries the children along with their anchors.
void RectTransform::Resize(const Rect& parent, Rect before) {
    // In a parent 200 wide, anchors 0 and 1 with a delta of -40 give 160; equal anchors give the
    // delta alone.
    size_ = parent.Size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Rect after = LocalRect();
    if (after == before) return;

    for (int i = 0; i < node().ChildCount(); ++i) {
        Node& child = node().Child(i);
        const Ref<RectTransform> rect = child.Get<RectTransform>();
        if (!rect) continue;
        // Measured against the old rectangle and put back against the new one, so the child's
        // anchored position doesn't change.
        const Vec2 anchored = Vec2(child.LocalPosition()) - rect->AnchorPoint(before);
        child.SetLocalPosition({rect->AnchorPoint(after) + anchored, child.LocalPosition().z});
        rect->Resize(after, rect->LocalRect());
    }
}

RectTransform& Widget::rect() const {
    if (!rect_) rect_ = RectTransform::Of(node());
    return *rect_;
}

}  // namespace mall

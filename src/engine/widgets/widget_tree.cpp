/*
 * Walks the nodes below a root depth first, folding the groups and masks of each into the state
 * that its children get. Painting and hit testing are visitors on this walk, so a node visited
 * later is painted over earlier ones and also wins the hit. Each branch works on its own copy of
 * the state, so siblings do not affect one another.
 */
#include "engine/widgets/widget_tree.h"

#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/world_canvas.h"

namespace mall {
namespace {

template <class T>
T* EnabledOn(const Node& node) {
    T* component = node.Get<T>().Get();
    return component && component->IsEnabled() ? component : nullptr;
}

Inherited Through(const Node& node, Inherited state) {
    if (const auto* group = EnabledOn<CanvasGroup>(node)) {
        // Nested groups multiply, 0.5 within 0.5 giving 0.25, and the clamp stops an alpha of 2
        // from undoing the fade above.
        state.alpha *= Clamp01(group->alpha);
        state.blocksRaycasts &= group->blocksRaycasts;
    }
    if (const auto* mask = EnabledOn<ClipMask>(node)) {
        const Rect local = mask->rect().LocalRect();
        Rect clip{node.TransformPoint({local.min, 0}), node.TransformPoint({local.max, 0})};
        if (state.clip) clip = {glm::max(clip.min, state.clip->min), glm::min(clip.max, state.clip->max)};
        // Masks that do not overlap would give an inverted rectangle: 0 to 10 and 20 to 30 meet as
        // 20 to 10. Raising max to min leaves an empty strip at 20.
        state.clip = {clip.min, glm::max(clip.min, clip.max)};
    }
    return state;
}

// Spares a long list the painting of its hidden rows. The reach is generous, since a graphic may overflow its
// rectangle.
bool IsFarOutside(const Graphic& graphic, const Rect& clip) {
    const RectTransform& rect = graphic.rect();
    const Vec2 centre = rect.WorldCenter();
    // The reach is the whole diagonal, twice what the corners need from the centre: 50 for a 30 by
    // 40 rectangle.
    const float reach = glm::length(rect.Size() * Vec2(graphic.node().WorldScale()));
    return glm::distance(centre, glm::clamp(centre, clip.min, clip.max)) > reach;
}

void Walk(Node& node, const Inherited& above, const std::function<void(Node&, const Inherited&)>& visit) {
    const Inherited state = Through(node, above);
    visit(node, state);
    for (int i = 0; i < node.ChildCount(); ++i) {
        Node& child = node.Child(i);
        // Only children are tested for a canvas, since the root normally carries one itself.
        if (child.IsActiveSelf() && !child.Get<Canvas>() && !child.Get<WorldCanvas>()) Walk(child, state, visit);
    }
}

}  // namespace

void WalkWidgets(Node& root, const std::function<void(Node&, const Inherited&)>& visit) { Walk(root, {}, visit); }

void PaintWidgets(Node& root, DrawList& list, const Mat4& toList, float pixelsPerUnit) {
    WalkWidgets(root, [&](Node& node, const Inherited& state) {
        const auto* graphic = EnabledOn<Graphic>(node);
        if (!graphic || state.alpha * graphic->color.a <= 0) return;
        if (state.clip && IsFarOutside(*graphic, *state.clip)) return;
        list.clip = state.clip ? std::optional(ClipRect{state.clip->min, state.clip->max}) : std::nullopt;
        const Mat4 pose = toList * node.WorldMatrix();
        graphic->Paint({list, pose, state.alpha, glm::length(Vec2(pose[1])) * pixelsPerUnit});
    });
    // The clip belongs to the list, so it must not linger for whatever is drawn into it next.
    list.clip.reset();
}

Ref<Node> HitWidget(Node& root, Vec2 pixel, const Ray& ray) {
    Ref<Node> hit;
    WalkWidgets(root, [&](Node& node, const Inherited& state) {
        const auto* graphic = EnabledOn<Graphic>(node);
        const bool catches = graphic && graphic->raycastTarget && state.blocksRaycasts && state.Shows(pixel);
        // Later hits overwrite earlier ones, which leaves the topmost.
        if (catches && graphic->rect().IsHitBy(ray)) hit = node;
    });
    return hit;
}

}  // namespace mall

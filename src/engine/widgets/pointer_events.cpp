/*
 * Turns touches and wheel turns into calls on the handlers of the node that was hit or its nearest
 * listening ancestor. A press seeks its hit in the front canvases, then the world's, then
 * colliders, then the canvases behind the world; the wheel tries only the first two. Each finger
 * has a Gesture that remembers who was pressed and who may be dragged, so later notices go to
 * those nodes and not to whatever lies under the finger by then.
 */
#include "engine/widgets/pointer_events.h"

#include <map>

#include "engine/app.h"
#include "engine/graphics/camera.h"
#include "engine/per_run.h"
#include "engine/physics/physics.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/widget_tree.h"
#include "engine/widgets/world_canvas.h"

namespace mall {
namespace {

// How far a finger strays, as a share of the screen's height, before a press on one widget is a drag of another.
constexpr float kDragThreshold = 0.01f;

template <class Handler>
bool IsListening(Ref<Handler> handler) {
    // The interfaces are not components themselves, so a handler is cast to one to learn whether
    // it is enabled.
    const Ref<Component> component = handler.template As<Component>();
    return component && component->IsActiveAndEnabled();
}

template <class Handler>
bool HasListener(const Node& node) {
    return std::ranges::any_of(node.GetAll<Handler>(), IsListening<Handler>);
}

template <class Handler>
Ref<Node> NearestListener(Ref<Node> node) {
    while (node && !HasListener<Handler>(*node)) node = node->Parent();
    return node;
}

// Among the canvases that take the pointer before the world does, or those that take what it leaves.
Ref<Node> HitOnScreen(Vec2 pixel, bool behindWorld) {
    const std::vector<Ref<Canvas>> canvases = Canvas::Showing();
    // Walked from the back of the list, so the last canvas gets the first chance at the hit.
    for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
        if (((*canvas)->sortingOrder < 0) != behindWorld) continue;
        if (const Ref<Node> hit = HitWidget((*canvas)->node(), pixel, {{pixel, 0}, kForward})) return hit;
    }
    return {};
}

// The nearest collider whose node listens to the pointer.
Ref<Node> HitCollider(Vec2 pixel) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return {};
    for (const RaycastHit& hit :
         Physics::RaycastAll(camera->ScreenPointToRay(pixel), camera->farClipPlane, {camera->cullingMask})) {
        Node& node = hit.collider->node();
        // A collider that doesn't listen is passed over rather than blocking those behind it.
        if (HasListener<PressHandler>(node) || HasListener<DragHandler>(node)) return node;
    }
    return {};
}

Ref<Node> TouchedAt(Vec2 pixel) {
    if (const Ref<Node> widget = PointerEvents::HitAt(pixel)) return widget;
    if (const Ref<Node> collider = HitCollider(pixel)) return collider;
    return HitOnScreen(pixel, true);
}

// One finger, from its press to its release.
class Gesture {
public:
    void Follow(const Touch& touch) {
        // The press position is carried over from the event before, as later touches don't bring
        // it.
        event_ = {touch.finger, touch.position, touch.delta, event_.pressPosition};
        if (touch.phase == TouchPhase::Began)
            Begin();
        else if (touch.delta != Vec2(0))
            Move();
        // After Move, so a last movement reaches the drag before it ends.
        if (touch.phase == TouchPhase::Ended) End();
    }

private:
    void Begin() {
        event_.pressPosition = event_.position;
        const Ref<Node> hit = TouchedAt(event_.position);
        // Sought separately from one hit: a press on a button in a scrolling list can go to the
        // button and the drag to the list.
        pressed_ = NearestListener<PressHandler>(hit);
        dragged_ = NearestListener<DragHandler>(hit);
        if (const Ref<TextInput> field = TextInput::Focused(); field && pressed_ != field->node()) field->EndEdit();
        Send(pressed_, &PressHandler::OnPointerDown);
    }

    void Move() {
        // A node that takes both starts dragging at the first movement; otherwise the finger must
        // stray, on a screen 1080 high by more than 10.8 pixels.
        if (!dragging_ && dragged_ && (dragged_ == pressed_ || HasStrayed())) BeginDrag();
        if (dragging_) Send(dragged_, &DragHandler::OnDrag);

        const bool wasOver = std::exchange(isOver_, IsOverPressed());
        if (wasOver && !isOver_) Send(pressed_, &PressHandler::OnPointerExit);
    }

    void BeginDrag() {
        dragging_ = true;
        // Cleared as it is told, so it gets neither an exit nor a click later.
        if (pressed_ != dragged_) Send(std::exchange(pressed_, nullptr), &PressHandler::OnPointerUp);
        Send(dragged_, &DragHandler::OnBeginDrag);
    }

    void End() {
        // Asked before OnPointerUp, whose handler may move or hide what lies under the finger.
        const bool clicks = IsOverPressed();
        Send(pressed_, &PressHandler::OnPointerUp);
        if (clicks) Send(pressed_, &PressHandler::OnPointerClick);
        if (dragging_) Send(dragged_, &DragHandler::OnEndDrag);
    }

    bool HasStrayed() const {
        return glm::distance(event_.position, event_.pressPosition) >
               kDragThreshold * static_cast<float>(App::Settings().screenHeight);
    }
    bool IsOverPressed() const { return pressed_ && PointerEvents::PressTargetAt(event_.position) == pressed_; }

    template <class Handler>
    void Send(Ref<Node> node, void (Handler::*notice)(const PointerEvent&)) const {
        if (!node) return;
        for (const Ref<Handler> handler : node->GetAll<Handler>()) {
            // Checked for each handler in turn, as an earlier one may have disabled it.
            if (IsListening(handler)) Guarded([&] { ((*handler).*notice)(event_); });
        }
    }

    PointerEvent event_;
    Ref<Node> pressed_;
    Ref<Node> dragged_;
    bool dragging_ = false;
    bool isOver_ = true;
};

PerRun<std::map<int, Gesture>> gestures;

bool IsOnPanel(const Ref<Node>& hit) { return hit && hit->GetInParent<Canvas>(); }

}  // namespace

Ref<Node> PointerEvents::HitAt(Vec2 pixel) {
    const Ref<Node> hit = HitOnScreen(pixel, false);
    return hit ? hit : WorldCanvas::HitAt(pixel);
}

Ref<Node> PointerEvents::PressTargetAt(Vec2 pixel) { return NearestListener<PressHandler>(TouchedAt(pixel)); }

bool PointerEvents::IsOverPanel(Vec2 pixel) { return IsOnPanel(HitAt(pixel)); }

bool PointerEvents::DeliverWheel(Vec2 pixel, float notches) {
    const Ref<Node> hit = HitAt(pixel);
    const Ref<Node> listener = NearestListener<WheelHandler>(hit);
    // A panel swallows the wheel even where nothing listens.
    if (!listener) return IsOnPanel(hit);
    const PointerEvent event{.position = pixel, .pressPosition = pixel};
    for (const Ref<WheelHandler> handler : listener->GetAll<WheelHandler>()) {
        if (IsListening(handler)) Guarded([&] { handler->OnWheel(event, notches); });
    }
    return true;
}

void PointerEvents::Deliver(std::span<const Touch> touches) {
    for (const Touch& touch : touches) {
        (*gestures)[touch.finger].Follow(touch);
        // The finger's next press then starts with fresh flags.
        if (touch.phase == TouchPhase::Ended) gestures->erase(touch.finger);
    }
}

}  // namespace mall

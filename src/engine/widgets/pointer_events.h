// How widgets hear of the pointer. A component implements any of the interfaces; a press goes to the nearest node, at
// or above the graphic that was hit, with an enabled one. Where no graphic is hit, a collider on the
// listener's own node serves as one.
#pragma once

#include <span>

#include "engine/scene/node.h"
#include "engine/widgets/input.h"

namespace mall {

struct PointerEvent {
    int finger = 0;
    Vec2 position{0};  // in pixels
    Vec2 delta{0};
    Vec2 pressPosition{0};
};

class PressHandler {
public:
    virtual void OnPointerDown(const PointerEvent& event) {}
    // Also when the press turns into a drag of something else.
    virtual void OnPointerUp(const PointerEvent& event) {}
    // The finger slid off while held.
    virtual void OnPointerExit(const PointerEvent& event) {}
    // After OnPointerUp, if the finger was lifted where it was pressed.
    virtual void OnPointerClick(const PointerEvent& event) {}

protected:
    ~PressHandler() = default;
};

class DragHandler {
public:
    virtual void OnBeginDrag(const PointerEvent& event) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) {}

protected:
    ~DragHandler() = default;
};

class WheelHandler {
public:
    // Above 0 turned away from the player, as to see what lies above.
    virtual void OnWheel(const PointerEvent& event, float notches) = 0;

protected:
    ~WheelHandler() = default;
};

class PointerEvents {
public:
    // The node of the topmost graphic that catches the pointer there, on the screen or in the world.
    static Ref<Node> HitAt(Vec2 pixel);
    // The node that a press there would go to.
    static Ref<Node> PressTargetAt(Vec2 pixel);
    static bool IsOverUI(Vec2 pixel) { return static_cast<bool>(HitAt(pixel)); }
    // Whether what is hit there belongs to a panel on the screen, rather than to a sign in the world.
    static bool IsOverPanel(Vec2 pixel);

private:
    friend class Input;
    static void Deliver(std::span<const Touch> touches);
    // To the nearest wheel listener at or above the widget there. False if there is none and no panel is there
    // either, so that the wheel is the world's.
    static bool DeliverWheel(Vec2 pixel, float notches);
};

}  // namespace mall

/*
 * Collects fed input in a queue and turns it once a frame into the state that the game reads. The
 * feeding calls only append. BeginFrame clears what lasts a single frame, takes items in the order
 * they came until one has to wait, offers wheel turns to the widgets, and delivers the pointer
 * events last, when the touches are settled.
 */
#include "engine/widgets/input.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <set>
#include <variant>
#include <vector>

#include "engine/per_run.h"
#include "engine/widgets/controls.h"
#include "engine/widgets/pointer_events.h"

namespace mall {
namespace {

struct KeyChange {
    Key key;
    bool down;
};
struct WheelPinch {
    float factor;
};
struct WheelTurn {
    Vec2 position;
    float notches;
};
using Fed = std::variant<Touch, KeyChange, WheelPinch, WheelTurn, std::string>;

constexpr float kPinchPerWheelNotch = 1.1f;
// A wheel spun hard gives a few notches a frame; a mouse that reports more is broken. This many already carry the
// map from one end of its zoom to the other, and keep every power of the pinch finite.
constexpr float kMostWheelNotchesAFrame = 25;

struct Devices {
    void BeginFrame() {
        // Ended fingers have had their frame. The others become stationary with no delta, which
        // also lets them take a new change below.
        std::erase_if(touches, [](const Touch& touch) { return touch.phase == TouchPhase::Ended; });
        for (Touch& touch : touches) touch = {touch.finger, TouchPhase::Stationary, touch.position};
        keysDown.clear();
        wheelPinch = 1;
        wheelTurns.clear();

        // The first item that must wait holds back everything behind it, so the order stays as
        // fed. A press, release and press of one finger, fed together, spread over three frames.
        while (!queue.empty() && std::visit([this](const auto& fed) { return Take(fed); }, queue.front())) {
            queue.pop_front();
        }
        // With no finger down the pointer stays where it last was.
        if (!touches.empty()) pointer = touches.front().position;
    }

    // Each answers false if it must wait for the next frame.

    bool Take(const Touch& fed) {
        const auto touch = std::ranges::find(touches, fed.finger, &Touch::finger);
        if (touch == touches.end()) {
            // A move or release of a finger that is not down is dropped.
            if (fed.phase == TouchPhase::Began) touches.push_back(fed);
            return true;
        }
        // A finger that began or ended in this frame takes nothing more until the next, so a quick
        // tap still shows one frame as Began and another as Ended.
        if (touch->phase == TouchPhase::Began || touch->phase == TouchPhase::Ended) return false;

        // A release carries no position, so the last one stays. Moves in one frame add up: from x
        // 10 to 14 and then 20 leaves x at 20 with a delta of 10.
        if (fed.phase == TouchPhase::Ended) {
            touch->phase = TouchPhase::Ended;
        } else if (fed.position != touch->position) {
            *touch = {fed.finger, TouchPhase::Moved, fed.position, touch->delta + fed.position - touch->position};
        }
        return true;
    }

    bool Take(KeyChange change) {
        // Handled before the focus is looked at, so a key let go while a field has the keys does
        // not stay held.
        if (!change.down) {
            keysHeld.erase(change.key);
        } else if (const Ref<TextInput> field = TextInput::Focused()) {
            field->PressKey(change.key);
        } else if (keysReachGame && keysHeld.insert(change.key).second) {
            // Only for a key that was not yet held: repeated presses without a release count once.
            keysDown.insert(change.key);
        }
        return true;
    }

    bool Take(WheelPinch pinch) {
        wheelPinch *= pinch.factor;
        return true;
    }

    bool Take(const WheelTurn& turn) {
        wheelTurns.push_back(turn);
        return true;
    }

    bool Take(const std::string& typed) {
        // Text typed while no field has the focus is dropped.
        if (const Ref<TextInput> field = TextInput::Focused()) field->Type(typed);
        return true;
    }

    bool PointerIs(TouchPhase phase) const { return !touches.empty() && touches.front().phase == phase; }

    std::deque<Fed> queue;
    std::vector<Touch> touches;
    Vec2 pointer{0};
    float wheelPinch = 1;
    std::vector<WheelTurn> wheelTurns;
    std::set<Key> keysDown;
    std::set<Key> keysHeld;
    bool keysReachGame = false;
};

PerRun<Devices> devices;

void Feed(Fed fed) { devices->queue.push_back(std::move(fed)); }

}  // namespace

void Input::Press(Vec2 position, int finger) { Feed(Touch{finger, TouchPhase::Began, position}); }
void Input::Move(Vec2 position, int finger) { Feed(Touch{finger, TouchPhase::Moved, position}); }
void Input::Release(int finger) { Feed(Touch{finger, TouchPhase::Ended}); }
void Input::Pinch(float factor) {
    // The factors of a frame are multiplied together, so a single zero or NaN would spoil the
    // whole product.
    if (std::isfinite(factor) && factor > 0) Feed(WheelPinch{factor});
}
void Input::Wheel(Vec2 position, float notches) {
    if (std::isfinite(notches)) {
        Feed(WheelTurn{position, std::clamp(notches, -kMostWheelNotchesAFrame, kMostWheelNotchesAFrame)});
    }
}
void Input::PressKey(Key key) { Feed(KeyChange{key, true}); }
void Input::ReleaseKey(Key key) { Feed(KeyChange{key, false}); }
void Input::Type(std::string text) { Feed(std::move(text)); }

std::span<const Touch> Input::Touches() { return devices->touches; }
bool Input::PointerWentDown() { return devices->PointerIs(TouchPhase::Began); }
// True from the frame of the press, and false already in the frame of the release.
bool Input::PointerIsHeld() { return !Touches().empty() && !PointerWentUp(); }
bool Input::PointerWentUp() { return devices->PointerIs(TouchPhase::Ended); }
Vec2 Input::PointerPosition() { return devices->pointer; }
bool Input::PointerIsOverUI() { return PointerEvents::IsOverUI(PointerPosition()); }

float Input::PinchFactor() {
    const std::span<const Touch> touches = Touches();
    if (touches.size() < 2) return devices->wheelPinch;
    const Vec2 gap = touches[1].position - touches[0].position;
    // Undoes this frame's moves to find the earlier gap. If it was 100 pixels and is now 150, the
    // factor is 1.5.
    const float before = glm::length(gap - (touches[1].delta - touches[0].delta));
    // Fingers less than a pixel apart, before or now, count as no pinch, which avoids dividing by
    // almost nothing.
    return std::min(before, glm::length(gap)) < 1 ? 1 : glm::length(gap) / before;
}

bool Input::KeyWentDown(Key key) { return devices->keysDown.contains(key); }
void Input::LetKeysReachGame(bool allowed) { devices->keysReachGame = allowed; }

void Input::BeginFrame() {
    devices->BeginFrame();
    // Turns one way and the other in the same frame cancel before the power is taken.
    float worldNotches = 0;
    for (const WheelTurn& turn : devices->wheelTurns) {
        // Only turns that no widget took go on to the world.
        if (!PointerEvents::DeliverWheel(turn.position, turn.notches)) worldNotches += turn.notches;
    }
    if (worldNotches != 0) {
        // Each turn was limited when it was fed, but several together can still pass the limit.
        worldNotches = std::clamp(worldNotches, -kMostWheelNotchesAFrame, kMostWheelNotchesAFrame);
        // Comes on top of pinches fed directly: two notches multiply by 1.1 twice, 1.21.
        devices->wheelPinch *= std::pow(kPinchPerWheelNotch, worldNotches);
    }
    PointerEvents::Deliver(Touches());
}

}  // namespace mall

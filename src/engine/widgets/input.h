// Fingers and keys. The desktop, tests and the playtest tool all feed the same queue, and the game reads the result a
// frame at a time. Positions are in pixels from the bottom left corner of the screen.
#pragma once

#include <span>
#include <string>

#include "engine/math.h"

namespace mall {

// A letter or digit is its lower-case character: Key{'m'}.
enum class Key : int {
    Backspace = '\b',
    Tab = '\t',
    Enter = '\r',
    Escape = 27,
    Space = ' ',
    Left = 0x100,
    Right,
    Up,
    Down,
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    Vec2 delta{0};  // since the last frame
};

class Input {
public:
    // ---- Feeding. It shows from the next frame on, and no press is lost: one too short for a frame takes two.

    static void Press(Vec2 position, int finger = 0);
    static void Move(Vec2 position, int finger = 0);
    static void Release(int finger = 0);
    // Above 1 spreads the fingers. One that is not a positive number is ignored.
    static void Pinch(float factor);
    // Notches of the mouse wheel at a point, above 0 turned away from the player. A scrolling list under the point
    // scrolls; over any other part of a panel nothing happens; elsewhere it pinches, spreading for a turn away. What
    // is not a number is ignored, and a turn of more notches than a frame may take counts as that many.
    static void Wheel(Vec2 position, float notches);
    static void PressKey(Key key);
    static void ReleaseKey(Key key);
    // UTF-8 for the focused text input.
    static void Type(std::string text);

    // ---- Reading

    // Oldest first. A lifted finger stays for one frame, as Ended.
    static std::span<const Touch> Touches();
    // The pointer is the oldest finger.
    static bool PointerWentDown();
    static bool PointerIsHeld();
    static bool PointerWentUp();
    static Vec2 PointerPosition();
    // Whether a widget would catch a press at the pointer.
    static bool PointerIsOverUI();
    // By how much two fingers, or the wheel, spread in this frame; 1 for not at all.
    static float PinchFactor();

    // False while a text input has the keys, and until keys are let through to the game.
    static bool KeyWentDown(Key key);
    static void LetKeysReachGame(bool allowed);

    // Takes in what was fed and delivers the pointer events. The engine calls it.
    static void BeginFrame();
};

}  // namespace mall

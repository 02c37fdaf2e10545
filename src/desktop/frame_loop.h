// Plays the part of a phone: the mouse is a finger, the wheel scrolls a list or else pinches, and a minimised window
// a paused app.
#pragma once

namespace mall {

class Display;
class Engine;

// Runs frames until the window is closed, a signal asks for it, or the game does. The caller then quits the engine.
void RunFrameLoop(Engine& engine, Display& window);

}  // namespace mall

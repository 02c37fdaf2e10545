// What must hold after any rough handling. Each throws a runtime_error that says what is stuck, and what is on screen.
#pragma once

namespace mall {

class Playtest;

// The automatic player gets past whatever is open, to a mall with its clock, camera and header as they should be.
void InsistOnWayOut(Playtest& game);
// It then earns from a customer, and buys something or takes the exit unless the game is at its end.
void InsistOnProgress(Playtest& game, double seconds);

}  // namespace mall

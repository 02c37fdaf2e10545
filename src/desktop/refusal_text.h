// A message laid out for a box that must fit on the screen: the system's box grows with its longest line and its
// number of lines, and never wraps or scrolls, so a long one would run off the screen and take its button with it.
#pragma once

#include <string>
#include <string_view>

namespace mall {

struct TextRoom {
    int columns = 0;  // characters on a line
    int rows = 0;     // lines
};

// Each line broken at spaces to at most `room.columns` characters, and a word longer than that cut. Past `room.rows`
// lines, the last one left says how many more there were; standard error has them all.
std::string FitRefusal(std::string_view message, TextRoom room);

// The room on the first screen for the system's box, with the margin it draws and its button; none without a screen.
TextRoom RefusalRoomOnScreen();

}  // namespace mall

// Plays a script of one command to a line. Empty lines, and those that begin with '#', are passed over.
#pragma once

#include <iosfwd>
#include <string>

namespace mall {

class Playtest;

// Stops at the first line that fails, says why on `complaints`, and answers false.
bool RunScript(Playtest& game, std::istream& script, std::ostream& output, std::ostream& complaints);

// A line for each command.
std::string DescribeCommands();

}  // namespace mall

// The playtest's options, which its command line and the tests of it share.
#pragma once

#include <CLI/CLI.hpp>

#include "playtest/playtest.h"

namespace mall {

// Fills the options as the command line is parsed. A folder, size or time that cannot be used fails the parse.
void DeclareOptions(CLI::App& commandLine, PlaytestOptions& options);

}  // namespace mall

// Plays one game in many lives. Each is a process of its own that is ended by SIGKILL, as a phone ends an app, and
// the next takes up its save.
#pragma once

#include <iosfwd>

namespace mall {

struct PlaytestOptions;

// After each kill a copy of the save is launched: it must open undamaged, hold every purchase that any life saw
// finished, and let the automatic player get on. Throws at the first that does not, and leaves that save in place.
// Writes a line for each kill. No engine may be running.
void PlayThroughKills(PlaytestOptions options, int kills, std::ostream& output);

// Kills a new game at so many moments spread over its first lessons, each in a folder of its own under the data
// folder, and relaunches each save: the automatic player must then hire the first helper. Throws at the first that
// does not, and leaves that save in place. Writes a line for each moment. No engine may be running.
void SweepKillsThroughLessons(PlaytestOptions options, int moments, std::ostream& output);

}  // namespace mall

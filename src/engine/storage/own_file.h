// The game's own files in its data folder: opened only as what they should be, regular files in that folder.
//
// A file with another name as well (a hard link, perhaps to a file outside the folder, or a backup's) is copied into a
// file of its own that takes its name, and the other name keeps the file as it was. Whatever else is found at one of
// their names, a symbolic link (even to nothing), a folder or a pipe, or a hard link that cannot be copied, is set
// aside under a name of its own beside it, with a warning, and the file is made anew. Nothing outside the folder is
// then emptied, renamed or deleted by way of a link, nor written by the game, and no pipe holds up a launch; only what
// another program opens at the game's names is beyond it (SQLite may begin the save's index in a link laid at its name
// in the instant before SQLite opens it: save_file.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

namespace mall {

// Whether there is something at the path that is not a regular file of one name: a link, even to nothing, counts.
bool IsInTheWay(const std::filesystem::path& path);

// Renames whatever is at the path, never following a link, to "<name>.set-aside-<n>" beside it, with a warning that
// says what it was. The path it was kept as; empty, with a warning, when it cannot be moved.
std::filesystem::path SetAside(const std::filesystem::path& path,
                               std::string_view what = "a link, a folder or the like");

// open(2), without following a link or waiting on a pipe: a descriptor of a regular file of one name, or -1 with errno
// set. A file of another name as well is copied first; what is in the way is set aside, so that a file opened to be
// made is made. O_TRUNC empties only a file of one name.
int OpenOwnFile(const std::filesystem::path& file, int flags, mode_t mode = 0644);

// The whole of the file; nothing when there is none, or it cannot be read.
std::optional<std::string> ReadOwnFile(const std::filesystem::path& file);

// Writes "<name>.new" beside the file, made anew for each write, makes it last, then moves it over, so that the file
// holds either all of the old text or all of the new, however the game or the machine stops. False when it cannot, and
// then the file is as it was.
bool ReplaceOwnFile(const std::filesystem::path& file, std::string_view contents);

// Gives a regular file that has another name as well a name of its own: a copy made beside it, as no easier to read,
// takes its place, with a warning. False when the file has one name, or cannot be copied.
bool TakeOwnCopy(const std::filesystem::path& file);

// Gives a regular file of one name that is another user's a copy of the game's own in its place, made as TakeOwnCopy
// makes one, with a warning. False when the file is the game's, or cannot be copied or replaced; it is then as it was.
bool TakeOverAnothersFile(const std::filesystem::path& file);

}  // namespace mall

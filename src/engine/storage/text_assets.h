// Text files shipped with the game, found by name.
//
// A name is a path below data/, with or without its extension: "tables/Abilities", "strings/locales.json". Names that
// start with "config/" are looked up in the application's config folder instead.
//
// A file that is there but cannot be read is not taken for a missing one: every reader throws UnreadableFile, whose
// message names the file and gives the system's reason, and each caller decides what follows, as it does for a file
// whose text it cannot use.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mall {

// "<path> cannot be read: <reason>", such as "Permission denied" or "Is a directory". A folder that cannot be listed,
// or one on the way that may not be searched, is named with a slash at the end.
struct UnreadableFile : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The whole of the file, as it is. Nothing when there is no such file; throws UnreadableFile for one that is there
// and cannot be read, or that is not a file.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path);

struct TextAssets {
    // Without a byte-order mark. Nothing when there is no such asset; throws UnreadableFile as ReadTextFile does, and
    // for a folder on the way that cannot be searched.
    static std::optional<std::string> Load(std::string_view name);
    // Load("config/" + name).
    static std::optional<std::string> LoadConfig(std::string_view name);

    // The full names, with extensions, of every asset in `folder` and below it; sorted. Something that is no folder
    // counts, so that loading it tells what is wrong with it. None for a folder that is not there; throws
    // UnreadableFile for one that cannot be listed.
    static std::vector<std::string> List(std::string_view folder);

    // For the rest of the run, `name` reads as `text` whether or not a file exists; nothing makes it missing.
    static void Override(std::string_view name, std::optional<std::string> text);
};

}  // namespace mall

// Text files shipped with the game, found by name.
//
// A name is a path below data/, with or without its extension: "tables/Abilities", "strings/locales.json". Names that
// start with "config/" are looked up in the application's config folder instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mall {

struct TextAssets {
    // Without a byte-order mark. Nothing when there is no such asset.
    static std::optional<std::string> Load(std::string_view name);
    // Load("config/" + name).
    static std::optional<std::string> LoadConfig(std::string_view name);

    // The full names, with extensions, of every asset in `folder` and below it; sorted.
    static std::vector<std::string> List(std::string_view folder);

    // For the rest of the run, `name` reads as `text` whether or not a file exists; nothing makes it missing.
    static void Override(std::string_view name, std::optional<std::string> text);
};

}  // namespace mall

// The texts that players read, by language.
//
// data/strings/locales.json lists the languages in order. Every file data/strings/<code>/<table>/*.json is an object
// of key to text, and the files of one folder together make one table. The choice of language lasts for the run.
// A listed language without a file of its own, or whose folder cannot be read, is left out, and a byte or an escape in
// a file that is no character reads as U+FFFD; a file that is not JSON at all, or that cannot be read, is left out.
// Each is logged with the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"

namespace mall {

inline constexpr std::string_view kUiStringTable = "UIStringTable";

struct Locale {
    std::string code;  // "en"
    std::string name;  // "English"
};

struct StringTables {
    // Never empty. The first is selected at launch, and supplies the texts that another lacks. Throws UnreadableFile,
    // as every other call here does, while the folder of the language that would be first cannot be read.
    static const std::vector<Locale>& Locales();
    static int SelectedIndex();
    // False, with nothing changed, for an index outside Locales().
    static bool Select(int index);
    static Event<>& OnLocaleChanged();

    // Both throw std::out_of_range for a locale that does not exist.
    static std::optional<std::string> Find(std::string_view table, std::string_view key, int locale = SelectedIndex());
    // A missing entry gives a text that starts "No translation found".
    static std::string Get(std::string_view table, std::string_view key, int locale = SelectedIndex());
};

}  // namespace mall

#include "engine/text/string_tables.h"

#include <algorithm>
#include <map>
#include <utility>

#include <fmt/ranges.h>

#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/storage/text_assets.h"
#include "engine/text/json.h"

namespace mall {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

constexpr std::string_view kLocalesAsset = "strings/locales.json";

// Null, after a message, for a file that is missing or malformed. A spoilt character costs only itself.
Json LoadJson(std::string_view asset) {
    std::string error = "the file is missing";
    std::optional<std::string> text;
    try {
        text = TextAssets::Load(asset);
    } catch (const UnreadableFile& unreadable) {
        error = unreadable.what();
    }
    std::vector<int> mended;
    std::optional<Json> json = text ? Json::ParseMending(*text, mended, &error) : std::nullopt;
    if (!json) {
        Log::Error("[StringTables] Cannot read {}: {}", asset, error);
    } else if (!mended.empty()) {
        Log::Warning("[StringTables] {}, line {}: a byte or an escape that is no character shows as U+FFFD", asset,
                     fmt::to_string(fmt::join(mended, ", ")));
    }
    return std::move(json).value_or(Json());
}

std::string FolderOf(std::string_view code) { return fmt::format("strings/{}", code); }

// A language is a folder of its own, with at least one file of texts.
bool HasTexts(std::string_view code) {
    if (code.empty() || code == "." || code == ".." || code.find_first_of("/\\") != std::string_view::npos)
        return false;
    return std::ranges::any_of(TextAssets::List(FolderOf(code)),
                               [](const std::string& file) { return file.ends_with(".json"); });
}

// A language whose texts cannot be read is left out as one without texts, but the first that would be kept is the
// one that every other falls back to, without which the game has no texts at all: that one throws.
std::vector<Locale> LoadLocales() {
    const Json listed = LoadJson(kLocalesAsset);
    std::vector<Locale> locales;
    for (const Json& locale : listed.Items()) {
        std::string code = locale["code"].AsString();
        bool hasTexts = false;
        try {
            hasTexts = HasTexts(code);
        } catch (const UnreadableFile& unreadable) {
            if (locales.empty()) throw;
            Log::Warning("[StringTables] The language '{}' is left out: {}", code, unreadable.what());
            continue;
        }
        if (hasTexts) {
            locales.push_back({std::move(code), locale["name"].AsString()});
        } else {
            Log::Warning("[StringTables] {} lists the language '{}', which has no texts in {}; it is left out",
                         kLocalesAsset, code, FolderOf(code));
        }
    }
    if (locales.empty()) locales.push_back({"en", "English"});
    return locales;
}

// A folder that cannot be listed is told as a file that cannot be read is, and gives no texts.
Table LoadTable(std::string_view folder) {
    Table table;
    std::vector<std::string> files;
    try {
        files = TextAssets::List(folder);
    } catch (const UnreadableFile& unreadable) {
        Log::Error("[StringTables] Cannot read {}: {}", folder, unreadable.what());
    }
    for (const std::string& file : files) {
        if (!file.ends_with(".json")) continue;
        const Json entries = LoadJson(file);
        for (const auto& [key, text] : entries.Members()) {
            if (!table.emplace(key, text.AsString()).second) {
                Log::Warning("[StringTables] {} repeats the key '{}'", file, key);
            }
        }
    }
    return table;
}

struct Library {
    std::vector<Locale> locales = LoadLocales();
    int selected = 0;
    Event<> onLocaleChanged;
    std::map<std::string, Table> tablesByFolder;  // each is read when first asked for

    std::optional<std::string> Find(const Locale& locale, std::string_view tableName, std::string_view key) {
        const auto [position, isNew] =
            tablesByFolder.try_emplace(fmt::format("{}/{}", FolderOf(locale.code), tableName));
        auto& [folder, table] = *position;
        if (isNew) table = LoadTable(folder);
        const auto entry = table.find(key);
        return entry == table.end() ? std::nullopt : std::optional(entry->second);
    }
};

PerRun<Library> library;

}  // namespace

const std::vector<Locale>& StringTables::Locales() { return library->locales; }

int StringTables::SelectedIndex() { return library->selected; }

bool StringTables::Select(int index) {
    if (index < 0 || index >= std::ssize(Locales())) return false;
    if (std::exchange(library->selected, index) != index) OnLocaleChanged().Raise();
    return true;
}

Event<>& StringTables::OnLocaleChanged() { return library->onLocaleChanged; }

std::optional<std::string> StringTables::Find(std::string_view table, std::string_view key, int locale) {
    if (auto text = library->Find(Locales().at(locale), table, key)) return text;
    return library->Find(Locales().front(), table, key);
}

std::string StringTables::Get(std::string_view table, std::string_view key, int locale) {
    if (auto text = Find(table, key, locale)) return *std::move(text);
    return fmt::format("No translation found for '{}' in {}", key, table);
}

}  // namespace mall

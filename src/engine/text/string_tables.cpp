#include "engine/text/string_tables.h"

#include <map>
#include <utility>

#include "engine/log.h"
#include "engine/per_run.h"
#include "engine/storage/text_assets.h"
#include "engine/text/json.h"

namespace mall {

namespace {

using Table = std::map<std::string, std::string, std::less<>>;

// Null, after a message, for a file that is missing or malformed.
Json LoadJson(std::string_view asset) {
    std::string error = "the file is missing";
    const std::optional<std::string> text = TextAssets::Load(asset);
    std::optional<Json> json = text ? Json::Parse(*text, &error) : std::nullopt;
    if (!json) Log::Error("[StringTables] Cannot read {}: {}", asset, error);
    return std::move(json).value_or(Json());
}

std::vector<Locale> LoadLocales() {
    const Json listed = LoadJson("strings/locales.json");
    std::vector<Locale> locales;
    for (const Json& locale : listed.Items()) locales.push_back({locale["code"].AsString(), locale["name"].AsString()});
    if (locales.empty()) locales.push_back({"en", "English"});
    return locales;
}

Table LoadTable(std::string_view folder) {
    Table table;
    for (const std::string& file : TextAssets::List(folder)) {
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
        const auto [position, isNew] = tablesByFolder.try_emplace(fmt::format("strings/{}/{}", locale.code, tableName));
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

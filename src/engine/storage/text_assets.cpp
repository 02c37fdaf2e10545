#include "engine/storage/text_assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "engine/app.h"
#include "engine/per_run.h"

namespace mall {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kConfigPrefix = "config/";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

PerRun<std::map<std::string, std::optional<std::string>>> overrides;

// Empty for a name that would lead out of the game's folders.
fs::path PathOf(std::string_view name) {
    const bool isConfig = name.starts_with(kConfigPrefix);
    const fs::path relative = name.substr(isConfig ? kConfigPrefix.size() : 0);
    if (relative.is_absolute() || std::ranges::count(relative, "..") > 0) return {};
    return (isConfig ? App::Settings().configDir : App::Settings().assetDir) / relative;
}

bool NameSameAsset(const fs::path& a, const fs::path& b) {
    return a == b || fs::path(a).replace_extension() == b || a == fs::path(b).replace_extension();
}

// The file itself, or else the first in name order that only adds an extension to it.
std::optional<fs::path> FindFile(const fs::path& path) {
    std::error_code missing;
    if (fs::is_regular_file(path, missing)) return path;
    std::set<fs::path> matches;
    for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path(), missing)) {
        if (entry.path().stem() == path.filename() && entry.is_regular_file(missing)) matches.insert(entry.path());
    }
    return matches.empty() ? std::nullopt : std::optional(*matches.begin());
}

std::optional<std::string> ReadAsset(std::string_view name) {
    for (const auto& [overridden, text] : *overrides) {
        if (NameSameAsset(overridden, name)) return text;
    }
    const std::optional<fs::path> path = FindFile(PathOf(name));
    if (!path) return std::nullopt;
    std::ifstream file(*path, std::ios::binary);
    if (!file) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(file), {});
}

}  // namespace

std::optional<std::string> TextAssets::Load(std::string_view name) {
    std::optional<std::string> text = ReadAsset(name);
    if (text && text->starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
    return text;
}

std::optional<std::string> TextAssets::LoadConfig(std::string_view name) {
    return Load(std::string(kConfigPrefix).append(name));
}

std::vector<std::string> TextAssets::List(std::string_view folder) {
    const std::string prefix = fs::path(folder) / "";
    const fs::path root = PathOf(prefix);
    std::set<std::string> names;
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root, missing)) {
        if (entry.is_regular_file(missing)) names.insert(prefix + entry.path().lexically_relative(root).string());
    }
    for (const auto& [overridden, text] : *overrides) {
        std::erase_if(names, [&](const std::string& name) { return NameSameAsset(name, overridden); });
        if (text && overridden.starts_with(prefix)) names.insert(overridden);
    }
    return {names.begin(), names.end()};
}

void TextAssets::Override(std::string_view name, std::optional<std::string> text) {
    std::erase_if(*overrides, [&](const auto& earlier) { return NameSameAsset(earlier.first, name); });
    overrides->emplace(name, std::move(text));
}

}  // namespace mall

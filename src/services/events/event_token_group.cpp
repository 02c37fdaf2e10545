/*
 * Finds the attribution token of a level by building the row's name and searching a CSV text for
 * it. The text is loaded once, when the group is made, and finds are kept in the group's cache.
 */
#include "services/events/event_token_group.h"

#include <utility>

#include "engine/log.h"
#include "engine/storage/text_assets.h"
#include "engine/text/format.h"
#include "engine/text/strings.h"

namespace mall {

// The cache is keyed by name alone, so one cache must serve one text.
std::string CSVTokenParser::FindToken(std::string_view csvText, const std::string& tokenName, Cache& cache) {
    if (const auto known = cache.find(tokenName); known != cache.end()) return known->second;

    constexpr std::string_view kPadding = " \t\"";
    // Dropping empty pieces keeps "\r\n" from making blank rows, so row 0 is the header.
    const std::vector<std::string> lines = SplitAny(csvText, "\r\n", EmptyPieces::Drop);
    for (std::size_t row = 1; row < lines.size(); ++row) {
        const std::vector<std::string> cells = Split(lines[row], ',');
        // Rows without a second cell are passed over, and the first row with the name wins.
        if (cells.size() < 2 || Trim(cells[1], kPadding) != tokenName) continue;
        return cache[tokenName] = Trim(cells[0], kPadding);
    }
    return {};
}

EventTokenGroup::EventTokenGroup(std::string assetName) : assetName_(std::move(assetName)) {
    // The events go without their tokens, as they do when the file is missing.
    try {
        csv_ = TextAssets::Load(assetName_);
    } catch (const UnreadableFile& unreadable) {
        Log::Warning("[{}] {}", assetName_, unreadable.what());
    }
}

std::string EventTokenGroup::GetToken(int mapIndex, int prestigeCount, int levelIndex, std::string_view dataName) {
    if (!csv_) {
        Log::Warning("[{}] CSV not assigned.", assetName_);
        return {};
    }
    // Map 2, prestige 0, level 5 with "LevelFinished" gives "map_2_1_level_5_LevelFinished": only
    // prestige is raised by one.
    const std::string name = Format("map_{0}_{1}_level_{2}_{3}", mapIndex, prestigeCount + 1, levelIndex, dataName);
    std::string token = CSVTokenParser::FindToken(*csv_, name, cache_);
    if (token.empty()) Log::Warning("[{}] Token not found for '{}'", assetName_, name);
    return token;
}

}  // namespace mall

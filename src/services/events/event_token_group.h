// Attribution tokens kept in a table: a header line, then "token,name" on each line.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace mall {

struct CSVTokenParser {
    using Cache = std::map<std::string, std::string>;

    // Empty if no row has that name. Only finds are cached.
    static std::string FindToken(std::string_view csvText, const std::string& tokenName, Cache& cache);
};

// One token for each level of each run of each map.
class EventTokenGroup {
public:
    // The name of a text asset, which need not exist.
    explicit EventTokenGroup(std::string assetName);

    // Empty, with a warning, if there is none.
    std::string GetToken(int mapIndex, int prestigeCount, int levelIndex, std::string_view dataName);

private:
    std::string assetName_;
    std::optional<std::string> csv_;
    CSVTokenParser::Cache cache_;
};

}  // namespace mall

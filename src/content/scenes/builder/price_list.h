// A map's table of ownerships, read before any scene is there. Its rows are in the order of sale, and that is all it
// takes to lay out the levels: one is gained with every five purchases, and the last ends with the last row.
#pragma once

#include <string>
#include <vector>

namespace mall {

class PriceList {
public:
    static constexpr int kPurchasesPerLevel = 5;

    struct Row {
        std::string id;
        int cost = 0;
        int exp = 0;
    };

    explicit PriceList(int mapIndex);

    // "tables/Ownerships_Map1.csv" for map 0.
    static std::string AssetName(int mapIndex);

    const std::vector<Row>& Rows() const { return rows_; }
    // The total of experience that ends each level. Never empty.
    std::vector<int> Milestones() const;
    // The level, counted from 0, that the first so many purchases lead to.
    int LevelAfter(int purchases) const;

private:
    int LevelCount() const;

    std::vector<Row> rows_;
};

}  // namespace mall

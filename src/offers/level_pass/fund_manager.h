// The level pass: a track of prizes that opens row by row as the player's level grows. One for each map.
//
// Its table has the rows "-1" to "28", named after the level that opens them, and cells such as Gem_20.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/data_set.h"
#include "engine/scene/node.h"
#include "offers/level_pass/fund_config.h"
#include "offers/level_pass/fund_panel.h"

namespace mall {

class FundManager final : public Component {
public:
    static constexpr int kRowCount = 30;
    static constexpr int kFirstRow = -1;  // the table's name of the first row
    static constexpr std::string_view kColumns[] = {"free", "pro", "elite"};

    static inline Ref<FundManager> instance;

    Ref<FundPanel> fundPanel;
    FundConfig fundConfig;
    // Filled from the table, which must give every prize of every row.
    std::vector<FundConfig::FundPrizeProperties> fundPrizeList{kRowCount};
    // By the word that a cell begins with.
    std::map<std::string, FundPrizeType> fundDictionary;
    // The number of its children picks the table.
    Ref<Node> panelStageParent;

    using Kinds = std::map<std::string, FundPrizeType>;
    // Each kind by its own name, as the tables write it.
    static Kinds AllKinds();

    std::string FundString() const { return "Fund" + std::to_string(panelStageParent->ChildCount()); }
    static std::string FundString(int mapIndex) { return "Fund" + std::to_string(mapIndex + 1); }
    Routine LoadFunds();

    // What stands in the way of a pass read from `table` (null when there is none) with these words for its kinds:
    // every row needs a prize in each column, and a skin of the pro tier its id. Each mistake names the file and row.
    static std::vector<std::string> CheckPassTable(const DataSet* table, const std::string& dataSetId,
                                                   const Kinds& kinds);
    // The same for the pass of every map, with the names of the kinds that can be given.
    static std::vector<std::string> CheckTables(const std::function<const DataSet*(const std::string&)>& find,
                                                int mapCount);

    void OnValidate() override;
    void OnCreate() override { instance = this; }
    void Start() override { StartRoutine(FillPanel()); }

private:
    Routine FillPanel();
    // The prize of a cell such as Gem_20 or Skin_astronaut; none for a cell that makes no sense.
    static std::optional<FundConfig::FundPrize> PrizeIn(std::string_view cell, const Kinds& kinds);
    void ReadPrize(int row, std::string_view column, FundConfig::FundPrize& prize) const;
};

}  // namespace mall

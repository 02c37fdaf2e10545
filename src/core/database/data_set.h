// One tuning table. Its first line names the columns, and the first cell of every other line names the row.
// Cells are taken exactly as written, without quoting or trimming; empty lines are passed over.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mall {

enum class EDataSetSeparatorType { Csv, Tsv, Semicolon };

struct DataSetConfig {
    std::string id;
    std::string dataAsset;  // the name of a text asset
    EDataSetSeparatorType separatorType = EDataSetSeparatorType::Csv;
    // The columns that the game expects, and the only ones that are read. None means all there are.
    std::vector<std::string> keys;

    char GetCurrentSplitSymbol() const;
};

struct DatabaseConfig {
    // Answers the lookups that name no data set.
    std::string mainDataSetId;
    std::vector<DataSetConfig> allDataSets;

    // Every .csv, .tsv and .ssv (semicolons) file below data/tables, each with its file's name as its id.
    static DatabaseConfig Shipped();
};

// A cell, read ahead of time as every type. A reading that makes no sense is 0 or false: "12.5" is the integer 0,
// "1" is not true, and "1,5" is the float 15.
struct DataCell {
    std::string text;
    int integer = 0;
    float number = 0;
    bool flag = false;

    static DataCell Read(const std::string& text);
};

class DataSet {
public:
    // Whatever is wrong with the table is logged, and the rest of it is used. A file that is there and cannot be read
    // throws UnreadableFile.
    explicit DataSet(const DataSetConfig& config);

    // Its file, such as tables/Times.csv.
    const std::string& Asset() const { return asset_; }
    // The row ids, in order.
    const std::vector<std::string>& Entries() const { return entries_; }
    // The columns that were read, in order.
    const std::vector<std::string>& Columns() const { return columns_; }
    // Null for a row or a column that is absent.
    const DataCell* Find(std::string_view entryId, std::string_view propertyId) const;

    // A line with more cells than the first line names: what lies past the last column is not read.
    struct OverlongRow {
        std::string entryId;
        std::size_t cells;
        std::string line;  // as written
    };
    // In the order of the file, a row named twice included.
    const std::vector<OverlongRow>& OverlongRows() const { return overlongRows_; }
    // The cells of the first line, the row ids' own included.
    std::size_t HeaderCells() const { return headerCells_; }
    // Changes only a cell that exists.
    void OverrideField(const std::string& entryId, const std::string& propertyId, const std::string& newValue);

private:
    using Row = std::map<std::string, DataCell, std::less<>>;
    using Cells = std::vector<std::string>;

    void AddRow(const DataSetConfig& config, const Cells& header, const std::string& line);

    std::string asset_;
    std::vector<std::string> entries_;
    std::vector<std::string> columns_;
    std::map<std::string, Row, std::less<>> rows_;
    std::vector<OverlongRow> overlongRows_;
    std::size_t headerCells_ = 0;
};

}  // namespace mall

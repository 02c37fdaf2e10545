/*
 * Reads the game's data tables from text assets and looks up their cells by entry and column.
 * DatabaseConfig::Shipped lists the tables and the columns expected of each; a DataSet then splits
 * one table into rows of cells, each parsed once into every form it may be read in. Bad data is
 * logged and loading goes on, so a lookup can come back null.
 */
#include "core/database/data_set.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "engine/log.h"
#include "engine/ref.h"
#include "engine/storage/text_assets.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall {

namespace {

struct TableFormat {
    EDataSetSeparatorType type;
    std::string_view extension;
    char separator;
};

// Ties a file's extension to its separator. Every separator type needs a row here, because
// GetCurrentSplitSymbol uses the result of its search directly.
constexpr TableFormat kFormats[] = {
    {EDataSetSeparatorType::Csv, ".csv", ','},
    {EDataSetSeparatorType::Tsv, ".tsv", '\t'},
    {EDataSetSeparatorType::Semicolon, ".ssv", ';'},
};

// The columns that the game reads from each family of tables, by how the family's ids begin.
constexpr std::pair<std::string_view, std::string_view> kExpectedColumns[] = {
    {"Abilities", "type fakeValue% realValue cost"}, {"Fund", "free pro elite"},     {"GemPoints", "value"},
    {"Notifications", "header body days"},           {"Ownerships_Map", "cost exp"}, {"Times", "cooldown duration"},
};

// The first family that the id starts with wins, so Ownerships_Map1 gets cost and exp. An unknown
// id gets an empty list, which makes the DataSet take its columns from the table's first line.
std::vector<std::string> ExpectedColumns(std::string_view dataSetId) {
    for (const auto& [family, columns] : kExpectedColumns) {
        if (dataSetId.starts_with(family)) return Split(columns, ' ');
    }
    return {};
}

// A missing asset counts as empty text and gives no lines. Dropping empty pieces removes blank
// lines, and also the one between \r and \n.
std::vector<std::string> GetAllDataLines(const DataSetConfig& config) {
    const std::string text = TextAssets::Load(config.dataAsset).value_or("");
    return SplitAny(text, "\r\n", EmptyPieces::Drop);
}

}  // namespace

char DataSetConfig::GetCurrentSplitSymbol() const {
    return std::ranges::find(kFormats, separatorType, &TableFormat::type)->separator;
}

DatabaseConfig DatabaseConfig::Shipped() {
    DatabaseConfig config{.mainDataSetId = "Ownerships_Map1"};
    for (const std::string& asset : TextAssets::List("tables")) {
        const std::filesystem::path path = asset;
        const TableFormat* format = std::ranges::find(kFormats, path.extension().string(), &TableFormat::extension);
        // Files with other extensions are passed over without a message.
        if (format == std::end(kFormats)) continue;
        const std::string id = path.stem();
        config.allDataSets.push_back({id, asset, format->type, ExpectedColumns(id)});
    }
    return config;
}

// Text that does not parse as a form reads as 0 or false there, while the text itself is always
// kept. Only number is told to accept thousands separators.
DataCell DataCell::Read(const std::string& text) {
    return {.text = text,
            .integer = ParseInt(text).value_or(0),
            .number = ParseFloat(text, Thousands::Allow).value_or(0),
            .flag = ParseBool(text).value_or(false)};
}

DataSet::DataSet(const DataSetConfig& config) : asset_(config.dataAsset) {
    const std::vector<std::string> lines = GetAllDataLines(config);
    // Leaves the set without entries, so every Find returns null.
    if (lines.empty()) {
        Log::Error("Database Error: The table {} is missing or empty.", config.dataAsset);
        return;
    }
    const char separator = config.GetCurrentSplitSymbol();
    const Cells header = Split(lines.front(), separator);
    headerCells_ = header.size();
    // The first cell of the header stands above the entry ids and is not a column of data. The
    // columns must be settled before AddRow, which reads them.
    columns_ = config.keys.empty() ? Cells(header.begin() + 1, header.end()) : config.keys;
    for (std::size_t line = 1; line < lines.size(); ++line) AddRow(config, header, lines[line]);
    NoteInputSize(asset_, entries_.size());
}

void DataSet::AddRow(const DataSetConfig& config, const Cells& header, const std::string& line) {
    const Cells cells = Split(line, config.GetCurrentSplitSymbol());
    const std::string& entryId = cells.front();
    // Most often a number written with a thousands separator, "1,800", of which only the 1 would be read.
    if (cells.size() > header.size()) {
        Log::Error(
            "Database Error: The entry ({}) of {} has {} cells, and the first line names {}; the last are not "
            "read.",
            entryId, config.id, cells.size(), header.size());
        // Noted before the check for duplicates, so a repeated row that is too long is recorded
        // too.
        overlongRows_.push_back({entryId, cells.size(), line});
    }
    if (rows_.contains(entryId)) {
        Log::Error("Database Error: {} has the entry ({}) twice. The first one holds.", config.id, entryId);
        return;
    }
    entries_.push_back(entryId);
    Row& row = rows_[entryId];

    for (const std::string& key : columns_) {
        // The search skips the id column, but the index still counts from the start of the header,
        // so it fits the row's cells as well. With the header id, cost, exp, the key exp gives 2.
        // A key that is not found gives the header's size.
        const std::size_t column = std::find(header.begin() + 1, header.end(), key) - header.begin();
        if (column == header.size()) {
            Log::Error(
                "Database Error: Expected serialized key ({}) not present in the Data Asset. Please update the "
                "expected keys accordingly to your data.",
                key);
        } else if (column >= cells.size()) {
            Log::Error("Database Error: The entry ({}) of {} has no cell for ({}).", entryId, config.id, key);
        } else {
            row.emplace(key, DataCell::Read(cells[column]));
        }
    }
}

// The pointer leads into the stored row, so it must not outlive the DataSet.
const DataCell* DataSet::Find(std::string_view entryId, std::string_view propertyId) const {
    const auto row = rows_.find(entryId);
    if (row == rows_.end()) return nullptr;
    const auto cell = row->second.find(propertyId);
    return cell == row->second.end() ? nullptr : &cell->second;
}

void DataSet::OverrideField(const std::string& entryId, const std::string& propertyId, const std::string& newValue) {
    // Checking first keeps the two [] from creating an entry or column that the table lacks; such
    // a call does nothing. The cell is replaced in place, so pointers from Find see the new value.
    if (Find(entryId, propertyId)) rows_[entryId][propertyId] = DataCell::Read(newValue);
}

}  // namespace mall

// What the game needs of the cells of its tables before it prices, pays or counts with them. Each family of tables
// says what its columns hold; a cell that breaks that is a mistake, told with the table's file, the row and the
// column. Names (of quests, prizes, abilities) are left to the readers that know them. In every table, a row with more
// cells than the first line names is a mistake too, told with the row's text.
#pragma once

#include <string>
#include <vector>

#include "core/database/data_set.h"

namespace mall {

// The mistakes of one table, in the order of its rows. None when the game may use it as it stands; for a table of a
// family without rules, only its overlong rows.
std::vector<std::string> CheckTable(const DataSetConfig& config, const DataSet& table);

// One a line, and only the first few of many.
std::string ListMistakes(std::vector<std::string> mistakes);

}  // namespace mall

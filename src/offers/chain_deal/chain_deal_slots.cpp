/*
 * Builds the list of chain deal slots from the remote value, then the bundled table, then one
 * default slot, stopping at the first source that gives a non-empty list. A remote value that
 * starts with '{' goes through the JSON parser, which takes the list whole or not at all; other
 * text goes through the CSV parser, which drops or patches faulty lines. Both parsers sort by
 * slotIndex, but only the JSON one insists on items running from 1 without a gap. Parse and Check
 * share ReadLine, which can note a fault both as a warning to log and as a mistake to return.
 */
#include "offers/chain_deal/chain_deal_slots.h"

#include <algorithm>
#include <array>

#include "engine/log.h"
#include "engine/storage/text_assets.h"
#include "engine/text/enum_names.h"
#include "engine/text/json.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "services/vezo_razuvu_durezi.h"

namespace mall {

namespace {

// Letter case is ignored, so "free" reads as Free. A value that parses but is no defined
// enumerator is refused too, so callers get either a kind the code knows or nothing.
template <Enum E>
std::optional<E> TryParseDefined(std::string_view text) {
    const std::optional<E> value = ParseEnum<E>(text, LetterCase::Ignore);
    return value && IsEnumDefined(*value) ? value : std::nullopt;
}

// The sort is stable, so slots that share an index keep the order in which they were read. That
// matters for the CSV path, which lets repeats through.
void SortByIndex(ChainDealSlots& slots) { std::ranges::stable_sort(slots, {}, &ChainDealSlotData::slotIndex); }

// ---- JSON

std::nullopt_t Reject(const std::string& reason) {
    // Returning nullopt_t lets a function with any optional result log its reason and fail in one
    // return statement.
    Log::Error("[ChainDealSlotsJson] " + reason);
    return std::nullopt;
}

// Stops at the first fault of the row, so a row logs one reason at most. Rows are numbered from 1
// in the messages.
std::optional<ChainDealSlotData> TryReadRow(const Json& row, int rowNumber) {
    const int item = row["item"].AsInt();
    if (item < 1) return Reject(fmt::format("JSON row {}: item missing or below 1.", rowNumber));

    const std::string place = fmt::format("JSON row {} (item {}): ", rowNumber, item);
    const std::string typeText = row["type"].AsString(), kindText = row["rewardType"].AsString();
    const auto type = TryParseDefined<ChainSlotType>(typeText);
    if (!type) return Reject(place + "unknown type '" + typeText + "'.");
    const auto kind = TryParseDefined<ChainRewardKind>(kindText);
    if (!kind) return Reject(place + "unknown rewardType '" + kindText + "'.");
    const float amount = row["amount"].AsFloat();
    if (amount <= 0) return Reject(place + "amount missing or not positive.");

    return ChainDealSlotData{item, *type, *kind, amount};
}

// Needs a sorted list and reports only the first mismatch. Items 1, 2, 2, 4 fail at position 3,
// which holds item 2.
bool AreItemsContiguous(const ChainDealSlots& sortedSlots) {
    int position = 0;
    for (const ChainDealSlotData& slot : sortedSlots) {
        if (slot.slotIndex == ++position) continue;
        Reject(fmt::format("Items must run 1..{} with no gap or repeat; position {} holds item {}.", sortedSlots.size(),
                           position, slot.slotIndex));
        return false;
    }
    return true;
}

// ---- Table

enum Column { kItem, kType, kRewardType, kAmount, kColumnCount };
using Columns = std::array<std::size_t, kColumnCount>;  // where each is in a line

// Gives, for each needed name, the index of its cell. "item,type,note,amount,rewardType" gives 0,
// 1, 4 and 3 in the order of Column; extra names are ignored, and a missing one fails the whole
// table. Names are compared after trimming but with their letter case.
std::optional<Columns> ReadHeader(std::string_view line) {
    constexpr std::string_view kNames[kColumnCount] = {"item", "type", "rewardType", "amount"};
    const std::vector<std::string> cells = Split(line, ',');
    Columns columns{};
    for (int column = 0; column < kColumnCount; ++column) {
        // The search runs from the back, so the last of two columns with the same name is the one
        // read.
        const auto last = std::find_if(cells.rbegin(), cells.rend(),
                                       [&](const std::string& cell) { return Trim(cell) == kNames[column]; });
        if (last == cells.rend()) return std::nullopt;
        // Turns the reverse iterator into an index from the front: with four cells and a match in
        // the last, rend - last is 4, which gives 3.
        columns[column] = static_cast<std::size_t>(cells.rend() - last - 1);
    }
    return columns;
}

// What a line of the table says, and what the reader makes of each cell that says it wrongly.
struct Line {
    std::optional<ChainDealSlotData> slot;  // none for a line that is skipped
    std::vector<std::string> warnings;      // as logged
    std::vector<std::string> mistakes;      // of a shipped table, which the game will not start with
};

// Logs nothing itself, since only the caller knows the line number. Too few cells or an unreadable
// item lose the line; the other faults leave a slot with a default in the faulty cell.
Line ReadLine(std::string_view text, const Columns& columns, std::size_t headerCells) {
    Line line;
    // A fault given without a mistake is only warned about. Unknown types and reward kinds are
    // such faults, so Check lets them pass.
    const auto faulty = [&](std::string warning, std::string mistake = {}) {
        line.warnings.push_back(std::move(warning));
        if (!mistake.empty()) line.mistakes.push_back(std::move(mistake));
    };
    const std::vector<std::string> cells = Split(text, ',');
    // The furthest needed column decides, not the number of needed columns: with indexes 0, 1, 4
    // and 3 a line needs five cells. This check keeps the lookups in `cell` within range.
    const std::size_t needed = std::ranges::max(columns) + 1;
    if (cells.size() < needed) {
        faulty(fmt::format("too few cells ({} < {}), skipping.", cells.size(), needed),
               fmt::format("has {} cells, and needs {}", cells.size(), needed));
        return line;
    }
    // Most often an amount written with a thousands separator, "1,500", of which only the 1 would be read.
    if (cells.size() > headerCells) {
        faulty(fmt::format("more cells than the first line names ({} > {}); the last are not read.", cells.size(),
                           headerCells),
               fmt::format("has {} cells, and the first line names {}: '{}'", cells.size(), headerCells, text));
    }

    const auto cell = [&](Column column) { return cells[columns[column]]; };
    // The item is the one cell without a default, because a slot without an index has no place in
    // the order.
    const auto item = ParseInt(cell(kItem));
    if (!item) {
        faulty("invalid item '" + cell(kItem) + "', skipping.",
               "item must be a whole number, not '" + cell(kItem) + "'");
        return line;
    }
    const auto type = TryParseDefined<ChainSlotType>(Trim(cell(kType)));
    if (!type) faulty("invalid type '" + cell(kType) + "', defaulting to Free.");
    const auto kind = TryParseDefined<ChainRewardKind>(Trim(cell(kRewardType)));
    if (!kind) faulty("invalid rewardType '" + cell(kRewardType) + "', defaulting to Money.");
    std::optional<float> amount = ParseFloat(cell(kAmount));
    // An amount cell left blank gives neither warning nor mistake and becomes 0 in the slot below.
    if (!amount && !IsBlank(cell(kAmount))) {
        faulty("invalid amount '" + cell(kAmount) + "', defaulting to 0.",
               "amount must be a number, 0 or more, not '" + cell(kAmount) + "'");
    }
    // It would show a count below 0 and give nothing for it. The slot stays, or the chain would end at its gap.
    if (amount && *amount < 0) {
        faulty("negative amount '" + cell(kAmount) + "', defaulting to 0.",
               "amount must be a number, 0 or more, not '" + cell(kAmount) + "'");
        amount = 0;
    }
    line.slot = ChainDealSlotData{*item, type.value_or(ChainSlotType::Free), kind.value_or(ChainRewardKind::Money),
                                  amount.value_or(0)};
    return line;
}

// Calls `read` with each line that is not blank, and its number in the text; false without a usable header.
template <class Read>
bool ReadLines(std::string_view csvText, Read read) {
    // The raw strings match a backslash followed by a letter, for text that arrives with its line
    // breaks spelled out. The longer pair is replaced first, or a spelled-out \r would stay at the
    // end of each line. Real line breaks go through untouched.
    const std::vector<std::string> lines = Split(ReplaceAll(ReplaceAll(csvText, R"(\r\n)", "\n"), R"(\n)", "\n"), '\n');
    // Blank text, or a header alone, counts as readable with no lines. Parse then returns an empty
    // list without a header error, and Check reports that there are no slot lines.
    if (IsBlank(csvText) || lines.size() < 2) return true;
    // The split is at '\n', so text with Windows line ends leaves a '\r' on each line, here and in
    // the loop below.
    const std::string header = TrimEnd(lines.front(), "\r");
    const std::optional<Columns> columns = ReadHeader(header);
    if (!columns) return false;
    const std::size_t headerCells = Split(header, ',').size();
    for (std::size_t index = 1; index < lines.size(); ++index) {
        if (IsBlank(lines[index])) continue;
        read(ReadLine(TrimEnd(lines[index], "\r"), *columns, headerCells), index + 1);
    }
    return true;
}

constexpr std::string_view kNeededColumns = "the columns item, type, rewardType and amount";

// ---- Sources. Each gives an empty list when the next is to be tried.

ChainDealSlots Announced(ChainDealSlots slots, std::string_view source) {
    // An empty list passes through without a log line, so only a source that is really used gets
    // announced.
    if (!slots.empty()) Log::Info("[ChainDeal] LoadSlots — {}: {} slot(s).", source, slots.size());
    return slots;
}

ChainDealSlots RemoteSlots(const std::string& key) {
    if (!VezoRazuvuDurezi::IsReady() || key.empty()) return {};
    const std::string value = VezoRazuvuDurezi::GetStringFrozen(key);
    const std::string trimmed = Trim(value);
    // A bare "{}" counts as no override. Sent on to the JSON parser, it would log an error for
    // having no slots.
    if (trimmed.empty() || trimmed == "{}") return {};

    // The first character that is not blank decides the format. JSON that fails is not tried again
    // as CSV; the empty result sends LoadSlots to the bundled table.
    if (trimmed.starts_with('{')) {
        const auto slots = ChainDealSlotsJsonParser::Parse(trimmed);
        if (!slots) Log::Error("[ChainDeal] LoadSlots — '{}' JSON is unusable; falling back to the bundled CSV.", key);
        return Announced(slots.value_or(ChainDealSlots{}), "RC JSON override");
    }
    const ChainDealSlots slots = ChainDealSlotsCsvParser::Parse(value);
    if (slots.empty()) {
        Log::Warning("[ChainDeal] LoadSlots — RC value present but parsed empty/invalid. Falling back to bundled CSV.");
    }
    return Announced(slots, "RC override");
}

ChainDealSlots ShippedSlots(const std::string& assetName) {
    std::optional<std::string> text;
    // An unreadable file is logged and then treated like an absent one: `text` stays empty and
    // LoadSlots moves on to its single slot.
    try {
        text = TextAssets::Load(assetName);
    } catch (const UnreadableFile& unreadable) {
        Log::Warning("[ChainDeal] LoadSlots — {}. Using sanity fallback.", unreadable.what());
    }
    if (!text) return {};
    const ChainDealSlots slots = ChainDealSlotsCsvParser::Parse(*text);
    if (slots.empty()) Log::Warning("[ChainDeal] LoadSlots — bundled CSV parsed empty. Using sanity fallback.");
    return Announced(slots, "bundled CSV");
}

}  // namespace

ChainDealSlots ChainDealConfig::LoadSlots() const {
    if (ChainDealSlots slots = RemoteSlots(remoteConfigSlotsKey); !slots.empty()) return slots;
    if (ChainDealSlots slots = ShippedSlots(defaultSlotsCsv); !slots.empty()) return slots;
    Log::Error("[ChainDeal] LoadSlots — sanity fallback (1 Free slot).");
    // A default slot has index 1, type Free and 1 Money, so callers have a slot to show even when
    // both sources fail.
    return {ChainDealSlotData{}};
}

std::optional<ChainDealSlots> ChainDealSlotsJsonParser::Parse(std::string_view json) {
    std::string error;
    const std::optional<Json> sheet = Json::Parse(json, &error);
    if (!sheet) return Reject("Slot JSON could not be parsed — " + error);
    const Json::Array& rows = (*sheet)["slots"].Items();
    if (rows.empty()) return Reject("Slot JSON has no \"slots\" entries.");

    ChainDealSlots slots;
    int rowNumber = 0;
    for (const Json& row : rows) {
        // Reading goes on after a bad row, so that one load logs a reason for every bad row and
        // not just the first.
        if (const auto slot = TryReadRow(row, ++rowNumber)) slots.push_back(*slot);
    }
    SortByIndex(slots);
    // Fewer slots than rows means that a row was refused: five rows with one bad give four slots
    // and no list. Testing this first also avoids a message about a gap that the refused row
    // itself has made.
    if (slots.size() < rows.size() || !AreItemsContiguous(slots)) return std::nullopt;
    return slots;
}

// With an unusable header the callback never runs, so the result is an empty list, which callers
// take as a failed source.
ChainDealSlots ChainDealSlotsCsvParser::Parse(std::string_view csvText) {
    ChainDealSlots slots;
    const bool readable = ReadLines(csvText, [&](const Line& line, std::size_t lineNumber) {
        for (const std::string& warning : line.warnings) {
            Log::Warning("[ChainDealSlotsCsvParser] Line {}: {}", lineNumber, warning);
        }
        if (line.slot) slots.push_back(*line.slot);
    });
    if (!readable) Log::Error("[ChainDealSlotsCsvParser] The header needs {}.", kNeededColumns);
    SortByIndex(slots);
    return slots;
}

// Collects messages instead of logging them, and builds no slots.
std::vector<std::string> ChainDealSlotsCsvParser::Check(std::string_view csvText, std::string_view file) {
    std::vector<std::string> mistakes;
    bool anyLine = false;
    const bool readable = ReadLines(csvText, [&](const Line& line, std::size_t lineNumber) {
        // Set even for a line that will be skipped, so a table with only faulty lines is reported
        // line by line and not also as having none.
        anyLine = true;
        for (const std::string& mistake : line.mistakes) {
            mistakes.push_back(fmt::format("{}, line {}: {}", file, lineNumber, mistake));
        }
    });
    if (!readable) mistakes.push_back(fmt::format("{}: the first line must name {}", file, kNeededColumns));
    // The game would go on with a chain of one free slot.
    if (readable && !anyLine) mistakes.push_back(fmt::format("{}: has no slot lines", file));
    return mistakes;
}

// Unlike ShippedSlots, this does not catch UnreadableFile, so that exception goes on to the
// caller.
std::vector<std::string> ChainDealConfig::CheckShippedSlots() const {
    const std::optional<std::string> text = TextAssets::Load(defaultSlotsCsv);
    return text ? ChainDealSlotsCsvParser::Check(*text, defaultSlotsCsv) : std::vector<std::string>{};
}

}  // namespace mall

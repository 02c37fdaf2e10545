/*
 * Turns a message into lines that fit a given room, and measures that room on the first display.
 * FitRefusal splits the text at its line breaks, lets BreakLine cut the pieces to width, then
 * trims the number of rows. RefusalRoomOnScreen reports no room when it cannot ask the display,
 * which FitRefusal raises to its own smallest size.
 */
#include "desktop/refusal_text.h"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>

namespace mall {
namespace {

// What the system's box takes, with room to spare for a font a little wider than the usual one.
constexpr int kCharacterWidth = 8;
constexpr int kLineHeight = 18;
constexpr int kSideMargins = 2 * 40;
constexpr int kTitleButtonAndMargins = 160;
// Below this a box is no use anyway, and the cut would leave no word whole.
constexpr int kFewestColumns = 20;
constexpr int kFewestRows = 3;

// Adds at least one entry even for an empty line, so blank lines between paragraphs survive.
void BreakLine(std::string_view line, std::size_t columns, std::vector<std::string>& lines) {
    do {
        if (line.size() <= columns) {
            lines.emplace_back(line);
            return;
        }
        // The search may land on index `columns` itself, so a word that ends exactly at the width
        // stays whole and the space after it is dropped.
        std::size_t cut = line.rfind(' ', columns);
        // A space at index 0 does not count, as cutting there would add an empty line.
        const bool atSpace = cut != std::string_view::npos && cut > 0;
        if (!atSpace) cut = columns;
        lines.emplace_back(line.substr(0, cut));
        line.remove_prefix(atSpace ? cut + 1 : cut);
    } while (!line.empty());
}

}  // namespace

std::string FitRefusal(std::string_view message, TextRoom room) {
    const auto columns = static_cast<std::size_t>(std::max(room.columns, kFewestColumns));
    // Raised while still signed: a tiny screen gives a negative room, which would turn into a huge
    // size.
    const auto rows = static_cast<std::size_t>(std::max(room.rows, kFewestRows));
    std::vector<std::string> lines;
    // Running up to and including the size gives an empty message one empty line.
    for (std::size_t start = 0; start <= message.size();) {
        const std::size_t end = std::min(message.find('\n', start), message.size());
        BreakLine(message.substr(start, end - start), columns, lines);
        start = end + 1;
    }
    if (lines.size() > rows) {
        // The notice takes a row itself. Ten lines in three rows keep two and report 8 more, so
        // the number is never below two and the plural always fits.
        const std::size_t unshown = lines.size() - rows + 1;
        lines.resize(rows - 1);
        lines.push_back(fmt::format("and {} more lines", unshown));
    }
    std::string fitted;
    for (const std::string& line : lines) fitted.append(fitted.empty() ? "" : "\n").append(line);
    return fitted;
}

TextRoom RefusalRoomOnScreen() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return {};
    SDL_Rect screen{};
    const bool known = SDL_GetDisplayBounds(0, &screen) == 0;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!known) return {};
    // A screen of 1920 by 1080 gives (1920 - 80) / 8 = 230 columns and (1080 - 160) / 18 = 51
    // rows.
    return {.columns = (screen.w - kSideMargins) / kCharacterWidth,
            .rows = (screen.h - kTitleButtonAndMargins) / kLineHeight};
}

}  // namespace mall

/*
 * Checks how a refusal's message is wrapped and cut to a room given in columns and rows, by
 * splitting the fitted text back into lines.
 */
#include "desktop/refusal_text.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/strings.h"

namespace mall {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::SizeIs;

std::vector<std::string> Lines(const std::string& text) { return Split(text, '\n'); }

// In the 20-column case the path is cut after 20 characters, twice, and its last letter shares a
// line with the words that follow. In the room of 1 by 1 the result is still two lines, the first
// of them 18 characters wide.
TEST(RefusalText, ALongLineIsBrokenAtSpacesAndAWordTooLongIsCut) {
    const struct {
        std::string message;
        TextRoom room;
        std::vector<std::string> lines;
    } cases[] = {
        {"Cannot keep the save", {40, 10}, {"Cannot keep the save"}},
        {"tables/Times.csv cannot be read: Permission denied",
         {24, 10},
         {"tables/Times.csv cannot", "be read: Permission", "denied"}},
        {"first line\nsecond", {20, 10}, {"first line", "second"}},
        {"/a/very/long/path/without/any/space/in/it is bad",
         {20, 10},
         {"/a/very/long/path/wi", "thout/any/space/in/i", "t is bad"}},
        // A screen too small for any box still gets the few words it can show.
        {"one two three four five six", {1, 1}, {"one two three four", "five six"}},
    };
    for (const auto& [message, room, lines] : cases) {
        SCOPED_TRACE(message);
        EXPECT_EQ(Lines(FitRefusal(message, room)), lines);
    }
}

TEST(RefusalText, TheBoxOfTheLongestRefusalFitsTheNarrowScreenAndSaysWhatItLeftOut) {
    std::string mistakes = "the game cannot use its tables as they stand:";
    for (int row = 0; row < 40; ++row) {
        mistakes +=
            "\ntables/Ownerships_Map1.csv must have these rows, in this order: mallDoor1_1 hamburger1_1 pizza1_1"
            " chicken1_1 hamburgerHelper1_1 hamburgerCleaner1_1 pizzaHelper1_1 hamburger1_2";
    }
    const std::vector<std::string> lines = Lines(FitRefusal(mistakes, {.columns = 57, .rows = 44}));
    EXPECT_THAT(lines, SizeIs(44));
    EXPECT_THAT(lines, Each(SizeIs(testing::Le(57))));
    EXPECT_EQ(lines.front(), "the game cannot use its tables as they stand:");
    // At 57 columns each of the 40 rows takes four lines, which with the heading makes 161. The
    // last of the 44 lines is this notice, so 43 are kept and 161 - 43 = 118 are left out.
    EXPECT_EQ(lines.back(), "and 118 more lines");
}

}  // namespace
}  // namespace mall

/*
 * Pins the text helpers and the ordered map to exact results on edge cases: empty pieces,
 * multi-byte characters, malformed UTF-8, and keys that are erased and set again.
 */
#include "engine/text/strings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/ordered_map.h"

namespace mall {
namespace {

using testing::ElementsAre;

TEST(Strings, TrimsSplitsAndReplaces) {
    EXPECT_EQ(Trim("\u00A0 a b\u3000\n"), "a b");
    EXPECT_EQ(Trim("///", "/"), "");
    EXPECT_TRUE(IsBlank(" \t"));
    EXPECT_THAT(Split("a,,b,", ','), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(SplitAny("a;b,,c", ",;", EmptyPieces::Drop), ElementsAre("a", "b", "c"));
    // Inserted text is not searched again, so the three matches become two letters apiece and the
    // replacement ends.
    EXPECT_EQ(ReplaceAll("aXaa", "a", "aa"), "aaXaaaa");
}

TEST(Strings, CountsAndCasesCharactersRatherThanBytes) {
    EXPECT_EQ(ToUpper("école ωж 😀"), "ÉCOLE ΩЖ 😀");
    EXPECT_EQ(ToLower("ÉCOLE I"), "école i");
    EXPECT_EQ(CharacterCount("é€😀"), 3u);
    // The emoji lies outside the basic plane and takes two UTF-16 units: 1 + 1 + 2.
    EXPECT_EQ(Utf16Length("é€😀"), 4u);
    EXPECT_EQ(Truncate("é€😀", 2), "é€");
}

TEST(Strings, MalformedBytesReadAsTheReplacementCharacter) {
    EXPECT_EQ(DecodeUtf8("\xC0\xAF"), U"\uFFFD\uFFFD");
    // A cut-off sequence becomes one replacement and does not swallow the z after it.
    EXPECT_EQ(DecodeUtf8("\xE2z\xF0"), U"\uFFFDz\uFFFD");
    EXPECT_EQ(EncodeUtf8(std::u32string(1, 0xD800)), "\uFFFD");
}

TEST(Strings, PercentCoding) {
    EXPECT_EQ(PercentEncode("a b/é~"), "a%20b%2F%C3%A9~");
    EXPECT_EQ(PercentDecode("a%20b%2f%C3%A9 %zz %4"), "a b/é %zz %4");
}

TEST(OrderedMap, KeepsTheOrderOfFirstInsertion) {
    OrderedMap<std::string, int> map{{"z", 1}, {"a", 2}, {"m", 3}};
    map["z"] = 4;
    EXPECT_FALSE(map.TryAdd("m", 9));
    // Overwriting z kept its place, but erasing a gives its place up, so the next Set puts it
    // last.
    map.erase("a");
    map.Set("a", 5);
    EXPECT_THAT(map, ElementsAre(testing::Pair("z", 4), testing::Pair("m", 3), testing::Pair("a", 5)));
    EXPECT_THROW(map.at("missing"), std::out_of_range);
}

}  // namespace
}  // namespace mall

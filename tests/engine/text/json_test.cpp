/*
 * Checks that JSON survives reading and writing unchanged, that lookups fall back instead of
 * failing, and that texts with spoilt characters can be mended. Parse is the strict reader, and
 * ParseMending accepts more: it puts a replacement mark where a string holds no valid character,
 * and reports the lines concerned. The mending is tried on chosen cases, then on random mixtures,
 * then on texts whose structure is broken, which it must refuse as Parse does.
 */
#include "engine/text/json.h"

#include <limits>
#include <random>

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace mall {
namespace {

TEST(Json, KeepsOrderAndNumberKinds) {
    // The last number is 2 to the power of 53 plus 1, which a double cannot hold, so it comes back
    // right only if it is kept as an integer.
    const std::string text = R"({"z":[1,2.5,true,null],"a":{"é":"\n"},"big":9007199254740993})";
    const Json json = Json::Parse(text).value();
    EXPECT_EQ(json.Dump(), text);
    EXPECT_TRUE(json["z"].Items()[0].IsInteger());
    EXPECT_FALSE(json["z"].Items()[1].IsInteger());
    EXPECT_EQ(json["big"].AsLong(), 9007199254740993);
    EXPECT_EQ(json["big"].AsInt(), std::numeric_limits<int>::max());
}

TEST(Json, MissingOrMistypedValuesGiveTheFallback) {
    // Setting 'name' again replaces the value and leaves the key in its first place.
    const Json json = Json().Set("name", "old").Set("count", 3).Set("name", "new");
    EXPECT_EQ(json.Dump(), R"({"name":"new","count":3})");
    EXPECT_EQ(json["name"].AsInt(7), 7);
    EXPECT_EQ(json["count"]["deeper"]["still"].AsString("none"), "none");
    EXPECT_TRUE(json["name"].Items().empty());
}

TEST(Json, SaysWhyATextIsRefused) {
    // The 100,000 open brackets test the nesting: a parser that recursed once for each without a
    // limit could run out of stack.
    for (const std::string& text : {std::string("{\"a\":"), std::string(), std::string(100'000, '[')}) {
        std::string error;
        EXPECT_FALSE(Json::Parse(text, &error));
        EXPECT_FALSE(error.empty());
    }
}

// What a reader may make of a text from outside: the JSON rules leave lone surrogates to the reader, and a byte that is
// not UTF-8 is no character at all. Either spoils only its own string.
TEST(Json, MendingReadsWhatIsNoCharacterAsTheReplacementOnly) {
    const std::string kMark = "\xEF\xBF\xBD";
    // Each lone surrogate becomes one mark, and so does each byte of a broken sequence: the two
    // bytes E2 82 give two marks. A valid pair after a lone half is still read as a pair. A
    // replacement character that was in the text already is valid and reports no line. Lines count
    // from 1.
    const struct {
        std::string text;
        std::string value;  // of "a"
        std::vector<int> lines;
    } cases[] = {
        {R"({"a":"a\ud800b"})", "a" + kMark + "b", {1}},
        {R"({"a":"\udc00"})", kMark, {1}},
        {R"({"a":"\ud800\u0041"})", kMark + "A", {1}},
        {R"({"a":"\ud800\ud800\udc00"})", kMark + "\U00010000", {1}},
        {R"({"a":"\ud83d\ude00"})", "\U0001F600", {}},
        {R"({"a":"\\ud800"})", R"(\ud800)", {}},
        {R"({"a":"\q\u12"})", kMark + kMark, {1}},
        {"{\"a\":\"a\xff"
         "b\"}",
         "a" + kMark + "b",
         {1}},
        {"{\"a\":\"\xe2\x82\"}", kMark + kMark, {1}},
        {"{\"a\":\"\xed\xa0\x80\"}", kMark + kMark + kMark, {1}},
        {"{\"a\":\"\xef\xbf\xbd é\"}", kMark + " é", {}},
        {"{\n\"z\":\"\xc0\",\n\"a\":\"\\ud800\",\n\"y\":\"\xc0\"\n}", kMark, {2, 3, 4}},
    };
    for (const auto& [text, value, lines] : cases) {
        SCOPED_TRACE(text);
        // The leftover 99 shows that ParseMending clears the list and does not append to it.
        std::vector<int> mended = {99};
        const std::optional<Json> json = Json::ParseMending(text, mended);
        ASSERT_TRUE(json);
        EXPECT_EQ((*json)["a"].AsString(), value);
        EXPECT_EQ(mended, lines);
        EXPECT_EQ(Json::Parse(text).has_value(), lines.empty());
    }
}

// Values made of good and spoilt pieces, in any order: every value is there, each reads as its pieces do, and only a
// spoilt piece brings a mend.
TEST(Json, MendingSpoilsNoValueButItsOwn) {
    const std::string kMark = "\xEF\xBF\xBD";
    // No piece starts with a UTF-8 continuation byte or the second half of a surrogate pair, so a
    // spoilt piece cannot be completed by the one after it. That is why the expected value is
    // simply the readings joined together. A new piece has to keep to this.
    const struct {
        std::string_view written;
        std::string reads;
        bool spoilt = false;
    } pieces[] = {
        {"plain", "plain"},
        {R"(\n\"\\\/)", "\n\"\\/"},
        {R"(\u00e9)", "\xC3\xA9"},
        {"\xC3\xA9", "\xC3\xA9"},
        {R"(\ud83d\ude00)", "\U0001F600"},
        {"\xF0\x9F\x98\x80", "\U0001F600"},
        {R"(\ud800)", kMark, true},
        {"\xFF", kMark, true},
        {"\xC0", kMark, true},
        {"\xE2\x82", kMark + kMark, true},
        {"\xED\xA0\x80", kMark + kMark + kMark, true},
        {R"(\q)", kMark, true},
    };
    // The fixed seed gives the same texts on each run with the same standard library, so a failing
    // round can be repeated.
    std::mt19937 random(29);
    for (int round = 0; round < 300; ++round) {
        std::string text = "{";
        std::vector<std::string> expected;
        bool anySpoilt = false;
        const int values = std::uniform_int_distribution(1, 6)(random);
        for (int value = 0; value < values; ++value) {
            std::string written, reads;
            // The count may be 0, which makes an empty string one of the values.
            for (int count = std::uniform_int_distribution(0, 5)(random); count > 0; --count) {
                const auto& piece =
                    pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
                written += piece.written;
                reads += piece.reads;
                anySpoilt |= piece.spoilt;
            }
            text += fmt::format("{}\"k{}\": \"{}\"", value > 0 ? ",\n" : "", value, written);
            expected.push_back(reads);
        }
        text += "}";
        SCOPED_TRACE(text);

        std::vector<int> mended;
        const std::optional<Json> json = Json::ParseMending(text, mended);
        ASSERT_TRUE(json);
        // Has to stop the test on a mismatch, because the loop below indexes Members by the
        // expected count.
        ASSERT_EQ(json->Members().size(), expected.size());
        for (std::size_t value = 0; value < expected.size(); ++value) {
            EXPECT_EQ(json->Members()[value].second.AsString(), expected[value]) << "k" << value;
        }
        EXPECT_EQ(mended.empty(), !anySpoilt);
        // The mended values must be valid JSON themselves: the strict Parse reads them back as
        // equal.
        EXPECT_EQ(Json::Parse(json->Dump()), json);
    }
}

TEST(Json, MendingStillRefusesATextThatIsNoJson) {
    // Mending stays within strings and does not repair structure. In turn: a string that never
    // closes, a bad byte between members, a backslash before a real line break, and an array cut
    // short.
    for (const std::string& text : {std::string(R"({"a":"\ud800)"), std::string("{\"a\":1,\xff}"),
                                    std::string("{\"a\":\"\\\n\"}"), std::string("[\"a\",")}) {
        SCOPED_TRACE(text);
        std::vector<int> mended;
        std::string error;
        EXPECT_FALSE(Json::ParseMending(text, mended, &error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace mall

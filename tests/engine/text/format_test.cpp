/*
 * Covers the way from values to text and back: single values by pattern, whole format strings,
 * enumeration names and number parsing. Writing is checked by exact text, rounding and sign
 * included. Parsing gives an empty optional for a text it does not accept in full, whereas a
 * broken format string throws FormatError.
 */
#include "engine/text/format.h"

#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/text/numbers.h"

namespace mall {
namespace {

// A negative value, gaps and an underscore are here on purpose, since the names are found without
// any table that declares them.
enum class Fruit { None = -1, Apple, Pear = 7, Quince_2 = 255 };

TEST(Format, WritesValuesByPattern) {
    // Rounding goes by the decimal digits that a value is written with, halves away from zero:
    // 1.05f is stored slightly below 1.05, yet gives 1.1. A negative value that rounds to zero
    // loses its sign, as -0.04 does. The smallest 64-bit integer has no positive counterpart, so
    // it cannot be written by negating it first.
    const struct {
        FormatArg value;
        const char* pattern;
        const char* text;
    } cases[] = {
        {true, "", "True"},
        {std::optional<int>(), "", ""},
        {Fruit::Pear, "", "Pear"},
        {12.5f, "", "12.5"},
        {0.1f, "", "0.1"},
        {0.1 + 0.2, "R", "0.30000000000000004"},
        {1700000000.0, "", "1700000000"},
        {0.0001, "", "0.0001"},
        {0.00001, "", "1E-05"},
        {-1.5e15, "", "-1.5E+15"},
        {0.0, "", "0"},
        {-std::numeric_limits<double>::infinity(), "F1", "-Infinity"},
        {std::numeric_limits<float>::quiet_NaN(), "0.0", "NaN"},
        {7, "D2", "07"},
        {-7, "D2", "-07"},
        {123, "00", "123"},
        {0, "00", "00"},
        {10, "X2", "0A"},
        {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
        {1.05f, "0.0", "1.1"},
        {0.15f, "0.0", "0.2"},
        {2.5, "0", "3"},
        {0.5, "F0", "1"},
        {99.96, "F1", "100.0"},
        {-0.04, "0.0", "0.0"},
        {0.0004, "0.##", "0"},
        {0.005, "0.##", "0.01"},
        {2.5f, "0.###", "2.5"},
        {0.0123, "F6", "0.012300"},
        {1234.5, "$#,##0.00 each", "$1,234.50 each"},
    };
    for (const auto& [value, pattern, text] : cases) EXPECT_EQ(ToText(value, pattern), text) << pattern;
}

TEST(Format, FillsPlacesInAnyOrder) {
    // Doubled braces stand for single ones, and a width of 3 aligns to the right, -3 to the left.
    EXPECT_EQ(Format("{1}{0:00} {{{1}}} [{0,3}|{0,-3}]", 5, "x"), "x05 {x} [  5|5  ]");
    EXPECT_EQ(Format("{0:HH:mm}", DateTime(2026, 1, 2, 3, 4)), "03:04");
    EXPECT_EQ(Join(",", std::vector{1.25, 0.8, 3.0}), "1.25,0.8,3");
}

TEST(Format, RefusesABrokenPattern) {
    // There is one argument, so {1} is already out of range. The width -2147483648 has no positive
    // int to turn into.
    for (const char* pattern : {"{1}", "{-1}", "{}", "{0", "0}", "{name}", "{0,x}", "{0,-2147483648}", "{0:Q}"}) {
        EXPECT_THROW(Format(pattern, 1), FormatError) << pattern;
    }
}

TEST(EnumNames, NamesAndParsesWithoutADeclaration) {
    EXPECT_THAT(EnumValues<Fruit>(), testing::ElementsAre(Fruit::None, Fruit::Apple, Fruit::Pear, Fruit::Quince_2));
    EXPECT_EQ(EnumName(Fruit::None), "None");
    EXPECT_EQ(EnumName(Fruit::Quince_2), "Quince_2");
    EXPECT_EQ(EnumName(Fruit{3}), "3");
    EXPECT_FALSE(IsEnumDefined(Fruit{3}));
    EXPECT_EQ(ParseEnum<Fruit>(" Pear "), Fruit::Pear);
    EXPECT_EQ(ParseEnum<Fruit>("pear"), std::nullopt);
    EXPECT_EQ(ParseEnum<Fruit>("pear", LetterCase::Ignore), Fruit::Pear);
    EXPECT_EQ(ParseEnum<Fruit>("7"), Fruit::Pear);
}

TEST(EnumNames, ReadsLocalAndNarrowEnumerations) {
    // AlsoFirst shares the value 0 with First, so the earlier name wins and the value is counted
    // once.
    enum class Local : std::uint8_t { First, Second, AlsoFirst = 0 };
    EXPECT_EQ(EnumName(Local::AlsoFirst), "First");
    EXPECT_EQ(EnumValues<Local>().size(), 2u);
}

TEST(Numbers, ConversionsSaturate) {
    EXPECT_EQ(SaturateToInt(-2.9), -2);
    EXPECT_EQ(SaturateToInt(3e9), std::numeric_limits<int>::max());
    EXPECT_EQ(SaturateToInt<std::int64_t>(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(RoundToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    // 0.125 is exact in binary and so a true tie: the even neighbour is 0.12, the one away from
    // zero 0.13.
    EXPECT_EQ(RoundHalfEven(0.125, 2), 0.12);
    EXPECT_EQ(RoundHalfAway(0.125, 2), 0.13);
}

TEST(Numbers, ParsingTakesTheWholeTextOrNothing) {
    // A leading zero does not mean octal, which would give 34.
    EXPECT_EQ(ParseInt(" +042\t"), 42);
    EXPECT_EQ(ParseLong("-2147483649"), -2147483649);
    for (const char* text : {"", "-", "+-1", "1.0", "1 2", "0x10", "2147483648"}) EXPECT_FALSE(ParseInt(text)) << text;

    EXPECT_EQ(ParseDouble("-.5E+1"), -5);
    // An allowed comma is skipped without a check that three digits follow, so this is 15 and not
    // 1.5. It may not come first or after the decimal point, as the refusals below show.
    EXPECT_EQ(ParseFloat("1,5", Thousands::Allow), 15);
    EXPECT_EQ(ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
    for (const char* text : {"", ".", "1,5", "inf", "1e", "1e39", "1f"}) EXPECT_FALSE(ParseFloat(text)) << text;
    for (const char* text : {",5", "1.2,3"}) EXPECT_FALSE(ParseFloat(text, Thousands::Allow)) << text;

    EXPECT_EQ(ParseBool(" TRUE "), true);
    EXPECT_EQ(ParseBool("1"), std::nullopt);
}

}  // namespace
}  // namespace mall

/*
 * Checks the kit's JSON reader and writer by their exact output and error texts, and then the
 * config built on them. Config text passes through ZavKitJsonConfig into a ZavKitConfig, where
 * absent or unusable values become defaults. Text that cannot be read at all leaves the kit
 * uninitialized and logs why.
 */
#include "engine/random.h"
#include "kit/config/zav_kit_json_config.h"
#include "kit/runtime/zav_mini_json.h"
#include "kit/zav_kit.h"
#include "support/kit/kit_test.h"

namespace mall::kit {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The text as the writer gives it back, or the reader's complaint.
std::string Rewritten(std::string_view text) {
    try {
        return ZavMiniJson::Serialize(ZavMiniJson::Parse(text));
    } catch (const JsonFormatError& error) {
        return error.what();
    }
}

TEST(KitJson, ReadsItsDialectAndNamesEachMistake) {
    // Empty text reads as null, but blanks alone are an error. A repeated key keeps its first
    // place and takes the last value, so b comes before a with 7. Positions count UTF-16 units: in
    // the row with the emoji it takes two, which puts the bracket at 6. Nesting stops at 64
    // levels, so a million brackets end in an error and not in a stack overflow.
    const std::pair<std::string, std::string> cases[] = {
        {"", "null"},
        {"\u00a0{ \"b\" : 1, \"a\": [true, null], \"b\": 007 }\u2003", R"({"b":7,"a":[true,null]})"},
        {"[2.0, 2.5, 0.00001, 1700000000.0, 100000000000000000000]", "[2,2.5,1E-05,1700000000,1E+20]"},
        {R"("\t\"\u0001\u00e9\/\ud83d\ude00")", R"("\t\"\u0001é/😀")"},
        {"  ", "Unexpected end of JSON"},
        {"1 2", "Trailing characters after JSON value"},
        {"tru", "Expected 'true' at 0"},
        {"+1", "Unexpected character '+' at 0"},
        {"[\"😀\",]", "Unexpected character ']' at 6"},
        {R"({"a":1,})", "Expected key at 7"},
        {R"({"a" 1})", "Expected ':' at 5"},
        {R"({"a":1 2})", "Expected ',' or '}' at 7"},
        {R"({"a":1)", "Unterminated object"},
        {"[1", "Unterminated array"},
        {R"("a)", "Unterminated string"},
        {R"("\)", "Unterminated escape"},
        {R"("\x")", R"(Bad escape '\x')"},
        {R"("\u12")", R"(Bad \u escape)"},
        {"1-2", "Input string was not in a correct format."},
        {std::string(1'000'000, '['), "JSON nested too deeply at 64"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Rewritten(text), expected) << text.substr(0, 60);
    // The reader keeps the difference, though the writer drops the fraction of a whole number.
    EXPECT_TRUE(ZavMiniJson::Parse("12").IsInteger());
    EXPECT_FALSE(ZavMiniJson::Parse("12.0").IsInteger());
}

TEST(KitJson, WhateverSurvivesRandomDamageIsWrittenBackStably) {
    const std::string intact = R"({"a":[1,-2.5e3,true,null,{"b":"\u00e9\ud83d\ude00\n"}],"é":{}})";
    // A fixed seed repeats the same damage on each run.
    Rng rng(7);
    int readable = 0;
    for (int round = 0; round < 10'000; ++round) {
        std::string text = intact;
        for (int edits = rng.Range(1, 4); edits > 0; --edits) {
            // A place equal to the size would still be valid: text[size] is the terminator and
            // replace accepts it as a position.
            const auto place = [&] { return rng.Range(0, static_cast<int>(text.size())); };
            const char byte = rng.Range(0, 2) == 0 ? text[place()] : static_cast<char>(rng.Next());
            const int where = place();
            // Replacing 0 characters inserts the byte, and a count that runs past the end is cut
            // short.
            text.replace(where, rng.Range(0, 3), 1, byte);
        }
        const Json value = ZavMiniJson::TryParse(text);
        if (value.IsNull()) continue;
        ++readable;
        const std::string written = ZavMiniJson::Serialize(value);
        // The damaged text itself may differ from its rewriting, in spacing or number form for
        // instance; what the writer produced must come back unchanged.
        ASSERT_EQ(Rewritten(written), written) << text;
    }
    // Without this the loop would also pass if the reader turned down nearly everything.
    EXPECT_GT(readable, 100);
}

using KitConfig = KitTest;

ZavKitConfig Read(std::string_view json) { return ZavKitJsonConfig::FromJson(json).value().ToKitConfig(); }

TEST_F(KitConfig, WhatIsAbsentOrUnusableTakesItsDefault) {
    const ZavKitConfig config = Read(R"({"general": {"enableDebugLogs": false}, "unknown": 1, "ecpm": null,
        "ads": {"interFrequency": "soon", "FirstInterDelay": 1, "ladder": {"iosRewarded": [{"id": " ", "floor": 2}]}},
        "tiktok": {"enabled": true, "androidOverride": true}, "attribution": {"levelCompletedToken": "old"}})");

    EXPECT_FALSE(config.enableDebugLogs);
    EXPECT_EQ(config.ads.interFrequency, 90);
    // Keys are matched by case, so FirstInterDelay is an unknown key and its 1 is not used.
    EXPECT_EQ(config.ads.firstInterDelay, 120);
    EXPECT_THAT(config.ads.ladder.iosRewarded, ElementsAre(AdLadderRung{" ", 2}));
    // The rung with the blank id is read and kept, but does not count as one.
    EXPECT_FALSE(config.ads.ladder.HasAnyRung());
    EXPECT_THAT(config.ecpm.levelThresholds, ElementsAre(5, 24));
    // With androidOverride set and nothing more given for Android, the general enabled switches on
    // iOS alone.
    EXPECT_FALSE(config.tiktok.IsEnabledOnAndroid());
    EXPECT_TRUE(config.tiktok.IsEnabledOnIos());
    EXPECT_EQ(config.attribution.levelFinishedToken, "");
    // The old token name is the one thing complained about; the wrong type and the unknown keys
    // pass silently.
    EXPECT_THAT(Complaints(), ElementsAre(HasSubstr("rename it back")));
}

TEST_F(KitConfig, ASavedFileReadsBackTheSame) {
    ZavKitConfig config = ShippedConfig();
    config.segment.timeoutSeconds = 0.1f;
    const ZavKitJsonConfig json = ZavKitJsonConfig::FromKitConfig(config);
    json.SaveToFile(settings.dataDir / "kit.json", true);

    EXPECT_EQ(ZavKitJsonConfig::FromFile(settings.dataDir / "kit.json").value().ToJson(false), json.ToJson(false));
    // The float is written in its short form, not with the digits it gains when widened to double.
    EXPECT_THAT(json.ToJson(false), HasSubstr(R"("timeoutSeconds":0.1,)"));
    EXPECT_THAT(json.ToJson(false), HasSubstr(R"({"id":"local-rewarded-high","floor":30})"));
}

TEST_F(KitConfig, OneThatCannotBeReadLeavesTheKitOff) {
    ZavKit::InitializeFromJson("{");
    ZavKit::InitializeFromResourcesFile("nowhere");
    ZavKit::InitializeFromFile("nowhere.json");

    EXPECT_FALSE(ZavKit::IsInitialized());
    // Each of the three calls logs two complaints, first the cause and then the entry point that
    // failed.
    EXPECT_THAT(
        Complaints(),
        ElementsAre("[ZavKit] Failed to parse JSON config: Expected key at 1",
                    "[ZavKit] Failed to initialize from JSON", "[ZavKit] JSON config file not found: Resources/nowhere",
                    "[ZavKit] Failed to initialize from Resources file",
                    "[ZavKit] JSON config file not found: nowhere.json", "[ZavKit] Failed to initialize from file"));
}

}  // namespace
}  // namespace mall::kit

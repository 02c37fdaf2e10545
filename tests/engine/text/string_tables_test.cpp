/*
 * Checks what the player gets to see when language files are damaged, absent or unreadable, and
 * what is logged about it. A spoilt character costs one mark in its own text, an unreadable table
 * gives way to the fallback language, and a language without usable texts drops out of the list.
 * The fallback language is the exception, as losing it throws. Some tests supply their files
 * through overrides, while the one about rights needs real folders on disk.
 */
#include "engine/text/string_tables.h"

#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <sys/stat.h>

#include "engine/storage/text_assets.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class StringTablesTest : public EngineTest {
protected:
    StringTablesTest() {
        settings.assetDir = settings.dataDir / "assets";
        Relaunch();
    }

    static std::string Text(std::string_view key) { return StringTables::Get(kUiStringTable, key); }

    static std::vector<std::string> Codes() {
        std::vector<std::string> codes;
        for (const Locale& locale : StringTables::Locales()) codes.push_back(locale.code);
        return codes;
    }

    void Write(const std::string& name, std::string_view text) const {
        const std::filesystem::path path = settings.assetDir / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // A failed ASSERT leaves just this method, not the test that called it, which then goes on
    // with the old modes.
    void SetModes(const std::string& folder, mode_t modes) const {
        ASSERT_EQ(::chmod((settings.assetDir / folder).c_str(), modes), 0);
    }
};

// A file written by a careless editor, or cut short on a phone: one character in it is spoilt, and the player should
// not lose every other text of the file for it.
TEST_F(StringTablesTest, AFileKeepsItsTextsWhereOneIsNoUtf8) {
    const std::string kMark = "\xEF\xBF\xBD";
    const std::string file = "strings/en/UIStringTable/quests.json";
    const struct {
        std::string text;
        std::string spoilt;  // the text of "spoilt"
        std::string_view warning;
    } cases[] = {
        {"{\n\"quests_title\": \"Quests\",\n\"spoilt\": \"Caf\xe9\"\n}", "Caf" + kMark, "quests.json, line 3"},
        {"{\"spoilt\": \"\\ud83d!\",\n\n\"quests_title\": \"Quests\xff\xfe\"}", kMark + "!", "quests.json, line 1, 3"},
    };
    for (const auto& [text, spoilt, warning] : cases) {
        SCOPED_TRACE(text);
        // Starts each case afresh, so that a table read in the case before does not answer for
        // this one.
        Relaunch();
        TextAssets::Override("strings/locales.json", R"([{"code": "en", "name": "English"}])");
        TextAssets::Override(file, text);
        // Earlier cases may have left complaints, so just those added from here on are compared.
        const std::size_t complained = Complaints().size();
        // The second case spoils the end of this text too, so only its start is the same in both.
        EXPECT_THAT(Text("quests_title"), testing::StartsWith("Quests"));
        EXPECT_EQ(Text("spoilt"), spoilt);
        const std::vector<std::string> complaints = Complaints();
        EXPECT_THAT(std::vector(complaints.begin() + complained, complaints.end()), ElementsAre(HasSubstr(warning)));
    }
}

TEST_F(StringTablesTest, ALanguageListedWithoutTextsIsLeftOut) {
    TextAssets::Override("strings/locales.json",
                         R"([{"code": "xx", "name": "Nowhere"}, {"code": "en", "name": "English"},
                             {"code": "..", "name": "Up"}, {"name": "Nameless"}, {"code": "de", "name": "Deutsch"}])");
    TextAssets::Override("strings/en/UIStringTable/t.json", R"({"level": "Level {0}"})");
    TextAssets::Override("strings/de/UIStringTable/t.json", R"({"level": "Stufe {0}"})");
    // The folder strings/xx does exist, but a file that is no table does not count as texts.
    TextAssets::Override("strings/xx/notes.txt", "not a table");
    EXPECT_THAT(Codes(), ElementsAre("en", "de"));
    // The fallback is the first language that is kept, here 'en', although 'xx' heads the list.
    EXPECT_EQ(Text("level"), "Level {0}");
    EXPECT_THAT(Complaints(), ElementsAre(HasSubstr("the language 'xx', which has no texts in strings/xx;"),
                                          HasSubstr("'..'"), HasSubstr("''")));
}

// Told once each, with the folder and why. Without the language that the others fall back to, nothing can be shown,
// which is for the game to stop on.
TEST_F(StringTablesTest, ALanguageWhoseTextsCannotBeReadIsLeftOutUnlessItIsTheOneTheOthersFallBackOn) {
    if (::geteuid() == 0) GTEST_SKIP() << "needs a user who is not root, who may not read a folder of mode 000";
    Write("strings/locales.json", R"([{"code": "xx", "name": "Nowhere"}, {"code": "en", "name": "English"},
                                       {"code": "de", "name": "Deutsch"}, {"code": "fr", "name": "Français"}])");
    for (const std::string code : {"en", "de", "fr"}) {
        // The doubled braces are for fmt, so the file for 'en' reads {"level": "en {0}"}.
        Write("strings/" + code + "/UIStringTable/t.json", fmt::format(R"({{"level": "{} {{0}}"}})", code));
    }
    const auto denied = [&](const std::string& folder) {
        return (settings.assetDir / folder / "").string() + " cannot be read: Permission denied";
    };
    SetModes("strings/de", 0);
    EXPECT_THAT(Codes(), ElementsAre("en", "fr"));
    EXPECT_EQ(CountLogged("The language 'de' is left out: " + denied("strings/de")), 1);

    // A language's table that can no longer be read gives the texts that the others fall back to.
    SetModes("strings/fr/UIStringTable", 0);
    // Indexes count the languages that are kept: with 'xx' and 'de' left out, 1 is 'fr'.
    ASSERT_TRUE(StringTables::Select(1));
    EXPECT_EQ(Text("level"), "en {0}");
    // The second read gives the same text and must not log the failure again, as the count of 1
    // below shows.
    EXPECT_EQ(Text("level"), "en {0}");
    EXPECT_EQ(CountLogged("Cannot read strings/fr/UIStringTable: " + denied("strings/fr/UIStringTable")), 1);
    SetModes("strings/fr/UIStringTable", 0755);

    SetModes("strings/en", 0);
    // The list of languages was already read above, so the new mode of strings/en is met by a
    // fresh start.
    Relaunch();
    EXPECT_THAT([] { StringTables::Locales(); }, testing::ThrowsMessage<UnreadableFile>(denied("strings/en")));
    // Without these rights an ordinary user could not delete what is in the folders.
    SetModes("strings/en", 0755);
    SetModes("strings/de", 0755);
}

}  // namespace
}  // namespace mall

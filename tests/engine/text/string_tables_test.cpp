#include "engine/text/string_tables.h"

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
        Relaunch();
        TextAssets::Override("strings/locales.json", R"([{"code": "en", "name": "English"}])");
        TextAssets::Override(file, text);
        const std::size_t complained = Complaints().size();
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
    TextAssets::Override("strings/xx/notes.txt", "not a table");
    std::vector<std::string> codes;
    for (const Locale& locale : StringTables::Locales()) codes.push_back(locale.code);

    EXPECT_THAT(codes, ElementsAre("en", "de"));
    EXPECT_EQ(Text("level"), "Level {0}");
    EXPECT_THAT(Complaints(), ElementsAre(HasSubstr("the language 'xx', which has no texts in strings/xx;"),
                                          HasSubstr("'..'"), HasSubstr("''")));
}

}  // namespace
}  // namespace mall

#include "engine/storage/text_assets.h"

#include <fstream>

#include "engine/text/string_tables.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

using testing::ElementsAre;

class TextAssetsTest : public EngineTest {
protected:
    TextAssetsTest() {
        settings.assetDir = settings.dataDir / "assets";
        settings.configDir = settings.dataDir / "elsewhere";
        Relaunch();
    }

    void Write(const std::string& name, std::string_view text) const {
        const std::filesystem::path path = settings.dataDir / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

TEST_F(TextAssetsTest, FindsListsAndOverridesFiles) {
    Write("assets/tables/Times.csv", "\xEF\xBB\xBFid,value");
    Write("assets/tables/maps/First.csv", "first");
    Write("elsewhere/kit.json", "{}");
    EXPECT_EQ(TextAssets::Load("tables/Times"), "id,value");
    EXPECT_EQ(TextAssets::Load("tables/Times.tsv"), std::nullopt);
    EXPECT_EQ(TextAssets::Load("../elsewhere/kit.json"), std::nullopt);
    EXPECT_EQ(TextAssets::LoadConfig("kit"), "{}");
    EXPECT_THAT(TextAssets::List("tables"), ElementsAre("tables/Times.csv", "tables/maps/First.csv"));

    TextAssets::Override("tables/Times", std::nullopt);
    TextAssets::Override("tables/Extra.tsv", "extra");
    EXPECT_EQ(TextAssets::Load("tables/Times.csv"), std::nullopt);
    EXPECT_EQ(TextAssets::Load("tables/Extra"), "extra");
    EXPECT_THAT(TextAssets::List("tables"), ElementsAre("tables/Extra.tsv", "tables/maps/First.csv"));
}

TEST_F(TextAssetsTest, StringTablesJoinTheirFilesAndFallBackOnTheFirstLanguage) {
    Write("assets/strings/locales.json", R"([{"code": "en", "name": "English"}, {"code": "de", "name": "Deutsch"}])");
    Write("assets/strings/en/UIStringTable/a.json", R"({"level": "Level {0}"})");
    Write("assets/strings/en/UIStringTable/b.json", R"({"buy": "Buy"})");
    Write("assets/strings/de/UIStringTable/a.json", R"({"level": "Stufe {0}"})");
    Write("assets/strings/de/UIStringTable/b.json", "{broken");
    int changes = 0;
    StringTables::OnLocaleChanged().Add(listener, [&] { ++changes; });

    EXPECT_EQ(StringTables::Get(kUiStringTable, "level"), "Level {0}");
    EXPECT_FALSE(StringTables::Select(2));
    EXPECT_TRUE(StringTables::Select(1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(StringTables::Get(kUiStringTable, "level"), "Stufe {0}");
    EXPECT_EQ(StringTables::Get(kUiStringTable, "buy"), "Buy");
    EXPECT_THAT(StringTables::Get(kUiStringTable, "sell"), testing::StartsWith("No translation found"));
    EXPECT_EQ(CountLogged("Cannot read strings/de/UIStringTable/b.json"), 1);
}

}  // namespace
}  // namespace mall

/*
 * Looks up text files in real folders made for each test, and checks both what is found and how a
 * refusal is worded. A name that leads to nothing gives an empty optional, while something that is
 * there but cannot be read throws UnreadableFile with its path and the reason. Two tests put such
 * obstacles on disk, by kind of file and by mode. The last goes a layer up, to the string tables
 * read from these files.
 */
#include "engine/storage/text_assets.h"

#include <fstream>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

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
        // An ofstream makes no folders: without this the open would fail silently and the file
        // would just be missing. The temporary stream is closed before Write returns.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
};

TEST_F(TextAssetsTest, FindsListsAndOverridesFiles) {
    // The first three bytes are a UTF-8 byte order mark, which Load is expected to strip.
    Write("assets/tables/Times.csv", "\xEF\xBB\xBFid,value");
    Write("assets/tables/maps/First.csv", "first");
    Write("elsewhere/kit.json", "{}");
    EXPECT_EQ(TextAssets::Load("tables/Times"), "id,value");
    EXPECT_EQ(TextAssets::Load("tables/Times.tsv"), std::nullopt);
    // kit.json does exist at that place, so the empty result shows that a name may not climb out
    // of the asset folder.
    EXPECT_EQ(TextAssets::Load("../elsewhere/kit.json"), std::nullopt);
    EXPECT_EQ(TextAssets::LoadConfig("kit"), "{}");
    EXPECT_THAT(TextAssets::List("tables"), ElementsAre("tables/Times.csv", "tables/maps/First.csv"));

    // An override goes before the disk: an empty one hides Times.csv, which is still there, and
    // Extra.tsv is found with no file behind it. The extension may be left out on either side.
    TextAssets::Override("tables/Times", std::nullopt);
    TextAssets::Override("tables/Extra.tsv", "extra");
    EXPECT_EQ(TextAssets::Load("tables/Times.csv"), std::nullopt);
    EXPECT_EQ(TextAssets::Load("tables/Extra"), "extra");
    EXPECT_THAT(TextAssets::List("tables"), ElementsAre("tables/Extra.tsv", "tables/maps/First.csv"));
}

// Whatever the reason, a file that is there is never taken for a missing one, and the message names it.
TEST_F(TextAssetsTest, SomethingInAFilesPlaceThatIsNoFileIsToldByName) {
    const std::filesystem::path assets = settings.dataDir / "assets";
    std::filesystem::create_directories(assets / "tables" / "Times.csv");
    // Opening a pipe for reading waits for a writer, and none comes here, so a Load that simply
    // opened it would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((assets / "tables" / "Pipe.csv").c_str(), 0644), 0);
    std::filesystem::create_symlink("Loop.csv", assets / "tables" / "Loop.csv");
    Write("elsewhere/profile.json", "{}");
    std::filesystem::create_directories(settings.dataDir / "elsewhere" / "kit.json");

    const auto says = [](std::string_view name, const std::filesystem::path& path, std::string_view reason) {
        SCOPED_TRACE(name);
        EXPECT_THAT([&] { TextAssets::Load(name); },
                    testing::ThrowsMessage<UnreadableFile>(path.string() + " cannot be read: " + std::string(reason)));
    };
    says("tables/Times.csv", assets / "tables" / "Times.csv", "Is a directory");
    says("tables/Pipe", assets / "tables" / "Pipe.csv", "it is not a regular file");
    says("tables/Loop", assets / "tables" / "Loop.csv", "Too many levels of symbolic links");
    // Listing skips the folder called Times.csv but keeps the link and the pipe, although Load
    // refuses both.
    EXPECT_THAT(TextAssets::List("tables"), ElementsAre("tables/Loop.csv", "tables/Pipe.csv"));
    says("config/kit.json", settings.dataDir / "elsewhere" / "kit.json", "Is a directory");
    EXPECT_EQ(TextAssets::Load("tables/Missing.csv"), std::nullopt);
    EXPECT_EQ(TextAssets::Load("missing/Times.csv"), std::nullopt);
    EXPECT_EQ(TextAssets::LoadConfig("profile.json"), "{}");
    EXPECT_EQ(ReadTextFile(assets / "tables" / "Missing.csv"), std::nullopt);
}

TEST_F(TextAssetsTest, AFileOrFolderThatMayNotBeReadIsToldWithTheSystemsReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "needs a user who is not root, who may not read a file of mode 000";
    const std::filesystem::path assets = settings.dataDir / "assets";
    Write("assets/tables/Times.csv", "id,cooldown");
    Write("assets/strings/en/texts.json", "{}");
    Write("assets/strings/locales.json", "[]");
    Write("assets/locked/inner/Times.csv", "id,cooldown");
    ASSERT_EQ(::chmod((assets / "tables" / "Times.csv").c_str(), 0), 0);
    ASSERT_EQ(::chmod((assets / "strings" / "en").c_str(), 0), 0);
    ASSERT_EQ(::chmod((assets / "locked").c_str(), 0), 0);

    const auto says = [](const std::function<void()>& read, const std::filesystem::path& path) {
        EXPECT_THAT(read, testing::ThrowsMessage<UnreadableFile>(path.string() + " cannot be read: Permission denied"));
    };
    says([] { TextAssets::Load("tables/Times"); }, assets / "tables" / "Times.csv");
    // Appending an empty path adds a trailing separator, which is how the message marks a folder.
    says([] { TextAssets::Load("strings/en/texts.json"); }, assets / "strings" / "en" / "");
    says([] { TextAssets::List("strings"); }, assets / "strings" / "en" / "");
    // A folder that may not be searched is named itself, not the file or folder looked for in it.
    for (const std::string_view name : {"locked/inner/Times", "locked/inner/Times.csv", "locked/Times"}) {
        SCOPED_TRACE(name);
        says([&] { TextAssets::Load(name); }, assets / "locked" / "");
    }
    says([] { TextAssets::List("locked/inner"); }, assets / "locked" / "");
    says([&] { ReadTextFile(assets / "locked" / "inner" / "Times.csv"); }, assets / "locked" / "");
    EXPECT_THAT(TextAssets::List("tables"), ElementsAre("tables/Times.csv"));
    // An ordinary user cannot delete what lies in a folder of mode 000, so both folders get their
    // rights back before the test ends. Times.csv can stay as it is, since deleting a file takes
    // rights on its folder.
    ASSERT_EQ(::chmod((assets / "strings" / "en").c_str(), 0755), 0);
    ASSERT_EQ(::chmod((assets / "locked").c_str(), 0755), 0);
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
    // With two languages listed, 2 is one past the last index. The refusal must not reach the
    // listener, or the count below would be 2.
    EXPECT_FALSE(StringTables::Select(2));
    EXPECT_TRUE(StringTables::Select(1));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(StringTables::Get(kUiStringTable, "level"), "Stufe {0}");
    // The broken German b.json costs just its own texts: 'level' still comes from a.json, and
    // 'buy' falls back on English.
    EXPECT_EQ(StringTables::Get(kUiStringTable, "buy"), "Buy");
    EXPECT_THAT(StringTables::Get(kUiStringTable, "sell"), testing::StartsWith("No translation found"));
    EXPECT_EQ(CountLogged("Cannot read strings/de/UIStringTable/b.json"), 1);
}

}  // namespace
}  // namespace mall

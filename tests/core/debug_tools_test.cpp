/*
 * Launches the game and checks its debug console, the export and import of saves as plist text,
 * and the rewriting of shared drive links. The import tests hand text to PPELoader and then read
 * Prefs. A good import also asks the app to quit, so the round trip is judged after a relaunch,
 * while a refused one must leave both the save and the running app as they were.
 */
#include <fstream>
#include <sstream>

#include "core/debug/save_transfer.h"
#include "economy/money/currency_manager.h"
#include "engine/storage/prefs.h"
#include "support/engine/shot.h"
#include "support/game/launch_test.h"

namespace mall {
namespace {

using DebugTools = LaunchTest;

std::string ExportedSave() {
    const auto path = PlayerPrefsToXML::TransformAndSaveAsPlist(PlayerPrefsToXML::GetAllPlayerPrefsFromAndroid());
    return (std::ostringstream() << std::ifstream(path.value()).rdbuf()).str();
}

TEST_F(DebugTools, OnlyTheRemoteValueBringsThemOut) {
    LaunchIntoMap();
    Run(3);
    EXPECT_FALSE(Shows("Console"));

    ServeRemote("debugConsole", true);
    Relaunch();
    LaunchIntoMap();
    Run(3);
    Tap("Console");
    Tap("Add1KMoney");
    Shot("console");
    EXPECT_EQ(CurrencyManager::instance->GetCurrencyValue(CurrencyType::Money), 1000);
}

TEST_F(DebugTools, AnExportedSaveImportsAsItWasAndSurvivesTheWayOut) {
    // Each entry holds something that a text format could spoil: markup in a key, a float with no
    // short decimal form, a percent escape and a CRLF that must stay as written, and text of
    // spaces alone.
    const std::pair<std::string, PrefValue> entries[] = {
        {"a<b>&\"c\"", -7}, {"third", 1.0f / 3}, {"markup", "</string> 100%25 é\r\n"}, {"spaces", "  "}};
    LaunchIntoMap();
    for (const auto& [key, value] : entries) Prefs::Set(key, value);
    const std::string exported = ExportedSave();
    Prefs::DeleteAll();
    // Not in the export, so it must be gone afterwards: the import replaces the save and does not
    // merge into it.
    Prefs::SetInt("stale", 1);

    PPELoader::Instance->ParsePlayerPrefs(exported);
    // Written between the import and the quit, this 0 must not win: the relaunch has to show 1/3.
    Prefs::SetFloat("third", 0);
    EXPECT_TRUE(RunUntil(App::IsQuitRequested, 1.1));
    Relaunch();

    for (const auto& [key, value] : entries) EXPECT_EQ(Prefs::Get(key), value) << key;
    EXPECT_FALSE(Prefs::HasKey("stale"));
}

TEST_F(DebugTools, ABadImportLeavesTheSaveAlone) {
    LaunchIntoMap();
    Prefs::SetInt("kept", 1);
    // In turn: nothing, no plist, a tag left open, and sound markup in which no key has a usable
    // value.
    for (const char* text : {"", "<html><body>Sign in</body></html>", "<dict><key>a</key><integer>1</dict>",
                             "<dict><key>a</key><true/><key>b</key><integer>many</integer><key>c</key></dict>"}) {
        PPELoader::Instance->ParsePlayerPrefs(text);
    }
    Run(2);
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
    EXPECT_FALSE(App::IsQuitRequested());
}

TEST_F(DebugTools, AnImportSkipsWhatItCannotReadAndMayLeaveTheRestOfTheSave) {
    LaunchIntoMap();
    Prefs::SetInt("kept", 1);
    // With this off the import merges, so the old key outlives it. Tags are matched in either
    // case, as INTEGER shows.
    GameOptions::Current().ShouldDeleteAllPrefsWhenLoad = false;
    PPELoader::Instance->ParsePlayerPrefs("<a><key>bad</key><float>x</float><key>good</key><INTEGER>2</INTEGER></a>");
    EXPECT_TRUE(Logged("Error processing key node: <key>bad</key>"));
    EXPECT_FALSE(Prefs::HasKey("bad"));
    EXPECT_EQ(Prefs::GetInt("good"), 2);
    EXPECT_EQ(Prefs::GetInt("kept"), 1);
}

TEST(SharedLinks, BecomeDirectDownloads) {
    EXPECT_EQ(PlayerPrefLoader::TransformGoogleDriveLink("https://x/file/d/Ab1/view?usp=1", "https://host"),
              "https://host/u/0/uc?id=Ab1&export=download");
}

}  // namespace
}  // namespace mall

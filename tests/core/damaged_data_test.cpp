// The shipped game, launched on tables, texts and saves that have been spoilt.
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include <sys/stat.h>
#include <unistd.h>

#include "content/game.h"
#include "core/settings/game_settings.h"
#include "engine/app.h"
#include "engine/errors.h"
#include "engine/storage/prefs.h"
#include "engine/storage/text_assets.h"
#include "engine/text/strings.h"
#include "playtest/prepared_save.h"
#include "support/kit/kit_test.h"

namespace mall {
namespace {

using testing::HasSubstr;

class DamagedData : public KitTest {
protected:
    DamagedData() { InstallGame(*engine); }

    // Until the mall is in sight, and on for as long as its opening offers take.
    void Launch() {
        engine->Launch();
        ASSERT_TRUE(
            RunUntil([] { return GameSettings::instance && !GameSettings::instance->fakeLoading->IsActiveSelf(); }));
        Run(5);
    }
};

TEST_F(DamagedData, AMallOpensWithoutItsOptionalTablesAndWithBrokenTexts) {
    for (const char* table : {"tables/Abilities", "tables/GemPoints", "tables/Times"}) {
        TextAssets::Override(table, std::nullopt);
    }
    TextAssets::Override("tables/Notifications.tsv", "id\theader\tbody\tdays\n1\ta\tb\tNaN\n2\ta\tb\t1e30\n3");
    TextAssets::Override("strings/en/UIStringTable/hud.json", R"({"cut short":)");
    const std::string quests = "strings/en/UIStringTable/daily_rewards.json";
    TextAssets::Override(quests, ReplaceAll(TextAssets::Load(quests).value(), "{0}", "{7} {"));
    Launch();
    EXPECT_TRUE(Logged("The entry (3) of Notifications has no cell"));
    EXPECT_TRUE(Logged("Cannot read strings/en/UIStringTable/hud.json"));
    EXPECT_TRUE(Logged("The text of 'quest_"));
}

// Each would leave the player stuck, or pay them wrongly.
TEST_F(DamagedData, ATableThatTheGameCannotUseStopsItWithTheFileAndRow) {
    const auto shipped = [](const std::string& asset) { return TextAssets::Load(asset).value(); };
    const std::string pass = shipped("tables/Fund1.csv"), quests = shipped("tables/DailyQuests.csv");
    const struct {
        std::string asset;
        std::optional<std::string> text;
        std::string_view says;
    } cases[] = {
        {"tables/Ownerships_Map1.csv", std::nullopt, "tables/Ownerships_Map1.csv"},
        {"tables/Fund1.csv", std::nullopt, "the level pass needs tables/Fund1.csv"},
        {"tables/Fund1.csv", "", "the level pass needs tables/Fund1.csv"},
        {"tables/Fund1.csv", "\x7f\x45\x4c\x46\x02\x01\n\x01\x03", "tables/Fund1.csv, row "},
        {"tables/Fund1.csv", ReplaceAll(pass, "\n3,Money_60,", "\n3,Diamond_60,"), "tables/Fund1.csv, row 3: free"},
        {"tables/Fund1.csv", ReplaceAll(pass, "\n3,Money_60,", "\n3,Money_lots,"), "tables/Fund1.csv, row 3: free"},
        {"tables/GemPoints.csv", "id,value\nownershipGemValue,3\nmoneybag,3\nbooster,-1000",
         "tables/GemPoints.csv, row booster: value must be a whole number, 0 or more, or nothing, not '-1000'"},
        {"tables/DailyQuests.csv", ReplaceAll(quests, "UseBooster,1,", "UseBooster,0,"),
         "tables/DailyQuests.csv, row UseBooster: target"},
        {"tables/DailyQuests.csv", ReplaceAll(quests, "UseBooster,1,", "UseBooster,-1,"),
         "tables/DailyQuests.csv, row UseBooster: target"},
        {"tables/DailyQuests.csv", ReplaceAll(quests, "UseBooster,1,", "UseBooster,one,"),
         "tables/DailyQuests.csv, row UseBooster: target"},
        {"tables/DailyQuests.csv", ReplaceAll(quests, "UseBooster,1,Gem,", "UseBooster,1,Diamond,"),
         "tables/DailyQuests.csv, row UseBooster: names the unknown kind Diamond"},
        {"offers/ChainDealSlots.csv", "item,type,rewardType,amount\n1,Free,Money,-5",
         "offers/ChainDealSlots.csv, line 2: amount must be a number, 0 or more, not '-5'"},
        {"offers/ChainDealSlots.csv", "type, item ,rewardType\n1,Free,Money,-5",
         "offers/ChainDealSlots.csv: the first line must name the columns item, type, rewardType and amount"},
        {"tables/DailyLogin.csv", ReplaceAll(shipped("tables/DailyLogin.csv"), "\n1,MoneyBag_2\n", "\n1,Gem_-5\n"),
         "tables/DailyLogin.csv, row 1: rewards must be prizes such as Gem_20"},
        // The pass of a later map stops the launch too, and not only that map, whose index is then kept.
        {"tables/Fund2.csv", std::nullopt, "the level pass needs tables/Fund2.csv"},
        {"tables/Fund5.csv", ReplaceAll(shipped("tables/Fund5.csv"), "\n28,", "\n27b,"),
         "tables/Fund5.csv, row 28: free needs a prize such as Gem_20, not ''"},
        {"tables/Fund3.csv", ReplaceAll(shipped("tables/Fund3.csv"), "\n-1,Money_", "\n-1,Empty_"),
         "tables/Fund3.csv, row -1: free needs a prize"},
        {"tables/Fund4.csv", ReplaceAll(shipped("tables/Fund4.csv"), "\n0,Money_", "\n0,Diamond_"),
         "tables/Fund4.csv, row 0: free needs a prize"},
        {"tables/Fund1.csv", ReplaceAll(pass, "\n6,Money_80,Gem_3,", "\n6,Money_80,Skin_,"),
         "tables/Fund1.csv, row 6: pro needs a prize such as Gem_20, not 'Skin_'"},
        // A later map's prices too, which would otherwise stop the game only when the player gets there.
        {"tables/Ownerships_Map3.csv",
         ReplaceAll(shipped("tables/Ownerships_Map3.csv"), "\nhamburger1_1,40,", "\nhamburger1_1,forty,"),
         "tables/Ownerships_Map3.csv, row hamburger1_1: cost must be a whole number above 0, not 'forty'"},
        {"tables/Ownerships_Map3.csv",
         ReplaceAll(shipped("tables/Ownerships_Map3.csv"), "\nhamburger1_1,40,4", "\nhamburger1_1,40,-1"),
         "tables/Ownerships_Map3.csv, row hamburger1_1: exp must be a whole number, 0 or more, not '-1'"},
        {"tables/Ownerships_Map3.csv",
         ReplaceAll(shipped("tables/Ownerships_Map3.csv"), "\nhamburger1_1,40,4", "\nhamburger1_1,0,4"),
         "tables/Ownerships_Map3.csv, row hamburger1_1: cost must be a whole number above 0, not '0'"},
        {"tables/Times.csv", "id,cooldown,duration\nbooster,30,thirty\nmoney_bag,90,0",
         "tables/Times.csv, row booster: duration must be a number of seconds, 0 or more, not 'thirty'"},
        {"tables/Times.csv", "id,cooldown\nbooster,30\nmoney_bag,90", "tables/Times.csv, row booster: has no duration"},
        // A cell past the last column, which would be dropped: "1,800" would be read as 1.
        {"tables/Times.csv", "id,cooldown,duration\nbooster,30,1,800\nmoney_bag,90,0",
         "tables/Times.csv, row booster: has 4 cells, and the first line names 3: 'booster,30,1,800'"},
        {"tables/Ownerships_Map3.csv",
         ReplaceAll(shipped("tables/Ownerships_Map3.csv"), "\nhamburger1_1,40,", "\nhamburger1_1,1,040,"),
         "tables/Ownerships_Map3.csv, row hamburger1_1: has 4 cells, and the first line names 3"},
        {"tables/DailyLogin.csv", ReplaceAll(shipped("tables/DailyLogin.csv"), "\n1,MoneyBag_2\n", "\n1,MoneyBag_2,\n"),
         "tables/DailyLogin.csv, row 1: has 3 cells, and the first line names 2"},
        {"offers/ChainDealSlots.csv", "item,type,rewardType,amount\n1,Free,Money,1,5",
         "offers/ChainDealSlots.csv, line 2: has 5 cells, and the first line names 4: '1,Free,Money,1,5'"},
    };
    for (const auto& [asset, text, says] : cases) {
        SCOPED_TRACE(asset + ": " + text.value_or("(none)"));
        Relaunch();
        InstallGame(*engine);
        TextAssets::Override(asset, text);
        EXPECT_THAT([this] { Launch(); }, testing::ThrowsMessage<WiringError>(HasSubstr(says)));
    }
}

// Values that the readers take as they stand, and on which the mall opens: 0 or no gem price is the usual one, a bag
// may be a fraction, the chain's columns come in any order, a chain item may be below 1, the free and elite tiers may
// give their own skin, an ownership may have an experience of 0 and an island an hourly rate of 0.
TEST_F(DamagedData, TablesThatTheReadersTakeAsTheyStandLetTheMallOpen) {
    // The shipped table with each change made; a change that finds nothing to replace would leave the case untried.
    const auto changed = [](const std::string& asset,
                            std::initializer_list<std::pair<std::string_view, std::string_view>> changes) {
        std::string text = TextAssets::Load(asset).value();
        for (const auto& [from, to] : changes) {
            const std::string before = std::exchange(text, ReplaceAll(text, from, to));
            EXPECT_NE(text, before) << asset << " has no " << testing::PrintToString(std::string(from));
        }
        return text;
    };
    const std::pair<std::string, std::string> cases[] = {
        {"tables/Ownerships_Map1.csv",
         changed("tables/Ownerships_Map1.csv", {{"\nhamburger1_1,40,4", "\nhamburger1_1,40,0"}})},
        {"tables/Islands.csv", changed("tables/Islands.csv", {{"\nMap2,7200,", "\nMap2,0,"}})},
        {"tables/GemPoints.csv", "id,value\nownershipGemValue,0\nmoneybag,\nbooster"},
        {"tables/DailyLogin.csv",
         changed("tables/DailyLogin.csv", {{"\n1,MoneyBag_2\n", "\n1,MoneyBag_1.5 Gem Skin\n"}})},
        {"offers/ChainDealSlots.csv", "type,item,rewardType,amount\nFree,1,Money,2\nFree,2,Gem,5\nFree,0,Gem,"},
        {"offers/ChainDealSlots.csv",
         "item, type, rewardType, amount\n1, Free, Money, 2\n2,Free,Gem,5\n-3,Free,Token,1"},
        {"tables/Fund1.csv",
         changed("tables/Fund1.csv", {{",Skin_astronaut", ",Skin_"}, {"\n3,Money_60,", "\n3,Skin_,"}})},
    };
    for (const auto& [asset, text] : cases) {
        SCOPED_TRACE(asset + ": " + text);
        Relaunch();
        InstallGame(*engine);
        TextAssets::Override(asset, text);
        Launch();
        EXPECT_FALSE(Logged("cannot use"));
    }
}

// The shipped data in a folder of the test's own, where its files can be spoilt on disk.
class DamagedFiles : public DamagedData {
protected:
    DamagedFiles() {
        shipped_ = App::Settings().assetDir;
        settings.assetDir = settings.dataDir / "shipped";
        std::filesystem::copy(shipped_, settings.assetDir, std::filesystem::copy_options::recursive);
        settings.configDir = settings.assetDir / "config";
    }

    enum class Spoil { ByALinkToItself, ByTakingAwayItsModes };

    // Each file the launch needs stops it; the others are told, and the mall opens without them.
    void ExpectEachToldOf(Spoil spoil, std::string_view reason) {
        const struct {
            std::string name;
            bool needed;
        } files[] = {{"tables/Times.csv", true},           {"tables/Ownerships_Map1.csv", true},
                     {"tables/DailyLogin.csv", true},      {"config/remote-values.json", false},
                     {"config/profile.json", false},       {"config/zavkit-config.json", false},
                     {"config/GameAnalytics.json", false}, {"events/LevelFinished.csv", false}};
        for (const auto& [name, needed] : files) {
            SCOPED_TRACE(name);
            const std::filesystem::path file = settings.assetDir / name;
            if (spoil == Spoil::ByALinkToItself) {
                std::filesystem::remove(file);
                std::filesystem::create_symlink(file.filename(), file);
            } else {
                ASSERT_EQ(::chmod(file.c_str(), 0), 0);
            }
            const std::string told = file.string() + " cannot be read: " + std::string(reason);
            const auto launch = [this] {
                Relaunch();
                InstallGame(*engine);
                Launch();
            };
            if (needed) {
                EXPECT_THAT(launch, testing::ThrowsMessage<std::exception>(HasSubstr(told)));
            } else {
                launch();
                EXPECT_TRUE(Logged(told));
            }
            std::filesystem::remove(file);
            std::filesystem::copy_file(shipped_ / name, file);
        }
    }

private:
    std::filesystem::path shipped_;
};

TEST_F(DamagedFiles, ALinkInAFilesPlaceThatLeadsBackToItselfIsToldByName) {
    ExpectEachToldOf(Spoil::ByALinkToItself, "Too many levels of symbolic links");
}

TEST_F(DamagedFiles, AFileThatMayNotBeReadIsToldWithTheSystemsReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "needs a user who is not root, who may not read a file of mode 000";
    ExpectEachToldOf(Spoil::ByTakingAwayItsModes, "Permission denied");
}

// The tables' folder, and the texts that every language falls back to, stop the launch; another language is left out.
TEST_F(DamagedFiles, AFolderThatMayNotBeReadIsToldByNameWithTheSystemsReason) {
    if (::geteuid() == 0) GTEST_SKIP() << "needs a user who is not root, who may not read a folder of mode 000";
    const std::filesystem::path strings = settings.assetDir / "strings";
    std::filesystem::copy(strings / "en", strings / "de", std::filesystem::copy_options::recursive);
    std::ofstream(strings / "locales.json")
        << R"([{"code": "en", "name": "English"}, {"code": "de", "name": "Deutsch"}])";
    const struct {
        std::string folder;
        bool needed;
    } folders[] = {{"tables", true}, {"strings/en", true}, {"strings/en/UIStringTable", true}, {"strings/de", false}};
    for (const auto& [folder, needed] : folders) {
        SCOPED_TRACE(folder);
        const std::filesystem::path path = settings.assetDir / folder;
        ASSERT_EQ(::chmod(path.c_str(), 0), 0);
        const std::string told = (path / "").string() + " cannot be read: Permission denied";
        const auto launch = [this] {
            Relaunch();
            InstallGame(*engine);
            Launch();
        };
        if (needed) {
            EXPECT_THAT(launch, testing::ThrowsMessage<std::exception>(HasSubstr(told)));
        } else {
            launch();
            EXPECT_EQ(CountLogged(told), 1);
        }
        // Stopped by what checks the launch, and not by an exception that ends a callback and lets the rest go on.
        EXPECT_EQ(Errors::UncaughtCount(), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0755), 0);
    }
}

TEST_F(DamagedData, AMallOpensWhateverItsSaveHolds) {
    using Limits = std::numeric_limits<int>;
    const std::array<PrefValue, 3> nonsense[] = {
        // In place of each int, float and text.
        {Limits::max(), 1e30f, "9999-12-31T23:59:59.999Z"},
        {Limits::min(), -1e30f, "-9223372036854775808"},
        {"junk", 7, 0.5f},
    };
    SaveAsOwningAll();
    Prefs::SetInt("prestiged0", 1);
    Launch();
    settings.launchUnixSeconds += 2 * 24 * 3600;  // the daily gifts begin
    Relaunch();
    for (const char* count : {"DailyRewards_FinishedWeeks", "DailyRewards_DayPassed", "questResetCount"})
        Prefs::SetInt(count, 1);
    std::map<std::string, std::size_t> typeOfKey;
    for (const std::string& key : Prefs::Keys()) typeOfKey[key] = Prefs::Get(key)->index();

    for (const auto& byType : nonsense) {
        SCOPED_TRACE(testing::PrintToString(byType));
        InstallGame(*engine);
        for (const auto& [key, type] : typeOfKey) Prefs::Set(key, byType[type]);
        Launch();
        Relaunch();
    }
}

}  // namespace
}  // namespace mall

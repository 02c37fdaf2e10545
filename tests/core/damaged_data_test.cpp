// The shipped game, launched on tables, texts and saves that have been spoilt.
#include <limits>

#include "content/game.h"
#include "core/settings/game_settings.h"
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
    for (const char* table : {"tables/Abilities", "tables/Fund1", "tables/GemPoints", "tables/Times"}) {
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

TEST_F(DamagedData, AMallWithoutItsPricesSaysWhichTableItNeeds) {
    TextAssets::Override("tables/Ownerships_Map1", std::nullopt);
    EXPECT_THAT([this] { Launch(); }, testing::ThrowsMessage<WiringError>(HasSubstr("tables/Ownerships_Map1.csv")));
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

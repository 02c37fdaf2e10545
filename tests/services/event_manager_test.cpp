/*
 * Raises game events on the event manager and checks what reaches attribution, analytics and the
 * log. A spy takes the place of the attribution service and notes each event as one line of text,
 * token first, while the other events are read back from the journal. The last test calls the
 * token table's parser directly.
 */
#include "services/event_manager.h"

#include "content/prefabs/economy.h"
#include "content/prefabs/event_manager.h"
#include "engine/text/format.h"
#include "support/game/game_test.h"

namespace mall {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Keeps the tokens, which the stand-in's journal leaves out.
struct AttributionSpy : sdk::IAttribution {
    void TrackEvent(const std::string& token, const sdk::CallbackParameters& parameters) override {
        // Builds the line as the token followed by " name=value" for each parameter, in the order
        // given, so the tests check that order too.
        std::string& line = events.emplace_back(token);
        for (const auto& [name, value] : parameters) line += " " + name + "=" + value;
    }
    void Start(sdk::AttributionSetup) override {}
    void GetAttribution(std::function<void(const std::optional<sdk::AttributionAnswer>&)>) override {}
    void GetAdid(std::function<void(const std::string&)>) override {}
    void TrackAdRevenue(const sdk::AttributedRevenue&) override {}
    void AddGlobalCallbackParameter(const std::string&, const std::string&) override {}

    std::vector<std::string> events;
};

struct GameEvents : GameTest {
    GameEvents() { Build(prefabs::AddCurrencies); }

    // Looks the manager up at each call, because a relaunch replaces it.
    static EventManager& Manager() { return *EventManager::instance; }

    // Refers to the list inside the spy, which Install now owns. Members are set up before the
    // constructor's body, so the spy is in place when the currencies are built.
    std::vector<std::string>& attributed = sdk::Install<sdk::IAttribution>(std::make_unique<AttributionSpy>()).events;
};

TEST_F(GameEvents, AFinishedLevelReachesAllThreeServicesAndNoTokenIsLogged) {
    // The names are indexed by map number: map 1 is "City", and the empty entry stands for map 0.
    Manager().eventMapNames = {"", "City"};
    Manager().LevelFinishedEvent(4);

    EXPECT_THAT(attributed,
                ElementsAre("z5tn2c map=1 prestige=0 level=4 score=0", "local-1-1-4 map=1 prestige=0 level=4 score=0"));
    EXPECT_THAT(SentNames("analytics", "event"), ElementsAre("levelCompleteTime", "levelComplete"));
    EXPECT_EQ(Events("levelComplete").at(0).fields,
              (sdk::Fields{{"mapName", "City"}, {"prestigeLevel", 1}, {"level", 4}}));
    EXPECT_NE(JournalFile().find("prestige_0"), std::string::npos);
    EXPECT_FALSE(Logged("z5tn2c") || Logged("local-1-1-4"));
}

TEST_F(GameEvents, TheLevelClockSurvivesAQuitAndASecondManager) {
    Run(10);
    Manager().LevelStartedEvent(1);
    Run(20);
    Build(prefabs::AddEventManager);
    Run(30.2);
    EXPECT_EQ(Scene::FindAll<EventManager>().size(), 1u);

    Relaunch();
    Run(30.2);
    Manager().LevelCompleteTimeEvent();
    Manager().LevelCompleteTimeEvent();
    // The 10 s before the level started do not count: 20 + 30.2 before the quit and 30.2 after it
    // make 80.4, reported as 80. The time from before the quit is used up by that report, so the
    // second gives 30.
    EXPECT_EQ(FieldText(Events("levelCompleteTime").at(0), "complete_seconds"), "80");
    EXPECT_EQ(FieldText(Events("levelCompleteTime").at(1), "complete_seconds"), "30");
}

TEST_F(GameEvents, EveryRewardedViewCountsButOnlyMilestonesAreReported) {
    Manager().rv_watchDictionary = {{2, "second"}};
    // The first view is reported by its placement's token. The second has no token of its own but
    // reaches the milestone of 2, and the third sends nothing.
    for (const char* placement : {"booster", "untracked", "untracked"}) Manager().RewardEvent(placement);
    EXPECT_THAT(attributed, ElementsAre("local-booster prestige=0 currentLevel=0", "second"));
}

TEST_F(GameEvents, LessonsAndQuestsWithoutATokenSendNothing) {
    Manager().TutorialEvent("None", 0, "ShopOpen");
    Manager().TutorialEvent("Unheard", 1, "Unheard");
    Manager().DailyQuestEvent(999, 1);
    EXPECT_THAT(attributed, IsEmpty());
    EXPECT_THAT(SentNames("analytics", "event"), IsEmpty());

    Manager().TutorialEvent("BurgerTutorial", 6, "Burger");
    Manager().DailyQuestEvent(1, 6);
    EXPECT_THAT(SentNames("analytics", "event"), ElementsAre("tutorialStep", "dailyQuestCompleted"));
}

TEST(EventTokens, TheTableSkipsItsHeaderAndShortLinesAndTrimsCells) {
    CSVTokenParser::Cache cache;
    // The header would match "wanted" if it were not skipped. The fourth line gives the token once
    // spaces and quotes are trimmed, and it wins over the later row with the same name.
    const std::string csv = "header,wanted\r\n\r\nlonely\n \"abc\" , \"wanted\",extra\nlater,wanted";
    EXPECT_EQ(CSVTokenParser::FindToken(csv, "wanted", cache), "abc");
    EXPECT_EQ(CSVTokenParser::FindToken(csv, "lonely", cache), "");
}

}  // namespace
}  // namespace mall

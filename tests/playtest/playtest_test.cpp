/*
 * Runs whole launches of the game from short scripts and judges them by what they print, what they
 * complain of and the closing report. Launch starts a game on a named save in the test's temporary
 * folder, runs the script, ends the game and hands back an Outcome. The same name used twice in a
 * test therefore resumes a save, while different names start apart. The tests of rough handling
 * add kills and random taps, after which the game must still be playable.
 */
#include "playtest/playtest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/time.h"
#include "playtest/rough/kills.h"
#include "playtest/rough/recovery.h"
#include "playtest/script.h"

namespace mall {
namespace {

using testing::HasSubstr;

class PlaytestTest : public testing::Test {
protected:
    struct Outcome {
        bool passed = false;
        std::string output, complaints, report;
    };

    ~PlaytestTest() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Folder(const std::string& save) const { return folder_ / save; }

    // One launch, on the save of that name.
    Outcome Launch(const std::string& save, const std::string& script, PlaytestOptions options = {}) const {
        options.app.dataDir = Folder(save);
        // A local, so the game is gone when Launch returns, and the next launch on this save never
        // overlaps with it.
        Playtest game(options);
        std::istringstream lines(script);
        std::ostringstream output, complaints;
        const bool passed = RunScript(game, lines, output, complaints);
        Outcome outcome{passed, output.str(), complaints.str(), game.Finish()};
        // Checked even when the script fails, so a test that expects a refusal still requires a
        // game without errors.
        EXPECT_THAT(outcome.report, HasSubstr(R"("errors":0)"));
        return outcome;
    }

    // Takes the report from the hash to its end. If there is no hash, find gives npos and substr
    // throws, so two reports without one cannot pass as equal.
    static std::string StateHash(const Outcome& run) { return run.report.substr(run.report.find("state_hash")); }

private:
    static std::filesystem::path MakeFolder() {
        std::string path = std::filesystem::temp_directory_path() / "mall-playtest-XXXXXX";
        return mkdtemp(path.data());
    }

    std::filesystem::path folder_ = MakeFolder();
};

TEST_F(PlaytestTest, AScriptStopsAtItsFirstBadLine) {
    const std::pair<std::string, std::string> kCases[] = {
        {"dance", "no such command"},     {"wait soon", "soon is not a number"},
        {"wait 0 0", "more on the line"}, {"play-until Nothing 1 0.1", "The time is up"},
        {"tap Nothing", "No button"},
    };
    for (const auto& [line, complaint] : kCases) {
        // Remarks and blank lines count, which puts the bad line third. The get after it would
        // print something if the script went on, so empty output proves that it stopped.
        const Outcome run = Launch("save", "# a remark\n\n" + line + "\nget CachedMapIndex");
        EXPECT_FALSE(run.passed);
        EXPECT_THAT(run.complaints, testing::AllOf(HasSubstr("line 3"), HasSubstr(complaint)));
        EXPECT_EQ(run.output, "");
    }
}

TEST_F(PlaytestTest, AScriptWalksTapsAndReads) {
    const Outcome run = Launch("save", "wait 12\nwalk 0 2\ntap Settings\nwait 1\nlist\nget Stage0OwnershipmallDoor1_1",
                               {.ownAll = true});
    EXPECT_TRUE(run.passed) << run.complaints;
    EXPECT_THAT(run.output, testing::AllOf(HasSubstr("button Close"), HasSubstr("Stage0OwnershipmallDoor1_1=1")));
}

TEST_F(PlaytestTest, TheSameSeedAndScriptGiveTheSameGame) {
    const std::string script = "play 50";
    // Each run has a save of its own, since a second run on the first one's save would begin where
    // that ended.
    const std::string first = StateHash(Launch("first", script));
    EXPECT_EQ(StateHash(Launch("second", script)), first);
    // Another seed must change the hash, or a hash that is the same for every game would pass the
    // line above.
    EXPECT_NE(StateHash(Launch("third", script, {.app = {.seed = 2}})), first);
}

// ---- The first map

const std::string kPlayToFirstHire = "play-until Stage0OwnershiphamburgerHelper1_1 1 300";

TEST_F(PlaytestTest, ANewPlayerHiresTheFirstHelperWithinFiveMinutes) {
    const Outcome run = Launch("save", "play-until Stage0OwnershipmallDoor1_1 1 30\n" + kPlayToFirstHire);
    EXPECT_TRUE(run.passed) << run.complaints;
}

TEST_F(PlaytestTest, TheFirstInterstitialWaitsForTheFirstHire) {
    // 150 s without a hire must not set the flag. The next launch resumes this save, hires and
    // then finds it set.
    EXPECT_EQ(Launch("slow", "play 20\nwait 130\nget firstInterShown").output.find("=1"), std::string::npos);
    EXPECT_THAT(Launch("slow", kPlayToFirstHire + "\nplay 10\nget firstInterShown").output, HasSubstr("=1"));
}

// A value spoilt on the server, one that the game never even reads, and the player stood before "No connection".
TEST_F(PlaytestTest, ANewPlayerIsNotLockedOutByASpoiltRemoteValue) {
    // Goes up two levels from the running program: for build/bin/tests this is build/data/config.
    const std::filesystem::path shipped =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data" / "config";
    const std::filesystem::path config = Folder("config");
    std::filesystem::copy(shipped, config, std::filesystem::copy_options::recursive);
    // One value holds half of a surrogate pair, the other a byte that never occurs in UTF-8. The
    // literal is split after \xff because the b would otherwise be read as another hex digit. The
    // unnamed stream closes with the statement, so the file is complete before the launch.
    std::ofstream(config / "remote-values.json") << "{\"unread\": \"a\\ud800b\", \"other\": \"a\xff"
                                                    "b\"}";
    const Outcome run = Launch("save", "play-until Stage0OwnershipmallDoor1_1 1 30", {.app = {.configDir = config}});
    EXPECT_TRUE(run.passed) << run.complaints;
}

// Before the door, in the ceremony, at the first till, and before each of the next two shops.
class QuitInTheLessons : public PlaytestTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(AfterSeconds, QuitInTheLessons, testing::Values(6, 9, 22, 36, 66));

TEST_P(QuitInTheLessons, LeavesNobodyStuck) {
    // Just the quitting matters here. The second launch has to get from there to the first hire.
    Launch("save", "play " + std::to_string(GetParam()));
    const Outcome run = Launch("save", kPlayToFirstHire);
    EXPECT_TRUE(run.passed) << run.complaints;
}

TEST_F(PlaytestTest, AMallIsAsItWasLeft) {
    const std::string questions = "get CurrencyMoney\nget ProgressExpLevel\nget Stage0Ownershippizza1_1";
    // Ends with a wait, not play, so that the figures have settled before they are read. The
    // relaunch also just waits, and its answers must match to the letter.
    const Outcome left = Launch("save", "play-until Stage0Ownershippizza1_1 1 120\nplay 15\nwait 5\n" + questions);
    ASSERT_THAT(left.output, HasSubstr("pizza1_1=1"));
    EXPECT_EQ(Launch("save", "wait 10\n" + questions).output, left.output);
}

// Owning all of City on a save that has gone on to a later map is a trip back there: the map shows City, and City
// can be begun again.
TEST_F(PlaytestTest, OwningAllOfAnEarlierMapLeavesTheSaveAsTravelWould) {
    ASSERT_TRUE(Launch("save", "wait 1", {.map = 2}).passed);
    const Outcome city = Launch("save", "get lastOpenedMap\nplay 8\ntap Map\nwait 10\nget CachedMapIndex\nprestige 300",
                                {.map = 0, .ownAll = true});
    EXPECT_TRUE(city.passed) << city.complaints;
    EXPECT_THAT(city.output, HasSubstr("lastOpenedMap=2\n"));
    EXPECT_THAT(city.output, HasSubstr("CachedMapIndex=0\n"));
}

// ---- Rough handling

TEST_F(PlaytestTest, KillsLoseNoPurchase) {
    std::ostringstream kills;
    PlayThroughKills({.app = {.dataDir = Folder("save")}}, 2, kills);
    // The count after the second kill must not begin with 0: a run that bought nothing would have
    // had nothing to lose.
    EXPECT_THAT(kills.str(), testing::ContainsRegex("kill 2 .*: [1-9][0-9]* purchases"));
}

TEST_F(PlaytestTest, KillsDuringTheLessonsLeaveNobodyStuck) {
    std::ostringstream moments;
    SweepKillsThroughLessons({.app = {.dataDir = Folder("swept")}}, 3, moments);
    EXPECT_THAT(moments.str(), testing::ContainsRegex("moment 3: killed [0-9.]+ s after its launch, then hired"));
}

TEST_F(PlaytestTest, AMonkeyLeavesANewGamePlayable) {
    const Outcome run = Launch("save", "monkey 60\ncarry-on 120", {.money = 5000});
    EXPECT_TRUE(run.passed) << run.complaints;
}

TEST_F(PlaytestTest, AMonkeyLeavesAWholeMallPlayable) {
    const Outcome run = Launch("save", "monkey 60", {.map = 3, .ownAll = true, .gems = 20});
    EXPECT_TRUE(run.passed) << run.complaints;
    // Two digits or more, so at least ten buttons: a monkey stuck on one panel would not get
    // there.
    EXPECT_THAT(run.output, testing::ContainsRegex("taps on [0-9][0-9]+ buttons"));
}

TEST_F(PlaytestTest, AStoppedClockIsFoundOut) {
    Playtest game({.app = {.dataDir = Folder("save")}});
    // Passes while the clock runs, so the exception below can be put down to the time scale alone.
    InsistOnWayOut(game);
    Time::SetScale(0);
    EXPECT_THAT([&] { InsistOnWayOut(game); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr("time scale")));
}

}  // namespace
}  // namespace mall

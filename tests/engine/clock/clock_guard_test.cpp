#include "engine/clock/clock_guard.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/prefs.h"
#include "engine/text/wall_clock.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

constexpr double kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;

// Features that wait for a stored time, as the game's do: each is paid once its time has come, and then waits a period
// again, the daily reward until the next midnight.
struct Feature {
    std::string name;
    TimeSpan period;
    bool untilMidnight = false;
};
const Feature kLogin{"login", TimeSpan::FromDays(1), true};
const Feature kQuests{"quests", TimeSpan::FromDays(1)};
const Feature kSale{"sale", TimeSpan::FromHours(1)};
const Feature kChain{"chain", TimeSpan::FromHours(20)};
const Feature kRest{"rest", TimeSpan::FromHours(72)};
const Feature kFeatures[] = {kLogin, kQuests, kSale, kChain, kRest};

class ClockGuardTest : public EngineTest {
protected:
    ClockGuardTest() {
        settings.wallClock = [this] { return clock; };
    }

    // A launch at this clock: the names of the features paid, each storing when it is next due.
    std::string Launch(double unixSeconds) {
        clock = unixSeconds;
        Relaunch();
        ClockGuard::NoteTheClock();  // as the game does at every launch
        const DateTime now = WallClock::UtcNow();
        std::string paid;
        for (const Feature& feature : kFeatures) {
            const std::string key = "Due_" + feature.name;
            const std::optional<DateTime> stored = DateTime::ParseExact(Prefs::GetString(key), kUtcMillisecondsPattern);
            DateTime due = stored ? ClockGuard::DueTime(feature.name, *stored, now, feature.period) : now;
            if (now >= due) {
                paid += (paid.empty() ? "" : " ") + feature.name;
                due = feature.untilMidnight ? now.Date().AddDays(1) : now + feature.period;
            }
            Prefs::SetString(key, due.ToText(kUtcMillisecondsPattern));
            nextDue[feature.name] = (due - now).TotalHours();
        }
        return paid;
    }

    double clock = 0;
    std::map<std::string, double> nextDue;  // hours from the launch
};

double Hours(int hours, int minutes) { return hours + minutes / 60.0; }

double At(int year, int month, int day, int hour, int minute) {
    return (DateTime(year, month, day, hour, minute, 0) - DateTime(1970, 1, 1, 0, 0, 0)).TotalSeconds();
}

TEST_F(ClockGuardTest, ASwingBackAndForthPaysNothingAndALaunchFarAheadIsWaitedForOnTheRightDates) {
    // Just after midnight, when the daily reward has a whole day to wait.
    double real = At(2026, 2, 1, 0, 5);
    EXPECT_EQ(Launch(real), "login quests sale chain rest");
    struct Visit {
        double back;  // how far the clock is set behind the real time, which moves on a minute a launch
        std::map<std::string, double> due;  // hours from the launch to what is next due, where it is checked
    };
    const Visit swings[] = {
        {kHour, {{"login", Hours(24, 54)}, {"sale", Hours(1, 59)}}},
        {0, {{"login", Hours(23, 53)}}},
        {kDay, {{"login", Hours(47, 52)}, {"rest", Hours(95, 57)}}},
        {0, {{"login", Hours(23, 51)}}},
        // Across two midnights, as a change between the farthest time zones does.
        {26 * kHour, {{"login", Hours(49, 50)}, {"quests", Hours(49, 55)}}},
        {0, {{"login", Hours(23, 49)}, {"quests", Hours(23, 54)}}},
        {2 * kDay, {{"login", Hours(71, 48)}}},
        {0, {{"login", Hours(23, 47)}}},
        // Further back, the clock is left behind, and everything waits a period from it.
        {4 * kDay, {{"login", 24}, {"quests", 24}, {"sale", 1}, {"chain", 20}, {"rest", 72}}},
        {0,
         {{"login", Hours(23, 45)},
          {"quests", Hours(23, 50)},
          {"sale", Hours(0, 50)},
          {"chain", Hours(19, 50)},
          {"rest", Hours(71, 50)}}},
        {10 * kDay, {{"login", 24}, {"sale", 1}}},
        {0, {{"login", Hours(23, 43)}, {"sale", Hours(0, 48)}}},
    };
    for (const auto& [back, due] : swings) {
        real += kMinute;
        EXPECT_EQ(Launch(real - back), "") << back / kHour << " hours back";
        for (const auto& [name, hours] : due) EXPECT_NEAR(nextDue[name], hours, 1e-6) << name << " " << back / kHour;
    }

    // The clock set to 2100 once pays there what is due, and that counts as each feature's next payment on the right
    // dates, which wait for it; how long is held by the bounds test's rows.
    EXPECT_EQ(Launch(At(2100, 1, 1, 12, 0)), "login quests sale chain rest");
    const std::pair<double, std::string> rightDates[] = {
        {kMinute, ""}, {kHour, ""}, {kDay, "sale"}, {2 * kDay, "login quests sale chain"}, {kHour, "sale"}};
    for (const auto& [later, paid] : rightDates) {
        real += later;
        EXPECT_EQ(Launch(real), paid) << later / kHour;
    }
    // A swing back on the right dates to the clock set back before pays nothing: what the right dates paid since it was
    // left is waited for there too, though the days have passed under it as well.
    EXPECT_EQ(Launch(real + kMinute - 4 * kDay), "");
    EXPECT_EQ(Launch(real + 2 * kMinute), "");
}

TEST_F(ClockGuardTest, AClockSetBackUpToTwoDaysIsWaitedForAndFurtherIsLeftBehind) {
    double real = At(2026, 1, 31, 12, 0);
    Launch(real);
    // How far back, and how long the quests then wait: up to two days back the day is lengthened by as much; further
    // back, the latest clock is taken for the wrong one and they wait a day from that clock, which then holds for a
    // clock set back within two days of it.
    const std::tuple<double, double> cases[] = {
        {kDay, 2 * 24}, {2 * kDay, 3 * 24}, {2 * kDay + kMinute, 24}, {3 * kDay, Hours(47, 59)}, {30 * kDay, 24}};
    for (const auto& [back, quests] : cases) {
        EXPECT_EQ(Launch(real - back), "") << back;
        EXPECT_NEAR(nextDue["quests"], quests, 0.01) << back;
        EXPECT_EQ(Launch(real), "") << back;
        EXPECT_NEAR(nextDue["quests"], 24, 0.01) << back;
    }
    // A real day pays once, and a little more pays nothing.
    EXPECT_EQ(Launch(real + kDay), "login quests sale chain");
    EXPECT_EQ(Launch(real + kDay + kMinute), "");
}

TEST_F(ClockGuardTest, ASwingBetween2100AndNowPaysOnlyWhatEachClockHasComeTo) {
    const double real = At(2026, 1, 31, 12, 0), far = At(2100, 1, 1, 12, 0);
    Launch(real);
    EXPECT_EQ(Launch(far), "login quests sale chain rest");
    for (int swing = 1; swing <= 4; ++swing) {
        EXPECT_EQ(Launch(real + swing * kMinute), "") << swing;
        EXPECT_EQ(Launch(far + swing * kMinute), "") << swing;
    }
    // The clock far ahead pays as it moves on, and each sale it starts moves the right dates' next one on by an hour:
    // the one due an hour after the start, and the one after it, have been taken in 2100.
    EXPECT_EQ(Launch(far + kHour + kMinute), "sale");
    EXPECT_EQ(Launch(real + kHour + kMinute), "");
}

// A sale taken under a clock ahead is owed by the right clock, whose next sale it moved on by an hour. Met again, the
// right clock cannot tell how much real time has passed since the sale ahead: it waits for the sale moved on, or for an
// hour from then if that is later, whether or not the sale moved on has come.
TEST_F(ClockGuardTest, WhatAClockAheadPaidIsWaitedForAPeriodFromWhenTheRightClockNextMeetsIt) {
    const double real = At(2026, 1, 31, 12, 0);
    for (const auto& [later, sale] : {std::pair{30 * kMinute, 1.5}, {90 * kMinute, 1.0}, {3 * kHour, 1.0}}) {
        Prefs::DeleteAll();
        EXPECT_EQ(Launch(real), "login quests sale chain rest");
        EXPECT_EQ(Launch(real + kMinute + 10 * kDay), "login quests sale chain rest");
        EXPECT_EQ(Launch(real + later), "") << later / kMinute;
        EXPECT_NEAR(nextDue["sale"], sale, 1e-6) << later / kMinute;
    }
}

TEST_F(ClockGuardTest, AFirstLaunchOrASaveFromBeforeTheGuardStartsFromNow) {
    EXPECT_FALSE(Prefs::HasKey(ClockGuard::kLatestSeenKey));
    const double real = At(2026, 1, 31, 12, 0);
    EXPECT_EQ(Launch(real), "login quests sale chain rest");
    EXPECT_THAT(Prefs::GetString(ClockGuard::kErasKey),
                testing::StartsWith(R"({"eras":[{"latestUtc":"2026-01-31T12:00:00.0000000Z")"));

    // An old save, its times stored under a clock in 2100, and no latest time.
    for (const Feature& feature : kFeatures) Prefs::SetString("Due_" + feature.name, "2100-01-01T12:00:00.000Z");
    Prefs::DeleteKey(ClockGuard::kLatestSeenKey);
    Prefs::DeleteKey(ClockGuard::kErasKey);
    EXPECT_EQ(Launch(real + kMinute), "");
    EXPECT_NEAR(nextDue["login"], 24, 0.01);
    EXPECT_NEAR(nextDue["rest"], 72, 0.01);
    EXPECT_EQ(Launch(real + kDay + kMinute), "login quests sale chain");
}

// A chain deal's offer and rest, each taken under a clock three days ahead, are waited for on the right clock stage by
// stage, each as long as it runs, and the game stores what it is given.
TEST_F(ClockGuardTest, AnOfferAndARestTakenUnderAClockAheadAreEachWaitedForAsLongAsItRunsOnTheRightClock) {
    const TimeSpan offer = TimeSpan::FromHours(20), rest = TimeSpan::FromHours(24);
    const double real = At(2026, 1, 31, 12, 0);
    const auto launch = [&](double seconds) {
        clock = seconds;
        Relaunch();
        ClockGuard::NoteTheClock();
        return WallClock::UtcNow();
    };
    const DateTime opened = launch(real);
    const DateTime end = opened + offer;
    ASSERT_EQ(ClockGuard::DueTime("chain", end, opened, offer), end);

    // Ahead, the offer has run out, and the player closes it to rest.
    const DateTime ahead = launch(real + kMinute + 3 * kDay);
    ASSERT_EQ(ClockGuard::DueTime("chain", end, ahead, offer), end);
    const DateTime restEnds = ClockGuard::DueTime("chain", ahead + rest, launch(real + 2 * kMinute), rest);
    EXPECT_EQ(restEnds, end + rest) << "the right clock rests after the offer's end";

    // A day on, ahead, the rest is over and the next offer opens.
    const DateTime later = launch(real + kDay + 2 * kMinute + 3 * kDay);
    ASSERT_LE(ClockGuard::DueTime("chain", restEnds, later, rest), later);
    const DateTime right = launch(real + kDay + 3 * kMinute);
    EXPECT_EQ(ClockGuard::DueTime("chain", later + offer, right, offer), end + rest + offer)
        << "the right clock's offer runs as long as an offer";
}

// The eras read as JSON with named fields in the save; a save of the build before, which kept them as a text of its
// own, is taken over at its first launch and stored anew, its times holding.
TEST_F(ClockGuardTest, AnEarlierBuildsTextIsTakenOverAtTheFirstLaunchAndStoredAsJson) {
    const double real = At(2026, 1, 31, 12, 0);
    const auto ticks = [](int day, int hour) { return std::to_string(DateTime(2026, 1, day, hour, 0, 0).Ticks()); };
    // As the build before left it: one era, last seen an hour ago, whose quests wait until 08:00 tomorrow, met as
    // stored, while the feature's own time was brought forward to an hour ago by a clock since put right; and a sale
    // counted due under it, read at 11:00.
    const std::string tomorrow = std::to_string(DateTime(2026, 2, 1, 8, 0, 0).Ticks());
    Prefs::SetString(ClockGuard::kErasKey, ticks(31, 11) + ";+quests=" + tomorrow + ";+sale=" + ticks(31, 11) +
                                               "=d=" + ticks(31, 11) + "=" + ticks(31, 11));
    Prefs::SetString(ClockGuard::kLatestSeenKey, "2026-01-31T11:00:00.000Z");
    for (const Feature& feature : kFeatures) Prefs::SetString("Due_" + feature.name, "2026-01-31T11:00:00.000Z");
    EXPECT_EQ(Launch(real), "login sale chain rest");
    EXPECT_NEAR(nextDue["quests"], 20, 1e-6);
    const std::string json = Prefs::GetString(ClockGuard::kErasKey);
    EXPECT_TRUE(json.starts_with(R"({"eras":[{"latestUtc":"2026-01-31T12:00:00.0000000Z","times":{)")) << json;
    EXPECT_NE(json.find(R"("quests":{"featureTime":"2026-01-31T11:00:00.0000000","laid":false,)"
                        R"("readAtUtc":"2026-01-31T12:00:00.0000000Z","time":"2026-02-01T08:00:00.0000000"})"),
              std::string::npos)
        << json;
    // Read again as JSON, the times hold.
    EXPECT_EQ(Launch(real + kHour), "sale");
    EXPECT_NEAR(nextDue["quests"], 19, 1e-6);
    EXPECT_FALSE(Prefs::HasKey(ClockGuard::kLatestSeenKey)) << "the eras hold the latest time seen";
}

// The eras as the build before named their fields: whether a time was met as stored, the other way round from laid,
// the seconds owed and moving others on under names of their own, and the three moves as fields of the time.
std::string WithFormerNames(const std::string& text, std::set<std::string>& keysWritten) {
    nlohmann::json json = nlohmann::json::parse(text);
    for (nlohmann::json& era : json.at("eras")) {
        for (auto& [name, kept] : era.at("times").items()) {
            nlohmann::json former = kept;
            former.erase("laid");
            former["metAsStored"] = !kept.at("laid").get<bool>();
            for (const auto& [key, formerKey] :
                 {std::pair{"owed", "owedSeconds"}, {"movedOthers", "movedOthersSeconds"}}) {
                if (!kept.contains(key)) continue;
                former.erase(key);
                former[formerKey] = kept.at(key);
            }
            if (kept.contains("movedOn")) {
                former.erase("movedOn");
                former["movedOnFrom"] = kept.at("movedOn").at("from");
                former["movedOnFirstAtUtc"] = kept.at("movedOn").at("firstAtUtc");
                former["movedOnTo"] = kept.at("movedOn").at("to");
            }
            for (const auto& [key, value] : former.items()) keysWritten.insert(key);
            kept = former;
        }
    }
    return json.dump();
}

// A save whose eras the build before stored, under their former names, goes on at each launch as the same save does
// in this build's names: the clock set 14 days and 10 hours ahead for an afternoon, across its midnight, then put
// right, leaves owed payments and moves to carry over.
TEST_F(ClockGuardTest, ASaveInTheFormerNamesGoesOnAsInTheseAtEveryLaunch) {
    const double real = At(2026, 1, 31, 12, 0), ahead = 14 * kDay + 10 * kHour;
    const double launches[] = {real,        real + kHour + ahead, real + 3 * kHour + ahead, real + 3.5 * kHour,
                               real + kDay, real + 1.5 * kDay,    real + 2 * kDay,          real + 3 * kDay};
    // What a launch paid, and the hours each feature then waits.
    const auto launch = [&](double at) {
        std::string paid = Launch(at);
        for (const auto& [name, hours] : nextDue) paid += " " + name + "=" + std::to_string(hours);
        return paid;
    };
    std::vector<std::string> asStored;
    for (const double at : launches) asStored.push_back(launch(at));

    Prefs::DeleteAll();
    std::set<std::string> keysWritten;
    for (std::size_t i = 0; i < std::size(launches); ++i) {
        if (Prefs::HasKey(ClockGuard::kErasKey)) {
            Prefs::SetString(ClockGuard::kErasKey,
                             WithFormerNames(Prefs::GetString(ClockGuard::kErasKey), keysWritten));
        }
        EXPECT_EQ(launch(launches[i]), asStored[i]) << "launch " << i;
    }
    for (const char* key : {"metAsStored", "owedSeconds", "movedOthersSeconds", "movedOnFrom", "movedOnFirstAtUtc"}) {
        EXPECT_TRUE(keysWritten.contains(key)) << key << " was never written, so never read";
    }
}

// Whatever the clock does, the save keeps a handful of eras; a value it cannot read is taken for none, and a save that
// kept the latest clock's times under the keys of before goes on from them.
TEST_F(ClockGuardTest, TheErasStayFewAndADamagedOrOlderValueStartsThemAgain) {
    const double real = At(2026, 1, 31, 12, 0);
    Launch(real);
    for (int jump = 1; jump <= 3 * ClockGuard::kMostEras; ++jump) Launch(real + (jump % 2 ? -1 : 1) * jump * 40 * kDay);
    const nlohmann::json eras = nlohmann::json::parse(Prefs::GetString(ClockGuard::kErasKey));
    EXPECT_EQ(std::ssize(eras.at("eras")), ClockGuard::kMostEras) << eras.dump();

    for (const std::string_view damaged : {"garbage", "|||;;==", "12;login=x=d=y|-5;sale=1", "999999999999999999999"}) {
        Prefs::SetString(ClockGuard::kErasKey, damaged);
        for (const Feature& feature : kFeatures) Prefs::DeleteKey("Due_" + feature.name);
        EXPECT_EQ(Launch(real), "login quests sale chain rest") << damaged;
        EXPECT_EQ(Launch(real + kMinute), "") << damaged;
        EXPECT_EQ(Launch(real + kDay + kMinute), "login quests sale chain") << damaged;
    }

    // Kept by a save of before: the latest clock a day ahead of now, and the login it kept there.
    Prefs::DeleteKey(ClockGuard::kErasKey);
    Prefs::SetString(ClockGuard::kLatestSeenKey, "2026-02-05T12:00:00.000Z");
    Prefs::SetString("LatestClockDueTimes", "login=" + std::to_string(DateTime(2026, 2, 6, 0, 0, 0).Ticks()));
    Prefs::SetString("ClockBehindSinceUtc", "2026-02-01T12:00:00.000Z");
    Launch(At(2026, 2, 4, 12, 0));
    EXPECT_NEAR(nextDue["login"], Hours(36, 0), 0.01);
    EXPECT_FALSE(Prefs::HasKey(ClockGuard::kLatestSeenKey));
    EXPECT_FALSE(Prefs::HasKey("LatestClockDueTimes"));
    EXPECT_FALSE(Prefs::HasKey("ClockBehindSinceUtc"));
}

}  // namespace
}  // namespace mall

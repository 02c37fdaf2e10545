#include "engine/text/wall_clock.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/prefs.h"
#include "support/engine/engine_test.h"
#include "support/game/clock_swings.h"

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
    // dates, which wait for it: each feature comes back up to two periods later.
    EXPECT_EQ(Launch(At(2100, 1, 1, 12, 0)), "login quests sale chain rest");
    const std::tuple<double, std::string, std::map<std::string, double>> rightDates[] = {
        {kMinute,
         "",
         {{"login", Hours(47, 42)},
          {"quests", Hours(47, 47)},
          {"sale", Hours(1, 47)},
          {"chain", Hours(39, 47)},
          {"rest", Hours(143, 47)}}},
        {kHour, "", {{"login", Hours(46, 42)}, {"sale", Hours(0, 47)}}},
        {kDay, "sale", {{"login", Hours(22, 42)}, {"quests", Hours(22, 47)}, {"rest", Hours(118, 47)}}},
        // From then on as every day.
        {2 * kDay, "login quests sale chain", {{"login", Hours(22, 42)}, {"quests", 24}, {"rest", Hours(70, 47)}}},
        {kHour, "sale", {{"login", Hours(21, 42)}}},
    };
    for (const auto& [later, paid, due] : rightDates) {
        real += later;
        EXPECT_EQ(Launch(real), paid) << later / kHour;
        for (const auto& [name, hours] : due) EXPECT_NEAR(nextDue[name], hours, 0.02) << name << " " << later / kHour;
    }
    // A swing back on the right dates to the clock set back before pays what has come due there, and that is waited
    // for on the right dates.
    EXPECT_EQ(Launch(real + kMinute - 4 * kDay), "login quests sale chain");
    EXPECT_EQ(Launch(real + 2 * kMinute), "");
    EXPECT_NEAR(nextDue["login"], Hours(45, 40), 0.02);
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
    EXPECT_NEAR(nextDue["sale"], Hours(1, 59), 0.01);
}

// Whatever the clock does, what is paid early is borrowed: once the right clock has caught up, each feature has been
// paid no more than the right clock alone would have paid, and one period.
class ClockGuardSwings : public ClockGuardTest, public testing::WithParamInterface<ClockSwings> {};

TEST_P(ClockGuardSwings, PayNoMoreThanTheRightClockOnceItHasCaughtUp) {
    const double real = At(2026, 2, 1, 0, 5);
    std::map<std::string, int> paid;
    const auto count = [&](const std::string& names) {
        for (const Feature& feature : kFeatures) paid[feature.name] += names.find(feature.name) != std::string::npos;
    };
    count(Launch(real));
    for (std::size_t i = 0; i < GetParam().launches.size(); ++i) {
        count(Launch(real + (i + 1) * kMinute + GetParam().launches[i].clock));
    }
    // Then the right clock, for long enough to wait out what the furthest swing borrowed: a launch an hour for two
    // days, then one every four hours.
    std::vector<double> rightClock;
    for (double later = kHour; later <= 50 * kDay; later += later < 2 * kDay ? kHour : 4 * kHour) {
        rightClock.push_back(real + later);
    }
    for (const double at : rightClock) count(Launch(at));
    for (const Feature& feature : kFeatures) {
        // The right clock alone: at the claim, then at every launch a period after the last one paid (the login at the
        // first launch after each midnight).
        int alone = 1;
        DateTime last = DateTime::FromUnixSeconds(real);
        for (const double at : rightClock) {
            const DateTime time = DateTime::FromUnixSeconds(at);
            if (feature.untilMidnight ? time.Date() > last.Date() : time - last >= feature.period) {
                ++alone;
                last = time;
            }
        }
        EXPECT_LE(paid[feature.name], alone + 1) << feature.name;
    }
}

INSTANTIATE_TEST_SUITE_P(ClockGuardTest, ClockGuardSwings, testing::ValuesIn(ClockSwingSequences()),
                         [](const auto& info) { return info.param.name; });

TEST_F(ClockGuardTest, AFirstLaunchOrASaveFromBeforeTheGuardStartsFromNow) {
    EXPECT_FALSE(Prefs::HasKey(ClockGuard::kLatestSeenKey));
    const double real = At(2026, 1, 31, 12, 0);
    EXPECT_EQ(Launch(real), "login quests sale chain rest");
    EXPECT_EQ(Prefs::GetString(ClockGuard::kLatestSeenKey), "2026-01-31T12:00:00.000Z");

    // An old save, its times stored under a clock in 2100, and no latest time.
    for (const Feature& feature : kFeatures) Prefs::SetString("Due_" + feature.name, "2100-01-01T12:00:00.000Z");
    Prefs::DeleteKey(ClockGuard::kLatestSeenKey);
    Prefs::DeleteKey(ClockGuard::kErasKey);
    EXPECT_EQ(Launch(real + kMinute), "");
    EXPECT_NEAR(nextDue["login"], 24, 0.01);
    EXPECT_NEAR(nextDue["rest"], 72, 0.01);
    EXPECT_EQ(Launch(real + kDay + kMinute), "login quests sale chain");
}

// Whatever the clock does, the save keeps a handful of eras; a value it cannot read is taken for none, and a save that
// kept the latest clock's times under the keys of before goes on from them.
TEST_F(ClockGuardTest, TheErasStayFewAndADamagedOrOlderValueStartsThemAgain) {
    const double real = At(2026, 1, 31, 12, 0);
    Launch(real);
    for (int jump = 1; jump <= 3 * ClockGuard::kMostEras; ++jump) Launch(real + (jump % 2 ? -1 : 1) * jump * 40 * kDay);
    const std::string eras = Prefs::GetString(ClockGuard::kErasKey);
    EXPECT_LE(std::ranges::count(eras, '|') + 1, ClockGuard::kMostEras);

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
    EXPECT_FALSE(Prefs::HasKey("LatestClockDueTimes"));
    EXPECT_FALSE(Prefs::HasKey("ClockBehindSinceUtc"));
}

}  // namespace
}  // namespace mall

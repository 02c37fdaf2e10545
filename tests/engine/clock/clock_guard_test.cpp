#include "engine/clock/clock_guard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/prefs.h"
#include "engine/text/wall_clock.h"
#include "support/engine/clock_swings.h"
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
    // A swing back on the right dates to the clock set back before pays nothing: what the right dates paid since it was
    // left is waited for there too, though the days have passed under it as well.
    EXPECT_EQ(Launch(real + kMinute - 4 * kDay), "");
    EXPECT_EQ(Launch(real + 2 * kMinute), "");
    EXPECT_NEAR(nextDue["login"], Hours(21, 40), 0.02);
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

// The kinds of time the game waits for, each run as the game runs it: a reward paid a period after the last, an
// absence of which up to a period is paid, an offer that runs a period and then rests, and a gate that opens a period
// after the first launch.
enum class Pays { EachPeriod, ForTheAbsence, OfferThenRest, Once };

struct Model {
    std::string name;
    Pays pays;
    TimeSpan period;
    TimeSpan rest;
    bool untilMidnight = false;
    // What one payment counts for: the tables bound what each is paid by this, either way.
    double one = 1;
};
const Model kModels[] = {
    {"login", Pays::EachPeriod, TimeSpan::FromDays(1), {}, true},
    {"quests", Pays::EachPeriod, TimeSpan::FromDays(1)},
    {"sale", Pays::EachPeriod, TimeSpan::FromHours(1)},
    {"rest", Pays::EachPeriod, TimeSpan::FromHours(72)},
    {"offline", Pays::ForTheAbsence, TimeSpan::FromHours(7), {}, false, 7},  // hours paid
    {"chain", Pays::OfferThenRest, TimeSpan::FromHours(20), TimeSpan::FromHours(24)},
    {"gate", Pays::Once, TimeSpan::FromDays(3)},
};

// Runs the models at each launch, and counts what each pays: under the guard on the save's own keys, or, for the right
// clock alone, on times of its own as they are stored.
class Models {
public:
    explicit Models(bool guarded) : guarded_(guarded) {}

    void Launch(DateTime now) {
        for (const Model& model : kModels) paid[model.name] += Run(model, now);
    }

    std::map<std::string, double> paid;

private:
    double Run(const Model& model, DateTime now) {
        const std::string& name = model.name;
        switch (model.pays) {
            case Pays::EachPeriod: {
                const std::optional<DateTime> stored = Load(name);
                if (stored && now < Due(name, *stored, now, model.period)) return 0;
                Store(name, model.untilMidnight ? now.Date().AddDays(1) : now + model.period);
                return 1;
            }
            case Pays::ForTheAbsence: {
                // Read at the launch, paid from, and read again as the time the player leaves is stored.
                const std::optional<DateTime> stored = Load(name);
                const TimeSpan away = stored ? now - Absence(name, *stored, now, model.period) : TimeSpan{};
                const std::optional<DateTime> again = Load(name);
                Store(name, again ? std::max(now, Absence(name, *again, now, model.period)) : now);
                return std::clamp(away, TimeSpan{}, model.period).TotalHours();
            }
            case Pays::OfferThenRest: {
                // A rest that has ended opens the next offer; an offer run out is closed and rests. The guard knows
                // both ends by one name.
                const std::optional<DateTime> restEnds = Load(name + ".rest");
                const std::optional<DateTime> opened = Load(name);
                if (restEnds) {
                    if (now < Due(name, *restEnds, now, model.rest)) return 0;
                    Clear(name + ".rest");
                } else if (opened) {
                    if (now < Due(name, *opened + model.period, now, model.period)) return 0;
                    Clear(name);
                    Store(name + ".rest", now + model.rest);
                    return 0;
                }
                Store(name, now);
                return 1;
            }
            case Pays::Once: {
                const std::optional<DateTime> opens = Load(name);
                if (!opens) Store(name, now + model.period);
                if (Load(name + ".open") || now < Gate(name, *Load(name), now, model.period)) return 0;
                Store(name + ".open", now);
                return 1;
            }
        }
        return 0;
    }

    DateTime Due(const std::string& name, DateTime stored, DateTime now, TimeSpan period) const {
        return guarded_ ? ClockGuard::DueTime(name, stored, now, period) : stored;
    }
    DateTime Absence(const std::string& name, DateTime stored, DateTime now, TimeSpan longest) const {
        return guarded_ ? ClockGuard::AbsenceStart(name, stored, now, longest) : stored;
    }
    DateTime Gate(const std::string& name, DateTime stored, DateTime now, TimeSpan period) const {
        return guarded_ ? ClockGuard::OnceDueTime(name, stored, now, period) : stored;
    }

    std::optional<DateTime> Load(const std::string& key) const {
        const std::string text = guarded_ ? Prefs::GetString("Model_" + key) : own_.contains(key) ? own_.at(key) : "";
        return DateTime::ParseExact(text, kUtcMillisecondsPattern);
    }
    void Store(const std::string& key, DateTime time) {
        const std::string text = time.ToText(kUtcMillisecondsPattern);
        guarded_ ? Prefs::SetString("Model_" + key, text) : void(own_[key] = text);
    }
    void Clear(const std::string& key) { guarded_ ? Prefs::DeleteKey("Model_" + key) : void(own_.erase(key)); }

    bool guarded_;
    std::map<std::string, std::string> own_;
};

// What a feature may have been paid less than the right clock alone pays: one payment, and what comes due while the
// right clock waits for a clock set ahead of it by up to a swing, or walked ahead further.
double HeldBack(const Model& model, double walkedSeconds) {
    const double hours = ClockGuard::kSwing.TotalHours() + walkedSeconds / kHour;
    return model.one * (1 + std::floor(hours / model.period.TotalHours()));
}

// Whatever the clock does, what is paid early is borrowed, and no more: at every launch once the clock is right again,
// each feature has been paid at least what the right clock alone would have paid but for what a swing holds back, and
// no more since than the right clock alone and one payment; once the right clock has caught up, no more in all than
// it and one payment.
class ClockGuardSwings : public ClockGuardTest, public testing::WithParamInterface<ClockSwings> {};

// The swings cost ten times as long under the sanitizers, and run there only when asked for, with CLOCK_GUARD_ROWS:
// CI runs them in the release build (.ci/run).
std::vector<ClockSwings> WhenAsked(std::vector<ClockSwings> swings) {
#if __has_feature(address_sanitizer)
    if (!std::getenv("CLOCK_GUARD_ROWS")) return {};
#endif
    return swings;
}

TEST_P(ClockGuardSwings, PayWhatTheRightClockPaysOnceItHasCaughtUp) {
    const double real = At(2026, 2, 1, 0, 5);
    Models swung(true), alone(false);
    const auto launch = [&](double at) {
        clock = at;
        Relaunch();
        ClockGuard::NoteTheClock();
        swung.Launch(WallClock::UtcNow());
    };
    const auto launchBoth = [&](double at) {
        launch(at);
        alone.Launch(WallClock::UtcNow());
    };
    launchBoth(real);
    for (std::size_t i = 0; i < GetParam().launches.size(); ++i) {
        launch(real + (i + 1) * kMinute + GetParam().launches[i].clock);
    }
    // Then the right clock, for long enough to wait out what the furthest swing borrowed, and twice a walk: a launch an
    // hour for two days, then one every four hours.
    const std::map<std::string, double> swungBefore = swung.paid, aloneBefore = alone.paid;
    for (double later = kHour; later <= 50 * kDay + 2 * GetParam().walked;
         later += later < 2 * kDay ? kHour : 4 * kHour) {
        launchBoth(real + later);
        for (const Model& model : kModels) {
            const std::string& name = model.name;
            ASSERT_GE(swung.paid[name], alone.paid[name] - HeldBack(model, GetParam().walked))
                << name << " " << later / kDay << " days on";
            ASSERT_LE(swung.paid[name] - swungBefore.at(name), alone.paid[name] - aloneBefore.at(name) + model.one)
                << name << " " << later / kDay << " days on";
        }
    }
    for (const Model& model : kModels)
        EXPECT_LE(swung.paid[model.name], alone.paid[model.name] + model.one) << model.name;
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ClockGuardSwings);
INSTANTIATE_TEST_SUITE_P(ClockGuardTest, ClockGuardSwings, testing::ValuesIn(WhenAsked(ClockSwingSequences())),
                         [](const auto& info) { return info.param.name; });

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

// A clock walked ahead by steps of under a swing has moved on with the days as far as the guard can tell: it pays at
// each step, and the right clock after it, once it comes within a swing of the walk, waits for it.
std::vector<ClockSwings> ClockWalks() {
    constexpr double h = kHour;
    ClockSwings far{"WalkedAheadJustUnderTwoDaysAStep", {}, 12 * 47 * h};
    for (int step = 1; step <= 12; ++step) far.launches.push_back({step * 47 * h});
    far.launches.push_back({0});
    // Walked again from the right clock, not quite as far, then put right.
    ClockSwings twice = far;
    twice.name = "WalkedAheadTwice";
    for (int step = 1; step <= 11; ++step) twice.launches.push_back({step * 47 * h});
    twice.launches.push_back({0});
    return {far,
            twice,
            // A clock set ahead by more than a swing, put right, and then set ahead by under one: the right clock's
            // era has come on to the one ahead.
            {"ThreeAheadRightThenJustUnderTwoAhead",
             {{72 * h}, {0}, {47 * h}, {72 * h}, {0}, {47 * h}, {72 * h}, {0}, {47 * h}, {72 * h}, {0}},
             72 * h},
            {"UnderTwoThenTwiceThatThenRight",
             {{47 * h}, {94 * h}, {0}, {47 * h}, {94 * h}, {0}, {47 * h}, {94 * h}, {0}},
             94 * h}};
}

INSTANTIATE_TEST_SUITE_P(ClockGuardWalks, ClockGuardSwings, testing::ValuesIn(WhenAsked(ClockWalks())),
                         [](const auto& info) { return info.param.name; });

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

// The two bounds that ClockGuard promises, checked on the game's six guarded features with their shipped periods, over
// named sequences of launches and seeded random ones in which real time passes between launches.
//
// More seeds than the suite's 200, best without the sanitizers:
//   CLOCK_GUARD_SEEDS=10000 ctest --preset release -R ClockGuardRandom --parallel "$(nproc)"
// One sequence replayed with the save's eras at each launch (and, with CLOCK_GUARD_FEATURE=chain, what that feature
// has been paid so far, under the guard and on the right clock alone), a named row, or a seed's two sequences:
//   CLOCK_GUARD_TRACE=1 build/release/bin/engine_tests
//   --gtest_filter='*Rows*/FiftyFiveHoursAheadTwiceThenRightADayLater'
//
//   CLOCK_GUARD_SEEDS=25807-25807 CLOCK_GUARD_TRACE=1 build/release/bin/engine_tests
//   --gtest_filter='*ClockGuardRandom*'
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clock/clock_guard.h"
#include "engine/storage/prefs.h"
#include "engine/text/wall_clock.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

constexpr double kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour, kYear = 365 * kDay;

// ---- The features, as the game runs them

enum class Pays { EachPeriod, ForTheAbsence, OfferThenRest };

struct Feature {
    std::string name;
    Pays pays;
    double period;  // seconds: the wait, the longest absence paid, or the offer's run
    bool untilMidnight = false;
    double one = 1;  // what one payment counts for: hours for the absence
    // The longest a feature waits between two payments on the right clock: the bound on paying again counts two.
    double cycle = period;
};

// The shipped figures: DailyLoginController, DailyQuestTimer::questResetTimeInHours, MoneyBagConfig's
// watchesRefreshTimeInMinutes, CashOffer::durationInHours, ChainDealConfig's active and rest minutes (a long rest
// after every third), and OfflineRewardConfig::maxSeconds.
const std::vector<Feature> kFeatures = {
    {"login", Pays::EachPeriod, kDay, true},
    {"quests", Pays::EachPeriod, kDay},
    {"moneyBag", Pays::EachPeriod, kDay},
    {"sale", Pays::EachPeriod, kHour},
    {"chain", Pays::OfferThenRest, 20 * kHour, false, 1, (20 + 72) * kHour},
    {"offline", Pays::ForTheAbsence, 7 * kHour, false, 7},
};
constexpr double kChainRest = 24 * kHour, kChainLongRest = 72 * kHour;
// OfflineRewardConfig::minSecondsToShow.
constexpr double kShortestAbsenceShown = 10 * kMinute;
constexpr int kLongRestEvery = 3;

TimeSpan Span(double seconds) { return TimeSpan::FromSeconds(seconds); }

// The features at each launch, under the guard on the save's own keys, or, for the right clock alone, on times of
// their own as they are stored. Each stores the time it is given, as the game's do.
class Features {
public:
    explicit Features(bool guarded) : guarded_(guarded) {}

    // What each paid at this launch.
    std::map<std::string, double> Launch(DateTime now) {
        std::map<std::string, double> paid;
        for (const Feature& feature : kFeatures) paid[feature.name] = Run(feature, now);
        for (const auto& [name, amount] : paid) total[name] += amount;
        return paid;
    }

    // The player leaves at `now`, a play after the launch, and the time the player left is stored again, read first,
    // as OfflineRewardClock does at the end of every play. It is later than any the launch read, as the play took time.
    void Leave(DateTime now) {
        for (const Feature& feature : kFeatures) {
            if (feature.pays == Pays::ForTheAbsence) StoreLeaveTime(feature, now);
        }
    }

    std::map<std::string, double> total;

private:
    double Run(const Feature& feature, DateTime now) {
        const std::string& name = feature.name;
        switch (feature.pays) {
            case Pays::EachPeriod: {
                const std::optional<DateTime> stored = Load(name);
                if (stored) {
                    const DateTime due = Due(name, *stored, now, Span(feature.period));
                    if (due != *stored) Store(name, due);
                    if (now < due) return 0;
                }
                Store(name, feature.untilMidnight ? now.Date().AddDays(1) : now + Span(feature.period));
                return 1;
            }
            case Pays::ForTheAbsence: {
                // Read at the launch and paid from, then read again as the time is stored anew, as
                // OfflineRewardController does: a time left ahead of the clock, and not counted from earlier by the
                // guard, pays nothing, nor does an absence too short to be shown.
                const std::optional<DateTime> stored = Load(name);
                const std::optional<DateTime> start =
                    stored ? std::optional(Absence(name, *stored, now, Span(feature.period))) : std::nullopt;
                StoreLeaveTime(feature, now);
                if (!start || (*stored > now && *start < *stored)) return 0;
                const double away = (now - *start).TotalSeconds();
                return away > kShortestAbsenceShown ? std::min(away, feature.period) / kHour : 0;
            }
            case Pays::OfferThenRest: {
                // A rest that has ended opens the next offer; an offer run out is closed and rests, a long rest after
                // every third. The guard knows both ends by one name, as ChainDealManager does.
                const std::optional<DateTime> restEnds = Load(name + ".rest");
                const std::optional<DateTime> opened = Load(name);
                const int rests = Count(name + ".rests");
                const double rest = rests % kLongRestEvery == 0 ? kChainLongRest : kChainRest;
                if (restEnds) {
                    const DateTime due = Due(name, *restEnds, now, Span(rest));
                    if (due != *restEnds) Store(name + ".rest", due);
                    if (now < due) return 0;
                    Clear(name + ".rest");
                } else if (opened) {
                    const DateTime ends = *opened + Span(feature.period);
                    const DateTime due = Due(name, ends, now, Span(feature.period));
                    if (due != ends) Store(name, due - Span(feature.period));
                    if (now < due) return 0;
                    Clear(name);
                    const double next = (rests + 1) % kLongRestEvery == 0 ? kChainLongRest : kChainRest;
                    Store(name + ".rest", now + Span(next));
                    counts_[name + ".rests"] = rests + 1;
                    return 0;
                }
                Store(name, now);
                return 1;
            }
        }
        return 0;
    }

    void StoreLeaveTime(const Feature& feature, DateTime now) {
        const std::optional<DateTime> again = Load(feature.name);
        Store(feature.name, again ? std::max(now, Absence(feature.name, *again, now, Span(feature.period))) : now);
    }

    DateTime Due(const std::string& name, DateTime stored, DateTime now, TimeSpan period) const {
        return guarded_ ? ClockGuard::DueTime(name, stored, now, period) : stored;
    }
    DateTime Absence(const std::string& name, DateTime stored, DateTime now, TimeSpan longest) const {
        return guarded_ ? ClockGuard::AbsenceStart(name, stored, now, longest) : stored;
    }

    // The features' own times are not the guard's to read, and are kept as times: each is a whole second.
    std::optional<DateTime> Load(const std::string& key) const {
        const auto it = times_.find(key);
        return it == times_.end() ? std::nullopt : std::optional(it->second);
    }
    void Store(const std::string& key, DateTime time) { times_.insert_or_assign(key, time); }
    void Clear(const std::string& key) { times_.erase(key); }
    int Count(const std::string& key) const { return counts_.contains(key) ? counts_.at(key) : 0; }

    bool guarded_;
    std::map<std::string, DateTime> times_;
    std::map<std::string, int> counts_;  // not a time: the same on any clock
};

// ---- The sequences

struct Launch {
    double after;      // real seconds since the launch before
    double clock = 0;  // how far the clock is ahead of the real time (behind, when negative)
};

struct Sequence {
    std::string name;
    std::vector<Launch> launches;
    // Whether the clock is wrong in one jump only, and then put right: the bound on paying again holds for it.
    bool wrongOnce = false;
    // For a named row that the guard cannot hold to the bound on paying more: the most it may be paid over.
    double heldOver = 0;
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

// "+hours clock days" for each launch, for a failure's message.
std::string Steps(const Sequence& sequence) {
    std::ostringstream out;
    for (const Launch& launch : sequence.launches) out << " +" << launch.after / 3600 << "h@" << launch.clock / 86400;
    return out.str();
}

// How long each launch is played before the player leaves.
constexpr double kPlay = 20;

// After a sequence the right clock goes on, launched every hour for three days and then every six hours, for two weeks
// and until it has passed the latest time seen by 12 days, if that takes no more than three years. Where it is far
// off, a launch a day meanwhile. After a clock wrong once, every hour for five days, so that the wait for a daily
// feature, up to two days and a set-back of two, is seen within an hour; and at each time a feature must have paid by.
constexpr double kLongestCaughtUp = 3 * kYear;
constexpr double kHourlyAfterAnyOrder = 3 * kDay, kHourlyAfterWrongOnce = 5 * kDay;

// ---- What the bounds measure

struct Figures {
    // The most by which a feature has been paid more than the right clock alone, at a launch of the right clock that
    // has passed the latest time seen, in payments; and where that was.
    std::map<std::string, double> over;
    std::map<std::string, double> overAt;  // real days from the start
    // The longest the right clock waited, from being put right, for a feature's first payment, in its periods: at the
    // latest a launch at the bound itself, as the right clock is launched then too.
    std::map<std::string, double> waited;
    // How far the clock put right stood behind the furthest clock seen no more than a swing above it.
    double setBack = 0;
    // The totals when the right clock caught up last, for the notes.
    std::map<std::string, double> swungTotal, aloneTotal;
    bool caughtUp = false;

    std::string Describe() const {
        std::ostringstream out;
        for (const Feature& feature : kFeatures) {
            const std::string& name = feature.name;
            out << name << ":";
            if (caughtUp) {
                out << " paid " << swungTotal.at(name) << " against " << aloneTotal.at(name) << ", most over "
                    << over.at(name) << " at day " << overAt.at(name) << ";";
            }
            if (waited.contains(name)) out << " waited " << waited.at(name) << " periods;";
            out << " ";
        }
        return out.str();
    }
};

// A clock wrong once, in one jump either way, and then put right, pays each feature again within two periods; the
// guard is held to a tenth of a period more, as clock_guard.h says.
constexpr double kLongestWait = 2;
constexpr double kLongestWaitWrongOnce = 2.1;

// A clock put right up to a swing below a time seen cannot be told from a clock set back by as much, which lengthens
// each wait by as much and no more: so does a clock set ahead by up to a swing, or one left ahead until the real time
// has come within a swing of a time it was seen at.
double LongestWait(const Figures& figures, const Feature& feature, bool held) {
    const bool withinASwing = figures.setBack > 0 && figures.setBack <= ClockGuard::kSwing.TotalSeconds();
    return (held ? kLongestWaitWrongOnce : kLongestWait) + (withinASwing ? figures.setBack / feature.cycle : 0);
}

class ClockGuardBounds : public EngineTest {
protected:
    // The save in memory, carried from one run of the engine to the next as a save on disk would be: a run launches
    // thousands of times, and the guard flushes at each time it reads. Each launch is a new run all the same, so that
    // what the guard keeps for one run begins again.
    ClockGuardBounds() {
        settings.wallClock = [this] { return clock_; };
        settings.dataDir.clear();
        Relaunch();
    }

    void LaunchAgain() {
        std::vector<std::pair<std::string, PrefValue>> save;
        for (const std::string& key : Prefs::Keys()) save.emplace_back(key, *Prefs::Get(key));
        Relaunch();
        for (const auto& [key, value] : save) Prefs::Set(key, value);
    }

    Figures Run(const Sequence& sequence) {
        Figures figures;
        Features swung(true), alone(false);
        double real = (DateTime(2026, 1, 10, 12, 0, 0) - DateTime(1970, 1, 1, 0, 0, 0)).TotalSeconds();
        const double start = real;
        double latest = -1e300;  // the latest clock seen
        std::optional<double> putRight;
        std::map<std::string, bool> paidSinceRight;
        std::vector<double> seenClocks;
        const auto launch = [&](double offset) {
            clock_ = real + offset;
            LaunchAgain();
            ClockGuard::NoteTheClock();  // as the game does at every launch
            const std::map<std::string, double> paid = swung.Launch(WallClock::UtcNow());
            alone.Launch(DateTime::FromUnixSeconds(real).WithKind(DateTimeKind::Utc));
            figures.caughtUp = offset == 0 && clock_ >= latest;
            clock_ += kPlay;
            swung.Leave(WallClock::UtcNow());
            alone.Leave(DateTime::FromUnixSeconds(real + kPlay).WithKind(DateTimeKind::Utc));
            if (figures.caughtUp) {
                for (const Feature& feature : kFeatures) {
                    const std::string& name = feature.name;
                    const double over = (swung.total[name] - alone.total[name]) / feature.one;
                    if (!figures.over.contains(name) || over > figures.over[name]) {
                        figures.over[name] = over;
                        figures.overAt[name] = (real - start) / kDay;
                    }
                    figures.swungTotal[name] = swung.total[name];
                    figures.aloneTotal[name] = alone.total[name];
                }
            }
            latest = std::max(latest, clock_);
            seenClocks.push_back(clock_);
            if (std::getenv("CLOCK_GUARD_TRACE")) {
                std::cout << "day " << (real - start) / kDay << " clock " << offset / kDay << ":";
                for (const auto& [name, amount] : paid)
                    if (amount > 0) std::cout << " " << name;
                if (const char* feature = std::getenv("CLOCK_GUARD_FEATURE")) {
                    std::cout << " [" << feature << " " << swung.total[feature] << " against " << alone.total[feature]
                              << "]";
                }
                std::cout << " | " << Prefs::GetString(ClockGuard::kErasKey) << "\n";
            }
            if (!putRight) return;
            for (const Feature& feature : kFeatures) {
                const std::string& name = feature.name;
                if (paidSinceRight[name]) continue;
                paidSinceRight[name] = paid.at(name) > 0;
                figures.waited[name] = (real - *putRight) / feature.cycle;
            }
        };
        bool wrong = false;
        for (const Launch& each : sequence.launches) {
            real += each.after;
            if (sequence.wrongOnce && wrong && each.clock == 0 && !putRight) {
                putRight = real;
                figures.setBack = 0;
                for (const double seen : seenClocks) {
                    if (seen > real && seen - real <= ClockGuard::kSwing.TotalSeconds()) {
                        figures.setBack = std::max(figures.setBack, seen - real);
                    }
                }
            }
            wrong = wrong || each.clock != 0;
            launch(each.clock);
        }
        // A launch at each time a feature must have paid by, held or not, so that the wait is judged at that time.
        std::vector<double> checks;
        const auto checkTheWaits = [&] {
            for (const Feature& feature : kFeatures) {
                for (const bool held : {false, true})
                    checks.push_back(*putRight + LongestWait(figures, feature, held) * feature.cycle);
            }
            std::ranges::sort(checks);
        };
        if (putRight) checkTheWaits();
        const double last = real;
        const double hourly = sequence.wrongOnce ? kHourlyAfterWrongOnce : kHourlyAfterAnyOrder;
        const double until = std::max(last + 14 * kDay, latest - last <= kLongestCaughtUp ? latest + 12 * kDay : last);
        while (real < until) {
            const double since = real - last;
            const double next = real + (since < hourly                                    ? kHour
                                        : (since > 14 * kDay && real < latest - 2 * kDay) ? kDay
                                                                                          : 6 * kHour);
            const auto check = std::ranges::upper_bound(checks, real);
            real = check != checks.end() && *check < next ? *check : next;
            if (sequence.wrongOnce && !putRight) {
                putRight = real;
                checkTheWaits();
            }
            launch(0);
        }
        return figures;
    }

private:
    double clock_ = 0;
};

// ---- The bounds

// Once the right clock has passed the latest time seen, each feature has been paid no more than the right clock alone
// over the same real time and one payment.
constexpr double kMostOver = 1;

// What the guard is held to where it does not meet them, as clock_guard.h says: a clock wrong once but launched again
// there as the days go by may be paid two more than the right clock alone; one wrong in several jumps, ahead and back
// in turn, up to five more.
constexpr double kMostOverWrongOnce = 2;
constexpr double kMostOverAfterJumps = 5;
// A clock walked ahead in twenty steps of just under a swing may be paid for each step.
constexpr double kMostOverAfterAWalk = 18;
// A clock set further ahead than a swing each day for 30 days, and put right between, pays the sale up to ten more.
constexpr double kMostOverSetFurtherAheadEachDay = 10;

// ---- The named rows: sequences of launches that a player who moves the clock makes. Launched so in the game, on a
// save past the first chain deal's day gate, the first two pay the chain deal, the quests and the sale launch for
// launch as here. Under the guard of the build before, the two rows that step down through far-ahead dates pay the sale
// more than the bound allows, the row on a save nine days old the chain and the sale, and the clock ahead for an
// afternoon across its midnight has the login wait longer than the bound allows; the others are within what they are
// held to there too.

Launch At(double realDays, double clockDays = 0) { return {realDays * kDay, clockDays * kDay}; }

std::vector<Sequence> NamedRows() {
    std::vector<Sequence> rows;
    // Launches on the 10th, 12th and 14th, then the clock set to the 29th and put right a minute later, in ten rounds a
    // day apart. The guard of the build before opened a chain on the 15th where the right clock rests a day, one more
    // than the right clock alone; both guards pay fewer chains than the right clock once it has caught up.
    Sequence chain{"AheadToTheTwentyNinthAroundTenDays", {}};
    for (int round = 0; round < 10; ++round) {
        for (const Launch& launch : {At(round == 0 ? 0 : 1), At(2), At(2), At(1, 14), Launch{kMinute}})
            chain.launches.push_back(launch);
    }
    rows.push_back(chain);
    // Each right day, one launch at a date further ahead than the next one's: 2027-02-14, 2026-11-07, 07-31, 04-23.
    Sequence steps{"SteppingDownThroughFarAheadDates", {}};
    const double fromTheTenth[] = {400, 301, 202, 103};
    for (int day = 0; day < 7; ++day) {
        steps.launches.push_back(At(day == 0 ? 0 : 1 - (day <= 4 ? 1.0 / 1440 : 0)));
        if (day < 4) steps.launches.push_back({kMinute, (fromTheTenth[day] - day) * kDay});
    }
    rows.push_back(steps);
    // The same, over 44 days with ten steps down.
    Sequence longer{"SteppingDownThroughFarAheadDatesFor44Days", {}};
    for (int day = 0; day < 44; ++day) {
        longer.launches.push_back(At(day == 0 ? 0 : 1 - (day <= 10 ? 1.0 / 1440 : 0)));
        if (day < 10) longer.launches.push_back({kMinute, (400 - 33 * day - day) * kDay});
    }
    rows.push_back(longer);
    // Each real day, one launch with the clock three days ahead, and put right a minute later, for 50 days: the
    // absence is not paid twice, once ahead and once put right.
    Sequence ahead{"ThreeAheadForALaunchEachDay", {}};
    for (int day = 0; day < 50; ++day) {
        ahead.launches.push_back({day == 0 ? 0 : kDay - kMinute, 3 * kDay});
        ahead.launches.push_back({kMinute});
    }
    rows.push_back(ahead);
    // The same on a save launched nine days before. The clock ahead closes each chain offer and rests; the right clock
    // waits for that rest, not for as long again as the offer, which it would take for the rest's end and open the next
    // offer while the clock ahead rests.
    Sequence older{"ThreeAheadForALaunchEachDayOnASaveNineDaysOld", {{0}}};
    for (int day = 0; day < 50; ++day) {
        older.launches.push_back({day == 0 ? 9 * kDay : kDay - kMinute, 3 * kDay});
        older.launches.push_back({kMinute});
    }
    rows.push_back(older);
    // The clock set 55 hours ahead, launched twice there in five hours, and put right a day later, within a swing of
    // the clock ahead: that is a clock set back 31.5 hours, and the sale waits 33 hours, as it did before the owed
    // payments; each feature then pays within two periods of the time ahead.
    rows.push_back({"FiftyFiveHoursAheadTwiceThenRightADayLater",
                    {{0}, {14 * kHour}, {kHour}, {10 * kMinute, 55 * kHour}, {5 * kHour, 55 * kHour}, {23.5 * kHour}},
                    true});
    // The clock set 14 days and 10 hours ahead for an afternoon, launched at 23:00 and again at 01:00 by that clock,
    // and put right half an hour later. The login pays twice there, across that clock's midnight; the right clock waits
    // for the first of them a period and for the second only the two hours between, not a second period.
    rows.push_back({"FourteenDaysAheadForAnAfternoonAcrossItsMidnight",
                    {{0}, {kHour, 14 * kDay + 10 * kHour}, {2 * kHour, 14 * kDay + 10 * kHour}, {30 * kMinute}},
                    true});
    // Each real day at noon for 30 days, the clock set to 23:59 two days later and launched again two minutes later,
    // across its midnight, then put right: the login paid twice there moves the right clock's on by a period and the
    // two minutes, and is paid no more than one more than the right clock alone pays.
    Sequence midnights{"AcrossMidnightTwoDaysAheadEachDay", {}};
    for (int day = 0; day < 30; ++day) {
        const double ahead = 2 * kDay + 11 * kHour + 59 * kMinute;
        for (const Launch& launch : {Launch{day == 0 ? 0 : kDay - 4 * kMinute}, Launch{kMinute, ahead},
                                     Launch{2 * kMinute, ahead}, Launch{kMinute}})
            midnights.launches.push_back(launch);
    }
    rows.push_back(midnights);
    // Each real day at noon for 30 days, the clock set to 23:59 three days further ahead than the day before, launched
    // again two minutes later, and put right. Each day's clock is one the guard has not seen, begun from the one
    // before, and pays the hourly sale there again where the right clock alone pays it once in the same minutes. It is
    // held to 10 more over the 30 days.
    Sequence further{"ThreeDaysFurtherAheadEachDayAcrossItsMidnight", {}, false, kMostOverSetFurtherAheadEachDay};
    for (int day = 0; day < 30; ++day) {
        const double ahead = (2 + 3 * day) * kDay + 11 * kHour + 59 * kMinute;
        for (const Launch& launch : {Launch{day == 0 ? 0 : kDay - 4 * kMinute}, Launch{kMinute, ahead},
                                     Launch{2 * kMinute, ahead}, Launch{kMinute}})
            further.launches.push_back(launch);
    }
    rows.push_back(further);
    // The clock set to 23:00 five days and a half ahead, launched again across its midnight two hours later and once
    // more two days on, then put right: the right clock's login, moved on less for the two payments across midnight,
    // is moved on in full for the one two days later.
    rows.push_back({"FiveDaysAheadAcrossItsMidnightAndAgainTwoDaysOn",
                    {{0},
                     {0, 5 * kDay + 11 * kHour},
                     {2 * kHour, 5 * kDay + 11 * kHour},
                     {2 * kDay, 5 * kDay + 11 * kHour},
                     {30 * kMinute}},
                    true});
    // The clock walked ahead by just under a swing at each launch, ten minutes apart, twenty times, then put right.
    // Each step looks like the days gone by between two launches, and is paid as they would be.
    Sequence walk{"WalkedAheadTwentyStepsOfJustUnderTwoDays", {{0}}, false, kMostOverAfterAWalk};
    for (int step = 1; step <= 20; ++step) walk.launches.push_back({10 * kMinute, step * 1.9 * kDay});
    walk.launches.push_back({10 * kMinute});
    rows.push_back(walk);
    return rows;
}

// ---- Random sequences

// SplitMix64, so that a seed means the same sequence everywhere.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ULL << 53); }
    double Between(double low, double high) { return low + (high - low) * Uniform(); }
    double LogBetween(double low, double high) { return std::exp(Between(std::log(low), std::log(high))); }
    int Below(int count) { return static_cast<int>(Next() % static_cast<std::uint64_t>(count)); }

private:
    std::uint64_t state_;
};

// A minute to several days of real time.
double RealStep(Random& random) { return std::round(random.LogBetween(kMinute, 5 * kDay)); }

// Weeks back to decades ahead.
double WrongClock(Random& random) {
    const double kind = random.Uniform();
    if (kind < 0.35) return -std::round(random.LogBetween(kHour, 40 * kDay));
    if (kind < 0.8) return std::round(random.LogBetween(kHour, 60 * kDay));
    return std::round(random.Between(1, 74) * kYear);
}

// Right and wrong launches in any order.
Sequence AnySequence(std::uint64_t seed) {
    Random random(seed * 2 + 1);
    Sequence sequence{"Any" + std::to_string(seed), {{0}}};
    const int launches = 3 + random.Below(10);
    for (int i = 0; i < launches; ++i) {
        sequence.launches.push_back({RealStep(random), random.Uniform() < 0.3 ? 0 : WrongClock(random)});
    }
    return sequence;
}

// Right launches, then the clock wrong in one jump for a launch or a few, then put right.
Sequence WrongOnceSequence(std::uint64_t seed) {
    Random random(seed * 2 + 2);
    Sequence sequence{"WrongOnce" + std::to_string(seed), {{0}}, true};
    for (int i = random.Below(4); i > 0; --i) sequence.launches.push_back({RealStep(random)});
    const double wrong = WrongClock(random);
    for (int i = 1 + random.Below(3); i > 0; --i) sequence.launches.push_back({RealStep(random), wrong});
    sequence.launches.push_back({RealStep(random)});
    return sequence;
}

// Checks a sequence against both bounds, or against what the guard is held to; the failures, each with its figures.
std::vector<std::string> Breaches(const Sequence& sequence, const Figures& figures, bool held) {
    const bool named = !sequence.name.starts_with("Any") && !sequence.name.starts_with("WrongOnce");
    const double mostOver = !held                   ? kMostOver
                            : sequence.heldOver > 0 ? sequence.heldOver
                            : named                 ? kMostOver
                            : sequence.wrongOnce    ? kMostOverWrongOnce
                                                    : kMostOverAfterJumps;
    std::vector<std::string> breaches;
    for (const Feature& feature : kFeatures) {
        const std::string& name = feature.name;
        if (figures.over.contains(name) && figures.over.at(name) > mostOver + 1e-9) {
            breaches.push_back(sequence.name + ": " + name + " paid " + std::to_string(figures.over.at(name)) +
                               " more than the right clock alone, by day " + std::to_string(figures.overAt.at(name)));
        }
        if (sequence.wrongOnce && figures.waited.contains(name) &&
            figures.waited.at(name) > LongestWait(figures, feature, held && !named) + 1e-9) {
            breaches.push_back(sequence.name + ": " + name + " waited " + std::to_string(figures.waited.at(name)) +
                               " periods from the clock put right");
        }
    }
    return breaches;
}

class ClockGuardRows : public ClockGuardBounds, public testing::WithParamInterface<Sequence> {};

TEST_P(ClockGuardRows, HoldBothBounds) {
    const Figures figures = Run(GetParam());
    std::cout << GetParam().name << ": " << figures.Describe() << "\n";
    for (const std::string& breach : Breaches(GetParam(), figures, true)) ADD_FAILURE() << breach;
}

INSTANTIATE_TEST_SUITE_P(ClockGuardBounds, ClockGuardRows, testing::ValuesIn(NamedRows()),
                         [](const auto& info) { return info.param.name; });

// The seeds run in blocks, so that the suite runs them side by side.
constexpr int kSeedsABlock = 10;

// The seeds to run: 1 to 200, or as CLOCK_GUARD_SEEDS asks, "N" for 1 to N or "A-B" for A to B. Under the sanitizers,
// where they cost ten times as long, only those asked for: CI runs them in the release build (.ci/run).
struct SeedRange {
    int first = 1, last = 200;
};

SeedRange Seeds() {
    const char* text = std::getenv("CLOCK_GUARD_SEEDS");
#if __has_feature(address_sanitizer)
    if (!text) return {1, 0};
#endif
    if (!text) return {};
    const std::string seeds = text;
    const std::size_t dash = seeds.find('-');
    const int first = dash == std::string::npos ? 1 : std::atoi(seeds.c_str());
    const int last = std::atoi(seeds.c_str() + (dash == std::string::npos ? 0 : dash + 1));
    return first > 0 && last >= first ? SeedRange{first, last} : SeedRange{};
}

class ClockGuardRandom : public ClockGuardBounds, public testing::WithParamInterface<int> {};

TEST_P(ClockGuardRandom, HoldBothBounds) {
    const int first = GetParam(), last = std::min(Seeds().last, first + kSeedsABlock - 1);
    int any = 0, anyWithin = 0, once = 0, onceWithinOver = 0, onceWithinWait = 0, anyCaughtUp = 0;
    for (int seed = first; seed <= last; ++seed) {
        for (const Sequence& sequence : {AnySequence(seed), WrongOnceSequence(seed)}) {
            Prefs::DeleteAll();
            const Figures figures = Run(sequence);
            for (const std::string& breach : Breaches(sequence, figures, true)) {
                ADD_FAILURE() << breach << "\n" << sequence.name << " is" << Steps(sequence);
            }
            // The shares within the bounds themselves, for the notes.
            bool over = false, waited = false;
            for (const std::string& breach : Breaches(sequence, figures, false)) {
                std::cout << breach << "\n";
                (breach.find(" waited ") != std::string::npos ? waited : over) = true;
            }
            if (sequence.wrongOnce) {
                ++once;
                onceWithinOver += !over;
                onceWithinWait += !waited;
            } else {
                ++any;
                anyCaughtUp += figures.caughtUp;
                anyWithin += !over;
            }
        }
    }
    std::cout << "Seeds " << first << " to " << last << ": any order " << anyWithin << " of " << any
              << " within the bound on paying more (" << anyCaughtUp << " caught up); wrong once " << onceWithinOver
              << " of " << once << " within it, " << onceWithinWait << " of " << once
              << " within the bound on paying again\n";
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ClockGuardRandom);
INSTANTIATE_TEST_SUITE_P(ClockGuardBounds, ClockGuardRandom,
                         testing::Range(Seeds().first, Seeds().last + 1, kSeedsABlock),
                         [](const auto& info) { return "Seeds" + std::to_string(info.param); });

}  // namespace
}  // namespace mall

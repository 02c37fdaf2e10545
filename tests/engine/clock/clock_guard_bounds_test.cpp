// The two bounds that ClockGuard promises, checked on the game's six guarded features as the game runs them, over
// named sequences of launches and seeded random ones: real time passes between launches and during each play, times
// run out during a play and are asked of the guard then, and local time has an offset of its own, which summer time
// changes.
//
// The rows and the suite's 200 seeds run in the release build (.ci/run). Under the sanitizers, where they cost ten
// times as long, only when asked for: CLOCK_GUARD_ROWS=1 for the rows, CLOCK_GUARD_SEEDS for seeds. Both are read by
// the test binary as it lists its tests, and ctest lists them once, as it is built, so ask the binary itself; more
// seeds, in shards side by side:
//   for i in $(seq 0 11); do CLOCK_GUARD_SEEDS=1-30000 GTEST_TOTAL_SHARDS=12 GTEST_SHARD_INDEX=$i
//   build/release/bin/engine_tests --gtest_filter='*ClockGuardRandom*' > seeds-$i.log & done; wait
// One sequence replayed, launch by launch, with what each feature paid and the save's eras: CLOCK_GUARD_TRACE names it
// (1 for every sequence that runs), and CLOCK_GUARD_FEATURE=login adds what that feature has been paid so far, under
// the guard and on the right clock alone:
//   CLOCK_GUARD_TRACE=1 build/release/bin/engine_tests
//   --gtest_filter='*Rows*/FiftyFiveHoursAheadTwiceThenRightADayLater'
//
//   CLOCK_GUARD_SEEDS=2857-2857 CLOCK_GUARD_TRACE=Any2857 build/release/bin/engine_tests
//   --gtest_filter='*ClockGuardRandom*'
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/clock/clock_guard.h"
#include "engine/storage/prefs.h"
#include "engine/text/wall_clock.h"
#include "support/engine/clock_swings.h"
#include "support/engine/engine_test.h"

namespace mall {
namespace {

constexpr double kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour, kYear = 365 * kDay;

TimeSpan Span(double seconds) { return TimeSpan::FromSeconds(seconds); }
DateTime UtcAt(double unixSeconds) { return DateTime::FromUnixSeconds(unixSeconds).WithKind(DateTimeKind::Utc); }
double Unix(int year, int month, int day, int hour = 0, int minute = 0) {
    return DateTime(year, month, day, hour, minute, 0).ToUnixSeconds();
}

// ---- Where the phone is

// Local time's offset from UTC, and whether summer time moves it on by an hour: from 27 March to 26 October at 01:00
// UTC, as in the north, or in the rest of the year, as in the south. It is read at the clock's own time, as the phone
// reads it: a clock set ahead across the change shows the local time of that date.
struct Zone {
    int minutes = 0;
    enum Summer { None, North, South } summer = None;
};

int OffsetMinutes(Zone zone, double unixSeconds) {
    if (zone.summer == Zone::None) return zone.minutes;
    const DateTime utc = DateTime::FromUnixSeconds(unixSeconds);
    const int year = utc.Year();
    const bool northern = utc >= DateTime(year, 3, 27, 1, 0, 0) && utc < DateTime(year, 10, 26, 1, 0, 0);
    return zone.minutes + (northern == (zone.summer == Zone::North) ? 60 : 0);
}

// ---- The features, as the game runs them

// The shipped figures: DailyLoginRewardsController's day, DailyQuestTimer::questResetTimeInHours, MoneyBagConfig's
// watchesRefreshTimeInMinutes, CashOffer::durationInHours, ChainDealConfig's active, rest and long rest minutes, a
// long rest after every third, its first chain four days after the install date and its check of that gate each
// minute, and OfflineRewardConfig's maxSeconds and minSecondsToShow.
constexpr double kLoginPeriod = kDay, kQuestsPeriod = 24 * kHour, kMoneyBagPeriod = 1440 * kMinute;
constexpr double kSalePeriod = kHour;
constexpr double kChainOffer = 1200 * kMinute, kChainRest = 1440 * kMinute, kChainLongRest = 4320 * kMinute;
constexpr int kLongRestEvery = 3;
constexpr double kFirstChainDays = 4, kDayGateCheck = kMinute;
constexpr double kLongestAbsencePaid = 25200, kShortestAbsenceShown = 600;

// What the player does, this long after it can: buys the first shop in the first play (the one the chain deal, the
// money bag and the offline reward wait for), claims the daily reward that the window shows, and closes a chain
// deal's last chance.
constexpr double kShopBoughtAfter = 10, kClaimedAfter = 10, kClosedAfter = 10;

struct Feature {
    std::string name;
    double period;   // seconds: the wait, the longest absence paid, or the offer's run
    double one = 1;  // what one payment counts for: hours for the absence
    // The longest a feature waits between two payments on the right clock: the bound on paying again counts two.
    double cycle = period;
};

const std::vector<Feature> kFeatures = {
    {"login", kLoginPeriod},
    {"quests", kQuestsPeriod},
    {"moneyBag", kMoneyBagPeriod},
    {"sale", kSalePeriod},
    {"chain", kChainOffer, 1, kChainOffer + kChainLongRest},
    {"offline", kLongestAbsencePaid, kLongestAbsencePaid / kHour},
};

// A time asked of the guard as the feature asks it, or, on the right clock alone, the time as it is stored. Each
// feature below stores what it is given where its GuardedTime's store would, and as the game does, the offline reward
// the later of the time it is given and the clock, and the chain deal's day gate nothing.
class Asked {
public:
    Asked(bool guarded, std::string_view name, GuardedPays pays)
        : time_(guarded ? std::make_unique<GuardedTime>(name, pays) : nullptr) {}

    DateTime Read(DateTime stored, DateTime now, double span) {
        return time_ ? time_->Read(stored, now, Span(span)) : stored;
    }
    DateTime WhenRunOut(DateTime time, DateTime now, double span) {
        return time_ ? time_->WhenRunOut(time, now, Span(span)) : time;
    }

private:
    std::unique_ptr<GuardedTime> time_;
};

// The six features on one clock, launch by launch and through each play. Under the guard the engine's clock is set
// to each moment the features read; on the right clock alone, the same steps run without it. A play is run from one
// moment to the next at which something can happen, as every frame between only finds its times still ahead.
//
// Where it differs from the game: the login is unlocked from the first launch (the game waits a day: a once-due time
// like the chain's gate, which the chain covers here); the offline reward is claimed at the launch that shows it, where
// the player taps it in the game; the chain's day gate is checked during a play at the first minute's check after each
// local midnight, not at every minute's check, as the date it asks with changes only then; and the chain deal, the
// money bag and the offline reward, which each wait for a shop or a helper of their own, wait here for one, bought
// early in the first play. The player here also does at once what the game leaves to the player's own time: claims
// the login 10 s after it comes ready during a play (the game shows it on the login's button, and in its window once
// opened), starts the quests' countdown at the first launch (the game starts it when their panel is first opened), and
// closes a chain deal's last chance 10 s after it begins during a play (the game shows it at the next launch). A login
// left unclaimed for a day or more is read here once with its old ready time, where the game reads it, starts the
// rewards again from the day, and reads that too. Times are kept exactly, where the game stores some to the second;
// and everything is read at the launch, where the chain deal and the offline reward wait up to 20 s and 10 s for the
// remote values.
class Player {
public:
    Player(bool guarded, Zone zone, std::function<void(double)> setClock)
        : zone_(zone),
          setClock_(std::move(setClock)),
          loginTime_(guarded, "login", GuardedPays::EachPeriod),
          questsTime_(guarded, "quests", GuardedPays::EachPeriod),
          bagTime_(guarded, "moneyBag", GuardedPays::EachPeriod),
          saleTime_(guarded, "sale", GuardedPays::EachPeriod),
          chainEnd_(guarded, "chain", GuardedPays::EachPeriod),
          dayGate_(guarded, "chainDayGate", GuardedPays::Once),
          leftAt_(guarded, "offline", GuardedPays::ForTheAbsence) {}

    // A launch at this clock, as seconds since 1970: what each feature reads as it starts. Its play follows.
    void Launch(double clock) {
        paidThisLaunch.clear();
        const Now now = At(clock);
        if (!installed_) installed_ = now.local;
        LaunchOffline(now);
        LaunchLogin(now);
        LaunchQuests(now);
        LaunchSale(now);
        LaunchChain(now);
        if (shopOwned_) LoadMoneyBag(now);
    }

    // The play from the launch at `from` until the player leaves at `until`.
    void Play(double from, double until) {
        if (!shopOwned_) shopAt_ = from + kShopBoughtAfter;
        for (double clock = from;;) {
            Tick(At(clock));
            const double next = NextMoment(clock);
            if (next > until) break;
            clock = next;
        }
        shopAt_.reset();
    }

    // The player leaves: the quests' countdown and the time the player left are stored.
    void Leave(double clock) {
        const Now now = At(clock);
        if (questsFile_) questsFile_ = QuestsFile{std::max(questsRunOut_ - now.clock, 0.0), now.local};
        SaveLeftAt(now);
    }

    std::map<std::string, double> total;
    // Each payment: when it came due, as seconds of the clock (for the daily login, when it was seen ready; for the
    // offline reward, when the absence it pays for began), the clock it was paid at, and what it counted for.
    struct Payment {
        double dueAt, clock, amount;
    };
    std::map<std::string, std::vector<Payment>> payments;
    std::map<std::string, double> paidThisLaunch;

private:
    struct Now {
        double clock;
        DateTime utc, local;
    };
    struct QuestsFile {
        double remaining;
        DateTime savedAt;
    };
    enum class Chain { Inactive, Active, LastChance, Cooldown };

    Now At(double clock) {
        setClock_(clock);
        return {clock, UtcAt(clock), LocalAt(clock)};
    }
    DateTime LocalAt(double clock) const {
        return DateTime::FromUnixSeconds(clock + OffsetMinutes(zone_, clock) * kMinute).WithKind(DateTimeKind::Local);
    }
    // The first clock after `after`, in whole seconds, at which the local time can have reached `time`: found from the
    // offset there, and looked at again at that moment if a change of offset lies between.
    double WhenLocal(DateTime time, double after) const {
        double clock = after;
        for (int step = 0; step < 3; ++step) {
            const double missing = (time - LocalAt(clock)).TotalSeconds();
            if (missing <= 0) break;
            clock += missing;
        }
        return Later(clock, after);
    }
    static double Later(double clock, double after) { return std::max(std::ceil(clock), after + 1); }

    void Pay(const std::string& name, double amount, double dueAt, double clock) {
        total[name] += amount;
        paidThisLaunch[name] += amount;
        payments[name].push_back({dueAt, clock, amount});
    }

    void Tick(const Now& now) {
        if (shopAt_ && now.clock >= *shopAt_) BuyTheShop(now);
        TickLogin(now);
        TickQuests(now);
        TickSale(now);
        TickChain(now);
    }

    double NextMoment(double after) const {
        std::vector<double> moments;
        if (shopAt_) moments.push_back(*shopAt_);
        if (claimAt_)
            moments.push_back(*claimAt_);
        else if (loginReady_)
            moments.push_back(WhenLocal(*loginReady_, after));
        if (questsFile_) moments.push_back(questsRunOut_);
        moments.push_back(saleNext_.ToUnixSeconds());
        if (chain_ == Chain::Active || chain_ == Chain::Cooldown) moments.push_back(PhaseEnd().ToUnixSeconds());
        if (closeAt_) moments.push_back(*closeAt_);
        if (gateCheckAt_) moments.push_back(*gateCheckAt_);
        double next = std::numeric_limits<double>::infinity();
        for (const double moment : moments) next = std::min(next, Later(moment, after));
        return next;
    }

    void BuyTheShop(const Now& now) {
        shopOwned_ = true;
        shopAt_.reset();
        if (AwaitsFirstChain()) StartFirstChainOnceDue(now);
        LoadMoneyBag(now);
    }

    // The daily login: its next reward's local time, stored; none for a save's first reward, ready at once. The window
    // shows a reward ready at the launch or as it comes ready, and the player claims it.
    void LaunchLogin(const Now& now) {
        claimAt_.reset();
        if (loginReady_) loginReady_ = loginTime_.Read(*loginReady_, now.local, kLoginPeriod);
    }
    bool LoginReady(const Now& now) const { return !loginReady_ || now.local > *loginReady_; }
    void GuardReadyTime(const Now& now) {
        if (loginReady_) loginReady_ = loginTime_.WhenRunOut(*loginReady_, now.local, kLoginPeriod);
    }
    void TickLogin(const Now& now) {
        if (!claimAt_) {
            GuardReadyTime(now);
            if (!LoginReady(now)) return seenReadyAt_.reset();
            claimAt_ = now.clock + kClaimedAfter;
            if (!seenReadyAt_) seenReadyAt_ = now.clock;
            return;
        }
        if (now.clock < *claimAt_) return;
        claimAt_.reset();
        GuardReadyTime(now);
        if (!LoginReady(now)) return;
        Pay("login", 1, *std::exchange(seenReadyAt_, std::nullopt), now.clock);
        loginReady_ = now.local.Date().AddDays(1);
    }

    // The daily quests: a countdown in real time, stored with the local time it was stored at.
    void LaunchQuests(const Now& now) {
        if (!questsFile_) return Rewind(now);
        const DateTime due = questsFile_->savedAt + Span(questsFile_->remaining);
        questsRunOut_ = now.clock + std::max((due - now.local).TotalSeconds(), 0.0);
        RenewIfDue(questsTime_.Read(due, now.local, kQuestsPeriod), due, now);
    }
    void TickQuests(const Now& now) {
        if (now.clock < questsRunOut_) return;
        const DateTime due = now.local + Span(questsRunOut_ - now.clock);
        RenewIfDue(questsTime_.WhenRunOut(due, now.local, kQuestsPeriod), due, now);
    }
    void RenewIfDue(DateTime renewal, DateTime due, const Now& now) {
        if (renewal != due) {
            questsRunOut_ = now.clock + std::max((renewal - now.local).TotalSeconds(), 0.0);
            questsFile_ = QuestsFile{questsRunOut_ - now.clock, now.local};
        }
        if (renewal > now.local) return;
        Pay("quests", 1, now.clock, now.clock);
        Rewind(now);
    }
    void Rewind(const Now& now) {
        questsRunOut_ = now.clock + kQuestsPeriod;
        questsFile_ = QuestsFile{kQuestsPeriod, now.local};
    }

    // The money bag's watches, renewed when the shop it waits for is owned at the start of a play, and not during one.
    void LoadMoneyBag(const Now& now) {
        if (bagEnds_) {
            bagEnds_ = bagTime_.Read(*bagEnds_, now.local, kMoneyBagPeriod);
            if (*bagEnds_ > now.local) return;
        }
        Pay("moneyBag", 1, now.clock, now.clock);
        bagEnds_ = now.local + Span(kMoneyBagPeriod);
    }

    // The hourly sale: read at the start, then asked each frame; one that has run out triggers and starts again.
    void LaunchSale(const Now& now) {
        saleNext_ = saleStored_ ? saleTime_.Read(*saleStored_, now.utc, kSalePeriod) : now.utc + Span(kSalePeriod);
        saleStored_ = saleNext_;
    }
    void TickSale(const Now& now) {
        saleStored_ = saleNext_ = saleTime_.WhenRunOut(saleNext_, now.utc, kSalePeriod);
        if (saleNext_ > now.utc) return;
        Pay("sale", 1, now.clock, now.clock);
        saleStored_ = saleNext_ = now.utc + Span(kSalePeriod);
    }

    // The chain deal: an offer, its last chance until the player closes it, and a rest, a long one after every third;
    // the guard knows both ends by one name. The first opens once the shop is owned and the day gate has passed.
    DateTime PhaseEnd() const { return nextChain_ ? *nextChain_ : *chainStart_ + Span(kChainOffer); }
    double PhaseSpan() const { return nextChain_ ? (cycle_ == 0 ? kChainLongRest : kChainRest) : kChainOffer; }
    void StorePhaseEnd(DateTime end) {
        nextChain_ ? void(nextChain_ = end) : void(chainStart_ = end - Span(kChainOffer));
    }
    bool AwaitsFirstChain() const { return chainId_ == 0 && chain_ == Chain::Inactive; }

    void LaunchChain(const Now& now) {
        chain_ = Chain::Inactive;
        closeAt_.reset();
        gateCheckAt_.reset();
        if (nextChain_ || chainStart_) StorePhaseEnd(chainEnd_.Read(PhaseEnd(), now.utc, PhaseSpan()));
        if (nextChain_) {
            now.utc < *nextChain_ ? void(chain_ = Chain::Cooldown) : StartNewChain(now);
        } else if (chainStart_) {
            now.utc < PhaseEnd() ? void(chain_ = Chain::Active) : LastChance(now);
        }
        if (AwaitsFirstChain() && shopOwned_) StartFirstChainOnceDue(now);
    }
    bool DayGatePassed(const Now& now) {
        const DateTime today = now.local.Date();
        const DateTime gate = installed_->Date().AddDays(kFirstChainDays);
        return dayGate_.Read(gate, today, kFirstChainDays * kDay) <= today;
    }
    void StartFirstChainOnceDue(const Now& now) {
        if (DayGatePassed(now)) return StartNewChain(now);
        if (!gateCheckAt_) gateCheckAt_ = now.clock + kDayGateCheck;
    }
    void TickChain(const Now& now) {
        if (gateCheckAt_ && now.clock >= *gateCheckAt_) {
            gateCheckAt_.reset();
            if (!DayGatePassed(now)) {
                // The next check after local midnight.
                const double midnight = WhenLocal(now.local.Date().AddDays(1), now.clock);
                gateCheckAt_ = now.clock + std::ceil((midnight - now.clock) / kDayGateCheck) * kDayGateCheck;
            } else if (AwaitsFirstChain()) {
                StartNewChain(now);
            }
        }
        if (closeAt_ && now.clock >= *closeAt_) CloseLastChance(now);
        if (chain_ != Chain::Active && chain_ != Chain::Cooldown) return;
        const DateTime end = PhaseEnd();
        const DateTime due = chainEnd_.WhenRunOut(end, now.utc, PhaseSpan());
        if (due != end) StorePhaseEnd(due);
        if (due > now.utc) return;
        chain_ == Chain::Active ? LastChance(now) : StartNewChain(now);
    }
    void StartNewChain(const Now& now) {
        chainStart_ = now.utc;
        nextChain_.reset();
        ++chainId_;
        chain_ = Chain::Active;
        Pay("chain", 1, now.clock, now.clock);
    }
    void LastChance(const Now& now) {
        chain_ = Chain::LastChance;
        closeAt_ = now.clock + kClosedAfter;
    }
    void CloseLastChance(const Now& now) {
        closeAt_.reset();
        const bool isShort = cycle_ < kLongRestEvery - 1;
        nextChain_ = now.utc + Span(isShort ? kChainRest : kChainLongRest);
        chainStart_.reset();
        cycle_ = isShort ? cycle_ + 1 : 0;
        chain_ = Chain::Cooldown;
    }

    // The offline reward: the absence counted from the time the player left, read at the launch; the time is stored
    // again, read first, when the reward is claimed or passed over, and as the player leaves. A time left ahead of the
    // clock, and not counted from earlier by the guard, pays nothing, nor does an absence too short to be shown, nor
    // one before the first helper is bought.
    void LaunchOffline(const Now& now) {
        const std::optional<DateTime> stored = leftStored_;
        const std::optional<DateTime> left =
            stored ? std::optional(leftAt_.Read(*stored, now.utc, kLongestAbsencePaid)) : std::nullopt;
        if (left && shopOwned_ && !(*stored > now.utc && *left < *stored)) {
            const double away = std::min((now.utc - *left).TotalSeconds(), kLongestAbsencePaid);
            if (away > kShortestAbsenceShown) Pay("offline", away / kHour, now.clock - away, now.clock);
        }
        SaveLeftAt(now);
    }
    void SaveLeftAt(const Now& now) {
        const std::optional<DateTime> stored =
            leftStored_ ? std::optional(leftAt_.Read(*leftStored_, now.utc, kLongestAbsencePaid)) : std::nullopt;
        leftStored_ = stored ? std::max(now.utc, *stored) : now.utc;
    }

    Zone zone_;
    std::function<void(double)> setClock_;
    std::optional<DateTime> installed_;
    bool shopOwned_ = false;
    std::optional<double> shopAt_;

    Asked loginTime_;
    std::optional<DateTime> loginReady_;
    std::optional<double> claimAt_;
    std::optional<double> seenReadyAt_;  // first seen ready since the last claim

    Asked questsTime_;
    std::optional<QuestsFile> questsFile_;
    double questsRunOut_ = 0;

    Asked bagTime_;
    std::optional<DateTime> bagEnds_;

    Asked saleTime_;
    std::optional<DateTime> saleStored_;
    DateTime saleNext_;

    Asked chainEnd_, dayGate_;
    Chain chain_ = Chain::Inactive;
    std::optional<DateTime> chainStart_, nextChain_;
    int cycle_ = 0, chainId_ = 0;
    std::optional<double> closeAt_, gateCheckAt_;

    Asked leftAt_;
    std::optional<DateTime> leftStored_;
};

// ---- The sequences

// How long a launch of a named row is played before the player leaves, unless the row says otherwise.
constexpr double kPlay = 20;

struct Launch {
    double after;         // real seconds since the launch before
    double clock = 0;     // how far the clock is ahead of the real time (behind, when negative)
    double play = kPlay;  // real seconds until the player leaves, cut short by the next launch
};

struct Sequence {
    std::string name;
    std::vector<Launch> launches;
    // Whether the clock is wrong in one jump only, and then put right: the bound on paying again holds for it.
    bool wrongOnce = false;
    // For a named row that the guard cannot hold to the bound on paying more: the most it may be paid over.
    double heldOver = 0;
    Zone zone{};
    double start = Unix(2026, 1, 10, 12);  // the first launch, in real seconds since 1970
    // For a row of swings: how far the clock was walked ahead by steps of under a swing. Once the clock is right
    // again, at each launch each feature has been paid no more since than the right clock alone and one payment, and
    // at least what the right clock alone has been paid but for what a swing and the walk hold back.
    std::optional<double> walked;
    // Drawn at random: held to the figures of its kind, where a named row is held to the bounds or to its own.
    bool drawn = false;
};

void PrintTo(const Sequence& sequence, std::ostream* out) { *out << sequence.name; }

// "+hours clock days (play minutes)" for each launch, for a failure's message.
std::string Steps(const Sequence& sequence) {
    std::ostringstream out;
    out << " from " << UtcAt(sequence.start).ToText("yyyy-MM-dd HH:mm") << " UTC, offset " << sequence.zone.minutes
        << " min"
        << (sequence.zone.summer == Zone::North   ? " north"
            : sequence.zone.summer == Zone::South ? " south"
                                                  : "")
        << ":";
    for (const Launch& launch : sequence.launches)
        out << " +" << launch.after / kHour << "h@" << launch.clock / kDay << "(" << launch.play / kMinute << "m)";
    return out.str();
}

bool Traced(const std::string& name) {
    const char* trace = std::getenv("CLOCK_GUARD_TRACE");
    return trace && (std::string(trace) == "1" || name == trace);
}

// After a sequence the right clock goes on: launches with plays of ten minutes to three hours and absences of eleven
// minutes to a day, for ten days after a clock wrong once (a week otherwise) and until it has passed the latest time
// seen by a week, if that takes no more than a hundred days; where it is far off, a launch every two days meanwhile.
// After a clock wrong once, also a launch at each time a feature must have paid by. A random sequence further ahead
// than that is drawn again.
constexpr double kLongestCaughtUp = 100 * kDay;
constexpr double kAfterAnyOrder = 7 * kDay, kAfterWrongOnce = 10 * kDay, kPastTheLatest = 7 * kDay;
// A row of swings goes on for 50 days and twice its walk, as far as the borrowed payments can reach.
constexpr double kAfterSwings = 50 * kDay;

// A sequence that the right clock cannot pass within the run judges nothing of the bound on paying more.
double LatestClock(const Sequence& sequence) {
    double real = sequence.start, latest = -std::numeric_limits<double>::infinity();
    for (const Launch& launch : sequence.launches) {
        real += launch.after;
        latest = std::max(latest, real + launch.clock + launch.play);
    }
    return latest;
}
double LastLaunch(const Sequence& sequence) {
    double real = sequence.start;
    for (const Launch& launch : sequence.launches) real += launch.after;
    return real;
}
bool CanCatchUp(const Sequence& sequence) { return LatestClock(sequence) - LastLaunch(sequence) <= kLongestCaughtUp; }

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

// FNV-1a, for a stream of its own to each named sequence.
std::uint64_t Hash(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return hash;
}

// ---- What the bounds measure

struct Figures {
    // The most by which a feature has been paid more than the right clock alone, as the player leaves a play of the
    // right clock that began past the latest time seen, in payments; and where that was.
    std::map<std::string, double> over;
    std::map<std::string, double> overAt;  // real days from the start
    // The longest the right clock waited, from being put right, for a feature's first payment to come due, in its
    // periods: at the latest a launch at the bound itself, as the right clock is launched then too.
    std::map<std::string, double> waited;
    // How far the clock put right stood behind the furthest clock seen no more than a swing above it.
    double setBack = 0;
    // What each feature was paid before the clock was put right under a clock more than a swing ahead of it, in
    // payments.
    std::map<std::string, double> paidFarAhead;
    // The totals when the right clock caught up last, for the notes.
    std::map<std::string, double> swungTotal, aloneTotal;
    bool caughtUp = false;
    // For a row of swings, where it paid too little or too much once the clock was right again: the worst of each
    // kind for each feature, by how far it is off.
    std::map<std::string, std::pair<double, std::string>> swings;

    void NoteSwing(const std::string& kind, double off, const std::string& what) {
        auto [it, added] = swings.try_emplace(kind, off, what);
        if (!added && off > it->second.first) it->second = {off, what};
    }

    std::string Describe() const {
        std::ostringstream out;
        for (const Feature& feature : kFeatures) {
            const std::string& name = feature.name;
            out << name << ":";
            if (over.contains(name)) {
                out << " paid " << swungTotal.at(name) << " against " << aloneTotal.at(name) << ", most over "
                    << over.at(name) << " at day " << overAt.at(name) << ";";
            }
            if (waited.contains(name)) out << " waited " << waited.at(name) << " periods;";
            out << " ";
        }
        for (const auto& [kind, swing] : swings) out << kind << " by " << swing.first << "; ";
        return out.str();
    }
};

// A clock wrong once, in one jump either way, and then put right, pays each feature again within two periods; the
// guard is held to a tenth of a period more, as clock_guard.h says.
constexpr double kLongestWait = 2;
constexpr double kLongestWaitWrongOnce = 2.1;

// A clock put right up to a swing below a time seen cannot be told from a clock set back by as much, which lengthens
// each wait by as much: so does a clock set ahead by up to a swing, or one left ahead until the real time has come
// within a swing of a time it was seen at. What the clock ahead paid after it had gone on more than a swing beyond the
// clock put right, as a clock wrong once and launched again there days later does, is what a clock set further ahead
// would pay: each payment lengthens the wait by up to a period more.
double Allowance(const Figures& figures, const Feature& feature) {
    const bool withinASwing = figures.setBack > 0 && figures.setBack <= ClockGuard::kSwing.TotalSeconds();
    const auto paid = figures.paidFarAhead.find(feature.name);
    return withinASwing ? figures.setBack / feature.cycle + (paid == figures.paidFarAhead.end() ? 0 : paid->second) : 0;
}
double LongestWait(const Figures& figures, const Feature& feature, bool held) {
    return (held ? kLongestWaitWrongOnce : kLongestWait) + Allowance(figures, feature);
}

// What a feature may have been paid less than the right clock alone pays, after a row of swings: one payment, and
// what comes due while the right clock waits for a clock set ahead of it by up to a swing, or walked ahead further.
double HeldBack(const Feature& feature, double walked) {
    return feature.one * (1 + std::floor((ClockGuard::kSwing.TotalSeconds() + walked) / feature.period));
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
        settings.utcOffsetMinutes = [zone = sequence.zone](double unixSeconds) {
            return OffsetMinutes(zone, unixSeconds);
        };
        Prefs::DeleteAll();
        Player swung(true, sequence.zone, [this](double clock) { clock_ = clock; });
        Player alone(false, sequence.zone, [](double) {});
        const bool trace = Traced(sequence.name);
        double real = sequence.start;
        double latest = -std::numeric_limits<double>::infinity();  // the latest clock seen
        std::optional<double> putRight;
        std::map<std::string, std::size_t> paidBeforeRight;
        std::vector<double> seenClocks;
        std::optional<std::map<std::string, double>> swungBefore, aloneBefore;  // when the swings ended

        const auto visit = [&](double offset, double play) {
            const double clock = real + offset;
            const bool caughtUp = offset == 0 && clock >= latest;
            clock_ = clock;
            LaunchAgain();
            ClockGuard::NoteTheClock();  // as the game does before its first scene
            swung.Launch(clock);
            alone.Launch(real);
            swung.Play(clock, clock + play);
            alone.Play(real, real + play);
            swung.Leave(clock + play);
            alone.Leave(real + play);
            latest = std::max(latest, clock + play);
            seenClocks.push_back(clock);
            seenClocks.push_back(clock + play);
            if (caughtUp) {
                figures.caughtUp = true;
                for (const Feature& feature : kFeatures) {
                    const std::string& name = feature.name;
                    const double over = (swung.total[name] - alone.total[name]) / feature.one;
                    if (!figures.over.contains(name) || over > figures.over[name]) {
                        figures.over[name] = over;
                        figures.overAt[name] = (real - sequence.start) / kDay;
                    }
                    figures.swungTotal[name] = swung.total[name];
                    figures.aloneTotal[name] = alone.total[name];
                }
            }
            if (sequence.walked && swungBefore)
                JudgeTheSwings(sequence, swung, alone, *swungBefore, *aloneBefore, (real - sequence.start) / kDay,
                               figures);
            if (trace) {
                std::cout << "day " << (real - sequence.start) / kDay << " clock " << offset / kDay << " play "
                          << play / kMinute << "m:";
                for (const auto& [name, amount] : swung.paidThisLaunch) std::cout << " " << name << "+" << amount;
                if (const char* feature = std::getenv("CLOCK_GUARD_FEATURE")) {
                    std::cout << " [" << feature << " " << swung.total[feature] << " against " << alone.total[feature]
                              << "]";
                }
                std::cout << " | " << Prefs::GetString(ClockGuard::kErasKey) << "\n";
            }
        };
        const auto putTheClockRight = [&] {
            putRight = real;
            for (const Feature& feature : kFeatures) {
                paidBeforeRight[feature.name] = swung.payments[feature.name].size();
                for (const Player::Payment& payment : swung.payments[feature.name]) {
                    if (payment.clock - real > ClockGuard::kSwing.TotalSeconds())
                        figures.paidFarAhead[feature.name] += payment.amount / feature.one;
                }
            }
            for (const double seen : seenClocks) {
                if (seen > real && seen - real <= ClockGuard::kSwing.TotalSeconds())
                    figures.setBack = std::max(figures.setBack, seen - real);
            }
        };

        bool wrong = false;
        for (std::size_t i = 0; i < sequence.launches.size(); ++i) {
            const Launch& launch = sequence.launches[i];
            real += launch.after;
            if (sequence.wrongOnce && wrong && launch.clock == 0 && !putRight) putTheClockRight();
            wrong = wrong || launch.clock != 0;
            const double play =
                i + 1 < sequence.launches.size() ? std::min(launch.play, sequence.launches[i + 1].after) : launch.play;
            visit(launch.clock, play);
            if (i + 1 == sequence.launches.size()) real += play;
        }

        // The right clock goes on, launched also at each time a feature must have paid by, held or not, so that the
        // wait is judged at that time.
        const double last = LastLaunch(sequence);
        std::vector<double> checks;
        const auto checkTheWaits = [&] {
            for (const Feature& feature : kFeatures) {
                for (const bool held : {false, true})
                    checks.push_back(*putRight + LongestWait(figures, feature, held) * feature.cycle);
            }
            std::ranges::sort(checks);
        };
        if (putRight) checkTheWaits();
        double until = last + (sequence.wrongOnce ? kAfterWrongOnce : kAfterAnyOrder);
        if (latest - last <= kLongestCaughtUp) until = std::max(until, latest + kPastTheLatest);
        if (sequence.walked) until = std::max(until, last + kAfterSwings + 2 * *sequence.walked);
        swungBefore = swung.total;
        aloneBefore = alone.total;
        Random random(Hash(sequence.name));
        // On past the last time a feature must have paid by, so that one not paid again by then fails.
        while (real < until || (!checks.empty() && real <= checks.back())) {
            const bool far = real - last > 14 * kDay && real < latest - 2 * kDay;
            // A row of swings is played on as the swing tables were, a short launch each hour for two days and then
            // every four hours, so that what the right clock alone pays in the meantime is paid in turn.
            const bool hourly = sequence.walked.has_value();
            double next = real + (hourly ? (real - last < 2 * kDay ? kHour : 4 * kHour)
                                  : far  ? 2 * kDay
                                         : std::round(random.LogBetween(11 * kMinute, kDay)));
            const auto check = std::ranges::upper_bound(checks, real);
            if (check != checks.end() && *check < next) next = *check;
            real = next;
            if (sequence.wrongOnce && !putRight) {
                putTheClockRight();
                checkTheWaits();
            }
            double play = far || hourly ? kPlay : std::round(random.LogBetween(10 * kMinute, 3 * kHour));
            // A play ends by the next time a feature must have paid by, so that the right clock is launched then.
            if (const auto after = std::ranges::upper_bound(checks, real); after != checks.end())
                play = std::min(play, *after - real);
            visit(0, play);
            real += play;
        }
        if (sequence.walked) JudgeTheEnd(swung, alone, figures);

        if (putRight) {
            for (const Feature& feature : kFeatures) {
                // The first to come due once the clock is right: a reward seen ready under the clock before and
                // claimed after counts from the clock put right.
                const std::vector<Player::Payment>& paid = swung.payments[feature.name];
                const std::size_t before = paidBeforeRight[feature.name];
                const double first = before < paid.size() ? std::max(paid[before].dueAt, *putRight) : real;
                figures.waited[feature.name] = (first - *putRight) / feature.cycle;
            }
        }
        return figures;
    }

private:
    static void JudgeTheSwings(const Sequence& sequence, Player& swung, Player& alone,
                               const std::map<std::string, double>& swungBefore,
                               const std::map<std::string, double>& aloneBefore, double day, Figures& figures) {
        for (const Feature& feature : kFeatures) {
            const std::string& name = feature.name;
            const double now = swung.total[name], right = alone.total[name];
            const std::string at = " on day " + std::to_string(day);
            const double short_ = right - HeldBack(feature, *sequence.walked) - now;
            if (short_ > 1e-9) {
                figures.NoteSwing(name + " short", short_,
                                  name + " paid " + std::to_string(now) + ", short of the right clock's " +
                                      std::to_string(right) + at);
            }
            const double since = now - swungBefore.at(name), rightSince = right - aloneBefore.at(name);
            if (since > rightSince + 1e-9) {
                figures.NoteSwing(name + " since", (since - rightSince) / feature.one,
                                  name + " paid " + std::to_string(since) + " since the swings against " +
                                      std::to_string(rightSince) + at);
            }
        }
    }
    static void JudgeTheEnd(Player& swung, Player& alone, Figures& figures) {
        for (const Feature& feature : kFeatures) {
            const std::string& name = feature.name;
            if (swung.total[name] > alone.total[name] + 1e-9) {
                figures.NoteSwing(name + " in all", (swung.total[name] - alone.total[name]) / feature.one,
                                  name + " paid " + std::to_string(swung.total[name]) + " in all against " +
                                      std::to_string(alone.total[name]) + " at the end");
            }
        }
    }

    double clock_ = 0;
};

// ---- The bounds

// Once the right clock has passed the latest time seen, each feature has been paid no more than the right clock alone
// over the same real time and one payment.
constexpr double kMostOver = 1;

// What the guard is held to where it does not meet them, as clock_guard.h says: a clock wrong once but launched again
// there as the days go by may be paid two more than the right clock alone; one wrong in several jumps, ahead and back
// in turn, up to 4.54 more, which the offline earnings reach (a longest absence paid being one).
constexpr double kMostOverWrongOnce = 2;
constexpr double kMostOverAfterJumps = 4.54;
// A clock walked ahead in twenty steps of just under a swing may be paid for each step.
constexpr double kMostOverAfterAWalk = 18;
// A clock set further ahead than a swing each day for 30 days, and put right between, or ten times a minute apart,
// pays the sale up to ten more.
constexpr double kMostOverSetFurtherAheadEachTime = 10;
// A clock walked up a day a launch from forty days back on a new save looks like the days gone by to the chain deal,
// which stored no time before the walk to be waited for: up to 15 more.
constexpr double kMostOverAfterAWalkFromBehind = 15;

// ---- The named rows: sequences of launches that a player who moves the clock makes, on a new save, at UTC unless a
// row says otherwise.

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
    Sequence further{"ThreeDaysFurtherAheadEachDayAcrossItsMidnight", {}, false, kMostOverSetFurtherAheadEachTime};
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
    // The clock set ten days further ahead at each of ten launches a minute apart, then put right, or first set an
    // hour behind the real time: each launch ahead is a clock not seen before, begun from the one before it, and pays
    // the hourly sale there again, as a clock set further ahead each day does.
    for (const bool back : {false, true}) {
        Sequence jumps{back ? "TenJumpsAheadThenAnHourBackThenRight" : "TenJumpsAheadThenRight",
                       {{0}},
                       false,
                       kMostOverSetFurtherAheadEachTime};
        for (int jump = 1; jump <= 10; ++jump) jumps.launches.push_back({kMinute, jump * 10 * kDay});
        if (back) jumps.launches.push_back({kMinute, -kHour});
        jumps.launches.push_back({kMinute});
        rows.push_back(jumps);
    }
    // Launched at noon, three hours later and three and a half days on, then the clock set 32.89 days ahead and
    // launched there at once, 2.8 days later and again 93 minutes on, across that clock's midnight, and put right two
    // minutes later (in seconds, the sequence that seed 25807 drew under a model of play before this one, with plays of
    // twenty seconds at UTC). The login paid three times ahead may be paid no
    // more than two more than the right clock alone, though the right clock has paid that day already.
    rows.push_back({"WrongOnce25807",
                    {{0}, {11013}, {310164}, {306, 2841381}, {245015, 2841381}, {5568, 2841381}, {110}},
                    true,
                    kMostOverWrongOnce});
    // Launched ten hours behind UTC, then with the clock 18 hours ahead, 8.2 days ahead for a play of 97 minutes
    // across that clock's midnight, and 13.7 days ahead (the random sequence of seed 1289, in seconds; the right
    // clock's launches after it are drawn from its name). The login paid twice across that midnight moves the right
    // clock's on by less than two periods, and the payment 13.7 days ahead gives the rest back: the right clock pays
    // no more than one more than alone.
    rows.push_back({"Any1289",
                    {{0, 0, 22}, {9014, 64410, 24}, {234, 711620, 5809}, {6271, 1181521, 7582}},
                    false,
                    kMostOver,
                    {-600, Zone::North},
                    1771465257});
    // Launched on 19 July at 04:31 UTC, twelve hours ahead with summer time, then the clock set 4.59 days ahead for a
    // launch, and for two more an hour apart three days later, the second played for 134 minutes; put right 34 hours
    // below where that clock was first seen (the random sequence of seed 27948, in seconds). The clock ahead's later
    // day, more than a swing beyond its first, pays the sale four times as a clock set further ahead would, and the
    // right clock waits for the sale the 34 hours and four more.
    rows.push_back({"WrongOnce27948",
                    {{0, 0, 2505}, {2678, 396372, 338}, {262374, 396372, 522}, {3803, 396372, 8047}, {8200, 0, 9237}},
                    true,
                    0,
                    {720, Zone::North},
                    1784435490});
    return rows;
}

// The swings that the features' own tests also play: the clock swung back and forth or stepped on from just after a
// UTC midnight, a minute a launch, then put right. Each is held to what the right clock alone pays once the clock is
// right again, either way, as `Sequence::walked` says; one wrong for a single launch is also held to the bound on
// paying again.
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

// The swings that pay more than the plain bound, held to the figure of their kind: a clock set past the chain deal's
// first-day gate opens chains from then on, before the right clock alone opens its first, and pays them since the
// swings within what a clock wrong once or in several jumps is held to; the walks up from behind as a walk is.
double HeldSwing(const std::string& name) {
    static const std::map<std::string, double> held = {
        {"TenAheadOnce", kMostOverWrongOnce},
        {"TenAheadThenReal", kMostOverAfterJumps},
        {"Year2100ThenTheRightDatesThen2100Again", kMostOverAfterJumps},
        {"Year2100ThenSixFurtherBackThenReal", kMostOverAfterJumps},
        {"ADayALaunchFromTenBack", kMostOverAfterAWalkFromBehind},
        {"ADayALaunchFromFortyBack", kMostOverAfterAWalkFromBehind},
    };
    const auto found = held.find(name);
    return found == held.end() ? 0 : found->second;
}

std::vector<Sequence> SwingRows() {
    std::vector<ClockSwings> swings = ClockSwingSequences();
    for (ClockSwings& walk : ClockWalks()) swings.push_back(std::move(walk));
    std::vector<Sequence> rows;
    for (const ClockSwings& swing : swings) {
        Sequence row{swing.name, {{0}}, swing.launches.size() == 1, HeldSwing(swing.name)};
        for (const ClockSwing& launch : swing.launches) row.launches.push_back({kMinute, launch.clock});
        row.start = Unix(2026, 2, 1, 0, 5);
        row.walked = swing.walked;
        rows.push_back(std::move(row));
    }
    return rows;
}

// Local time an hour from UTC in winter, two in summer, as in central Europe, across a change of summer time; and
// five hours behind, as on the American east coast, where summer time ends during a long play.
std::vector<Sequence> SummerTimeRows() {
    const Zone europe{60, Zone::North}, america{-300, Zone::North};
    std::vector<Sequence> rows;
    // The clock set a day and a half ahead on the 26th of March, across the change there, and put right two hours
    // later; the real time passes the change the next night.
    rows.push_back({"ADayAndAHalfAheadAcrossTheStartOfSummerTime",
                    {{0, 0, kHour}, {6 * kHour, 1.5 * kDay, 30 * kMinute}, {2 * kHour, 0, 3 * kHour}},
                    true,
                    0,
                    europe,
                    Unix(2026, 3, 25, 18)});
    // Set back twenty hours before the end of summer time, then played right across it for four hours, past local
    // midnight.
    rows.push_back({"TwentyHoursBackThenPlayedAcrossTheEndOfSummerTime",
                    {{0, 0, 2 * kHour}, {3 * kHour, -20 * kHour, kHour}, {2 * kHour, 0, 4 * kHour}},
                    true,
                    0,
                    america,
                    Unix(2026, 10, 25, 20)});
    // Launched each evening for ten days across the start of summer time, the clock two hours ahead at every other
    // launch: local midnights come an hour early on the right clock, and the clock ahead crosses the change first.
    // Each jump ahead within a swing looks like two more hours away, and the day to the next launch is longer than
    // the longest absence paid, so nothing takes them back: it is held as jumps ahead and back are.
    Sequence evenings{"TwoHoursAheadEveryOtherEveningAcrossTheStartOfSummerTime",
                      {},
                      false,
                      kMostOverAfterJumps,
                      europe,
                      Unix(2026, 3, 22, 20)};
    for (int day = 0; day < 10; ++day) {
        evenings.launches.push_back({day == 0 ? 0 : kDay - kHour, 0, 40 * kMinute});
        evenings.launches.push_back({kHour, day % 2 == 0 ? 2 * kHour : 0, 30 * kMinute});
    }
    rows.push_back(evenings);
    return rows;
}

// All the rows; under the sanitizers only when asked for, with CLOCK_GUARD_ROWS: CI runs them in the release build.
std::vector<Sequence> Rows() {
#if __has_feature(address_sanitizer)
    if (!std::getenv("CLOCK_GUARD_ROWS")) return {};
#endif
    std::vector<Sequence> rows = NamedRows();
    for (std::vector<Sequence> more : {SwingRows(), SummerTimeRows()}) {
        for (Sequence& row : more) rows.push_back(std::move(row));
    }
    return rows;
}

// ---- Random sequences

// A minute to several days of real time away.
double Away(Random& random) { return std::round(random.LogBetween(kMinute, 5 * kDay)); }
// Twenty seconds to three hours of play.
double Play(Random& random) { return std::round(random.LogBetween(kPlay, 3 * kHour)); }

// Weeks back to decades ahead.
double WrongClock(Random& random) {
    const double kind = random.Uniform();
    if (kind < 0.35) return -std::round(random.LogBetween(kHour, 40 * kDay));
    if (kind < 0.8) return std::round(random.LogBetween(kHour, 60 * kDay));
    return std::round(random.Between(1, 74) * kYear);
}

// Anywhere from twelve hours behind UTC to fourteen ahead, a fifth of them on the half hour, with summer time in the
// north or the south or none; from any hour of 2026, a third of them in the twenty days before a change of summer time.
void PlaceIt(Random& random, Sequence& sequence) {
    sequence.zone.minutes = (random.Below(27) - 12) * 60 + (random.Uniform() < 0.2 ? 30 : 0);
    sequence.zone.summer = static_cast<Zone::Summer>(random.Below(3));
    const double change = random.Below(2) == 0 ? Unix(2026, 3, 27, 1) : Unix(2026, 10, 26, 1);
    sequence.start = random.Uniform() < 1.0 / 3 ? change - std::round(random.Between(0, 20 * kDay))
                                                : Unix(2026, 1, 1) + std::round(random.Between(0, kYear));
}

// Each seed's sequences, drawn again as long as the right clock cannot pass the latest time seen within the run; the
// redraws are counted apart.
std::uint64_t Stream(std::uint64_t seed, int kind, int redraw) {
    return seed * 2 + static_cast<std::uint64_t>(kind) + (static_cast<std::uint64_t>(redraw) << 40);
}

// Right and wrong launches in any order.
Sequence AnySequence(std::uint64_t seed, int redraw) {
    Random random(Stream(seed, 1, redraw));
    Sequence sequence{"Any" + std::to_string(seed), {}};
    sequence.drawn = true;
    PlaceIt(random, sequence);
    sequence.launches.push_back({0, 0, Play(random)});
    for (int i = 3 + random.Below(10); i > 0; --i) {
        const double clock = random.Uniform() < 0.3 ? 0 : WrongClock(random);
        sequence.launches.push_back({sequence.launches.back().play + Away(random), clock, Play(random)});
    }
    return sequence;
}

// Right launches, then the clock wrong in one jump for a launch or a few, then put right.
Sequence WrongOnceSequence(std::uint64_t seed, int redraw) {
    Random random(Stream(seed, 2, redraw));
    Sequence sequence{"WrongOnce" + std::to_string(seed), {}, true};
    sequence.drawn = true;
    PlaceIt(random, sequence);
    sequence.launches.push_back({0, 0, Play(random)});
    const auto next = [&](double clock) {
        sequence.launches.push_back({sequence.launches.back().play + Away(random), clock, Play(random)});
    };
    for (int i = random.Below(4); i > 0; --i) next(0);
    const double wrong = WrongClock(random);
    for (int i = 1 + random.Below(3); i > 0; --i) next(wrong);
    next(0);
    return sequence;
}

template <class Draw>
Sequence Judging(Draw draw, std::uint64_t seed, int& redraws) {
    for (int redraw = 0;; ++redraw) {
        Sequence sequence = draw(seed, redraw);
        if (CanCatchUp(sequence)) return sequence;
        ++redraws;
    }
}

// Checks a sequence against both bounds, or against what the guard is held to; the failures, each with its figures.
std::vector<std::string> Breaches(const Sequence& sequence, const Figures& figures, bool held) {
    const bool named = !sequence.drawn;
    const double mostOver = !held                   ? kMostOver
                            : sequence.heldOver > 0 ? sequence.heldOver
                            : named                 ? kMostOver
                            : sequence.wrongOnce    ? kMostOverWrongOnce
                                                    : kMostOverAfterJumps;
    std::vector<std::string> breaches;
    for (const Feature& feature : kFeatures) {
        const std::string& name = feature.name;
        // A row of swings is judged as `Sequence::walked` says instead: a walk may be paid for each step, and is
        // waited for after.
        if (!sequence.walked && figures.over.contains(name) && figures.over.at(name) > mostOver + 1e-9) {
            breaches.push_back(sequence.name + ": " + name + " paid " + std::to_string(figures.over.at(name)) +
                               " more than the right clock alone, by day " + std::to_string(figures.overAt.at(name)));
        }
        if (sequence.wrongOnce && figures.waited.contains(name) &&
            figures.waited.at(name) > LongestWait(figures, feature, held && !named) + 1e-9) {
            breaches.push_back(sequence.name + ": " + name + " waited " + std::to_string(figures.waited.at(name)) +
                               " periods from the clock put right");
        }
    }
    if (held) {
        for (const auto& [kind, swing] : figures.swings) {
            // Paid more since the swings, or in all, is held as paying more is; any shortfall beyond what the swings
            // hold back is a breach.
            const bool over = !kind.ends_with(" short");
            if (!over || swing.first > mostOver + 1e-9) breaches.push_back(sequence.name + ": " + swing.second);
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

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ClockGuardRows);
INSTANTIATE_TEST_SUITE_P(ClockGuardBounds, ClockGuardRows, testing::ValuesIn(Rows()),
                         [](const auto& info) { return info.param.name; });

// The seeds run in blocks, so that the suite runs them side by side.
constexpr int kSeedsABlock = 10;

// The seeds to run: 1 to 200, or as CLOCK_GUARD_SEEDS asks, "N" for 1 to N or "A-B" for A to B. Under the sanitizers,
// where they cost ten times as long, only those asked for: CI runs them in the release build (.ci/run).
struct SeedRange {
    int first = 1, last = 200;
};

void PrintTo(const SeedRange& seeds, std::ostream* out) { *out << seeds.first << " to " << seeds.last; }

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

// The most seen of one figure over a block, and where.
struct Most {
    double value = -std::numeric_limits<double>::infinity();
    std::string where = "none";

    void Note(double seen, const std::string& sequence, const std::string& feature) {
        if (seen > value) value = seen, where = sequence + " " + feature;
    }
    friend std::ostream& operator<<(std::ostream& out, const Most& most) {
        return out << most.value << " (" << most.where << ")";
    }
};

// The suite's seeds in blocks, and after them, one by one, the seeds beyond them that reach a figure the guard is held
// to, so that a guard looser than that figure fails here too; with CLOCK_GUARD_SEEDS, only the seeds it asks for.
// Any2857 pays the offline earnings 4.54 longest absences more than the right clock alone; WrongOnce5689 waits 2.1
// periods for the money bag beyond what its set-back allows.
constexpr int kSeedsThatReachAFigure[] = {2857, 5689};

std::vector<SeedRange> Blocks() {
    const SeedRange seeds = Seeds();
    std::vector<SeedRange> blocks;
    for (int first = seeds.first; first <= seeds.last; first += kSeedsABlock)
        blocks.push_back({first, std::min(seeds.last, first + kSeedsABlock - 1)});
    if (seeds.last >= seeds.first && !std::getenv("CLOCK_GUARD_SEEDS")) {
        for (const int seed : kSeedsThatReachAFigure) blocks.push_back({seed, seed});
    }
    return blocks;
}

class ClockGuardRandom : public ClockGuardBounds, public testing::WithParamInterface<SeedRange> {};

// Every sequence judges the bound on paying more, and each wrong once the bound on paying again too. The report line
// gives, for each kind, how many were drawn again as the right clock could not have passed them, how many are within
// the bounds themselves, and the most seen of each figure the guard is held to: paid over the right clock alone, and
// for a clock wrong once, the longest wait beyond what a set-back allows, in periods.
TEST_P(ClockGuardRandom, HoldBothBounds) {
    const int first = GetParam().first, last = GetParam().last;
    int any = 0, anyWithin = 0, anyRedrawn = 0, once = 0, onceWithinOver = 0, onceWithinWait = 0, onceRedrawn = 0;
    Most anyOver, onceOver, onceWait;
    for (int seed = first; seed <= last; ++seed) {
        for (const Sequence& sequence :
             {Judging(AnySequence, seed, anyRedrawn), Judging(WrongOnceSequence, seed, onceRedrawn)}) {
            const Figures figures = Run(sequence);
            EXPECT_TRUE(figures.caughtUp) << sequence.name << " never had the right clock past the latest time seen";
            for (const std::string& breach : Breaches(sequence, figures, true)) {
                ADD_FAILURE() << breach << "\n" << sequence.name << " is" << Steps(sequence);
            }
            for (const Feature& feature : kFeatures) {
                const std::string& name = feature.name;
                if (figures.over.contains(name))
                    (sequence.wrongOnce ? onceOver : anyOver).Note(figures.over.at(name), sequence.name, name);
                if (figures.waited.contains(name))
                    onceWait.Note(figures.waited.at(name) - Allowance(figures, feature), sequence.name, name);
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
                anyWithin += !over;
            }
        }
    }
    std::cout << "Seeds " << first << " to " << last << ": any order " << anyWithin << " of " << any
              << " within the bound on paying more (" << anyRedrawn << " drawn again), most over " << anyOver
              << "; wrong once " << onceWithinOver << " of " << once << " within it, " << onceWithinWait << " of "
              << once << " within the bound on paying again (" << onceRedrawn << " drawn again), most over " << onceOver
              << ", longest wait " << onceWait << " periods\n";
}

GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ClockGuardRandom);
INSTANTIATE_TEST_SUITE_P(ClockGuardBounds, ClockGuardRandom, testing::ValuesIn(Blocks()), [](const auto& info) {
    return (info.param.last > info.param.first ? "Seeds" : "Seed") + std::to_string(info.param.first);
});

}  // namespace
}  // namespace mall

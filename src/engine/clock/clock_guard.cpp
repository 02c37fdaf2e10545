#include "engine/clock/clock_guard.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/per_run.h"
#include "engine/storage/prefs.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"
#include "engine/text/wall_clock.h"

// How the clock guard works, step by step (Guard() below runs them in this order):
// - Eras. Each clock that has been seen set more than a swing apart from the others is an era: its latest time, and
//   the time each feature waits for under it. A launch belongs to the highest era whose latest time its clock has
//   passed or is set back from by no more than a swing (PlaceTheClock); a clock further back below every era begins a
//   new one, and one further ahead of its era than a swing begins one from that era's times. A clock that moves on
//   within a swing into an era a clock set ahead left keeps its own times met as stored; eras that a clock has come
//   within a swing of become one, the later time holding; beyond `kMostEras`, the two nearest become one.
// - Reading a time (steps 1 to 4). What a feature stored since it was read last belongs to the era of that launch.
//   A time an era meets first stands, unless only a later clock can have stored it: then it is laid a period from now.
// - Paying (steps 5 and 6). What comes due under one era moves the same time on under the eras behind it (and, for a
//   time laid anew, those ahead), by a period or the hours of absence paid, counted from their latest time. As real
//   time may pass before such an era is met again, that era also owes the payment, and cannot tell how long ago it was
//   made: when it is met, it waits a period from then unless its time was moved on further, or pays that much less
//   absence. It owes no more than one, so that a clock wrong once and put right gets each feature back within two
//   periods; for the same reason a reward paid twice there within less than a period of that clock, as the daily login
//   is across its midnight, moves it on by no more than one period and the time that clock went on between the two. A
//   feature that asks for its next time with another period, as the chain deal's rest follows its offer, has them
//   moved on by that one instead (step 1, when the feature next asks).

namespace mall {

namespace {

std::optional<DateTime> LoadUtc(std::string_view key) {
    return DateTime::ParseExact(Prefs::GetString(key), kUtcMillisecondsPattern);
}

// Keys that earlier saves kept: the latest clock's times, and when the clock was first seen far behind it.
constexpr std::string_view kOldDueTimesKey = "LatestClockDueTimes";
constexpr std::string_view kOldBehindSinceKey = "ClockBehindSinceUtc";

// Where payments under other clocks have moved a time on since this era last met it: where the first of them moved it
// from, that clock's UTC time then, and where all of them would have moved it but for the trim in step 6.
struct MovedOn {
    DateTime from;
    DateTime firstAtUtc;
    DateTime to;
};

// Each field goes by the same name in the save's JSON.
struct Kept {
    DateTime time;            // in the feature's own kind, stored without one
    bool countedDue = false;  // already counted as come due under its era
    // Under the era whose launch read the time last: the feature's own stored time as it was read, so that a time
    // the feature has stored since is known for this era's; and the UTC clock of the launch that read it.
    std::optional<DateTime> featureTime;
    DateTime readAtUtc;
    // Met so far ahead that only a later clock can have stored it, and laid anew, here or in an era this one comes
    // from: what the eras above paid for it is owed to them, and their times for it hold when the clock comes back to
    // them. A time met as it was stored pays nothing earlier than under the clocks ahead of this one.
    bool laid = false;
    // What another era has paid since this one last met the time, up to a period or the longest absence paid. If the
    // time has come due all the same when this era meets it next, as real time went by in between, this much is
    // waited for from then. In the JSON, in seconds.
    TimeSpan owed{};
    // Come due here, with the feature's next time not stored yet: the period that moved the other eras on. In the
    // JSON, in seconds.
    TimeSpan movedOthers{};
    std::optional<MovedOn> movedOn;
};

// A time stored anew under an era: whether it was laid anew and what the other eras have paid for it carry over; all
// that the era counted for the time before it (come due, read, moved on, moving others on) begins again.
Kept StoredAnew(const Kept& before, DateTime time, bool countedDue = false) {
    return {.time = time, .countedDue = countedDue, .laid = before.laid, .owed = before.owed};
}

struct Era {
    DateTime latestUtc;
    std::map<std::string, Kept, std::less<>> times;
};

// The least recently met first.
using Eras = std::vector<Era>;

// ---- The save's form: JSON, with every time as a date a person can read

constexpr std::string_view kTimePattern = "yyyy-MM-ddTHH:mm:ss.fffffff";
constexpr std::string_view kUtcPattern = "yyyy-MM-ddTHH:mm:ss.fffffffZ";

std::optional<DateTime> ReadTime(const nlohmann::json& value, std::string_view pattern) {
    if (!value.is_string()) return std::nullopt;
    return DateTime::ParseExact(value.get<std::string>(), pattern);
}

nlohmann::json ToJson(const Kept& kept) {
    nlohmann::json json = {{"time", kept.time.ToText(kTimePattern)}, {"laid", kept.laid}};
    if (kept.countedDue) json["countedDue"] = true;
    if (kept.featureTime) {
        json["featureTime"] = kept.featureTime->ToText(kTimePattern);
        json["readAtUtc"] = kept.readAtUtc.ToText(kUtcPattern);
    }
    if (kept.owed > TimeSpan{}) json["owed"] = kept.owed.TotalSeconds();
    if (kept.movedOthers > TimeSpan{}) json["movedOthers"] = kept.movedOthers.TotalSeconds();
    if (kept.movedOn) {
        json["movedOn"] = {{"from", kept.movedOn->from.ToText(kTimePattern)},
                           {"firstAtUtc", kept.movedOn->firstAtUtc.ToText(kUtcPattern)},
                           {"to", kept.movedOn->to.ToText(kTimePattern)}};
    }
    return json;
}

// The value under `key`, or, in a save of the build before, under `former`.
nlohmann::json Field(const nlohmann::json& json, const char* key, const char* former = nullptr) {
    if (json.contains(key)) return json[key];
    return former && json.contains(former) ? json[former] : nlohmann::json();
}

TimeSpan SecondsIn(const nlohmann::json& value) {
    return value.is_number() && value.get<double>() > 0 ? TimeSpan::FromSeconds(value.get<double>()) : TimeSpan{};
}

std::optional<MovedOn> MovedOnFromJson(const nlohmann::json& json) {
    const nlohmann::json record = Field(json, "movedOn");
    // The build before kept the three as fields of their own.
    const auto part = [&](const char* key, const char* former, std::string_view pattern) {
        return ReadTime(record.is_object() ? Field(record, key) : Field(json, former), pattern);
    };
    const std::optional<DateTime> from = part("from", "movedOnFrom", kTimePattern);
    const std::optional<DateTime> firstAt = part("firstAtUtc", "movedOnFirstAtUtc", kUtcPattern);
    if (!from || !firstAt) return std::nullopt;
    return MovedOn{.from = *from,
                   .firstAtUtc = firstAt->WithKind(DateTimeKind::Utc),
                   .to = part("to", "movedOnTo", kTimePattern).value_or(*from)};
}

std::optional<Kept> KeptFromJson(const nlohmann::json& json, DateTime eraLatest) {
    const std::optional<DateTime> time = json.is_object() ? ReadTime(Field(json, "time"), kTimePattern) : std::nullopt;
    if (!time) return std::nullopt;
    const nlohmann::json countedDue = Field(json, "countedDue");
    // The build before kept whether the time was met as stored, the other way round; without either, it was laid.
    const nlohmann::json laid = Field(json, "laid"), metAsStored = Field(json, "metAsStored");
    const std::optional<DateTime> readAt = ReadTime(Field(json, "readAtUtc"), kUtcPattern);
    return Kept{.time = *time,
                .countedDue = countedDue.is_boolean() && countedDue.get<bool>(),
                .featureTime = ReadTime(Field(json, "featureTime"), kTimePattern),
                .readAtUtc = readAt.value_or(eraLatest).WithKind(DateTimeKind::Utc),
                .laid = laid.is_boolean() ? laid.get<bool>() : !(metAsStored.is_boolean() && metAsStored.get<bool>()),
                .owed = SecondsIn(Field(json, "owed", "owedSeconds")),
                .movedOthers = SecondsIn(Field(json, "movedOthers", "movedOthersSeconds")),
                .movedOn = MovedOnFromJson(json)};
}

std::string ErasToJson(const Eras& eras) {
    nlohmann::json list = nlohmann::json::array();
    for (const Era& era : eras) {
        nlohmann::json times = nlohmann::json::object();
        for (const auto& [name, kept] : era.times) times[name] = ToJson(kept);
        list.push_back({{"latestUtc", era.latestUtc.ToText(kUtcPattern)}, {"times", times}});
    }
    return nlohmann::json{{"eras", list}}.dump();
}

Eras ErasFromJson(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    Eras eras;
    if (!json.is_object() || !json.contains("eras") || !json["eras"].is_array()) return eras;
    for (const nlohmann::json& item : json["eras"]) {
        const std::optional<DateTime> latest =
            item.is_object() ? ReadTime(item.value("latestUtc", nlohmann::json()), kUtcPattern) : std::nullopt;
        if (!latest) continue;
        Era& era = eras.emplace_back(Era{.latestUtc = latest->WithKind(DateTimeKind::Utc)});
        const nlohmann::json times = item.value("times", nlohmann::json());
        if (!times.is_object()) continue;
        for (const auto& [name, value] : times.items()) {
            if (std::optional<Kept> kept = KeptFromJson(value, era.latestUtc); kept && !name.empty()) {
                era.times.emplace(name, *kept);
            }
        }
    }
    return eras;
}

// ---- The forms of earlier builds, read once and stored anew as JSON

// How a time met as it was stored was marked before its name; one without the mark was taken for one laid anew.
constexpr char kMetAsStoredMark = '+';

std::optional<DateTime> ParseTicks(std::string_view text) {
    const std::optional<std::int64_t> ticks = ParseLong(text);
    if (!ticks || *ticks < 0 || *ticks > DateTime::MaxValue().Ticks()) return std::nullopt;
    return DateTime(*ticks);
}

// "name=ticks" pieces, then "d" or nothing, and the time as read with the clock it was read at.
void ParseFormerTimes(const std::vector<std::string>& pieces, std::size_t first, Era& era) {
    for (std::size_t i = first; i < pieces.size(); ++i) {
        const std::vector<std::string> parts = Split(pieces[i], '=');
        const std::optional<DateTime> time = parts.size() >= 2 ? ParseTicks(parts[1]) : std::nullopt;
        const bool asStored = !parts.empty() && parts[0].starts_with(kMetAsStoredMark);
        const std::string name = asStored ? parts[0].substr(1) : parts[0];
        if (!time || parts.size() > 5 || name.empty()) continue;
        const std::optional<DateTime> seen = parts.size() == 5 ? ParseTicks(parts[4]) : std::nullopt;
        era.times[name] = {.time = *time,
                           .countedDue = parts.size() >= 3 && parts[2] == "d",
                           .featureTime = parts.size() >= 4 ? ParseTicks(parts[3]) : std::nullopt,
                           .readAtUtc = seen.value_or(era.latestUtc).WithKind(DateTimeKind::Utc),
                           .laid = !asStored};
    }
}

// The eras as the build before kept them: "latestTicks;+name=ticks=d=ticks=ticks;...|...".
Eras ErasFromFormerText(std::string_view text) {
    Eras eras;
    for (const std::string& piece : Split(text, '|', EmptyPieces::Drop)) {
        const std::vector<std::string> pieces = Split(piece, ';', EmptyPieces::Drop);
        const std::optional<DateTime> latest = pieces.empty() ? std::nullopt : ParseTicks(pieces[0]);
        if (!latest) continue;
        Era& era = eras.emplace_back(Era{.latestUtc = latest->WithKind(DateTimeKind::Utc)});
        ParseFormerTimes(pieces, 1, era);
    }
    return eras;
}

Eras LoadEras() {
    const std::string text = Prefs::GetString(ClockGuard::kErasKey);
    Eras eras = text.starts_with('{') ? ErasFromJson(text) : ErasFromFormerText(text);
    if (eras.empty()) {
        if (const std::optional<DateTime> latest = LoadUtc(ClockGuard::kLatestSeenKey)) {
            Era& era = eras.emplace_back(Era{.latestUtc = *latest});
            ParseFormerTimes(Split(Prefs::GetString(kOldDueTimesKey), ';', EmptyPieces::Drop), 0, era);
        }
    }
    return eras;
}

void StoreEras(const Eras& eras) {
    const std::string text = ErasToJson(eras);
    if (Prefs::GetString(ClockGuard::kErasKey) == text) return;
    Prefs::SetString(ClockGuard::kErasKey, text);
    for (const std::string_view key : {ClockGuard::kLatestSeenKey, kOldDueTimesKey, kOldBehindSinceKey}) {
        if (Prefs::HasKey(key)) Prefs::DeleteKey(key);
    }
    // At once, as a feature may store what it is given outside the save.
    Prefs::Flush();
}

// Folds `from` into `into`: the later of each time, and of the latest times, holds.
void Fold(const Era& from, Era& into) {
    into.latestUtc = std::max(into.latestUtc, from.latestUtc);
    for (const auto& [name, kept] : from.times) {
        const auto it = into.times.find(name);
        if (it == into.times.end()) {
            into.times.emplace(name, kept);
            continue;
        }
        Kept& mine = it->second;
        // The later holds, and with it all that a time met as stored has counted.
        const bool laid = mine.laid && kept.laid;
        const TimeSpan owed = std::max(mine.owed, kept.owed);
        // The later time holds with whether its era counted it due; what either era counted of moves begins again
        // unless the later one is taken whole, and the feature's time as read stays this era's if it has one.
        if (kept.time > mine.time) {
            mine = mine.featureTime ? Kept{.time = kept.time,
                                           .countedDue = kept.countedDue,
                                           .featureTime = mine.featureTime,
                                           .readAtUtc = mine.readAtUtc}
                                    : kept;
        }
        mine.laid = laid;
        mine.owed = owed;
        if (!mine.featureTime) {
            mine.featureTime = kept.featureTime;
            mine.readAtUtc = kept.readAtUtc;
        }
    }
}

// Keeps no more than `kMostEras`: the two whose latest times lie nearest together become one, the lower folded into
// the higher, so that neither era's count of what has been paid is lost. The era met now is never folded away, and of
// two pairs as near, the higher goes first, as the eras furthest from the right clock are those a clock set ahead
// leaves.
void KeepFewEras(Eras& eras) {
    while (std::ssize(eras) > ClockGuard::kMostEras) {
        std::vector<Era*> byTime;
        for (Era& era : eras) byTime.push_back(&era);
        std::ranges::stable_sort(byTime, {}, &Era::latestUtc);
        std::size_t lower = byTime.size();
        for (std::size_t i = 0; i + 1 < byTime.size(); ++i) {
            if (byTime[i] == &eras.back()) continue;
            if (lower == byTime.size() || byTime[i + 1]->latestUtc - byTime[i]->latestUtc <=
                                              byTime[lower + 1]->latestUtc - byTime[lower]->latestUtc) {
                lower = i;
            }
        }
        Fold(*byTime[lower], *byTime[lower + 1]);
        eras.erase(eras.begin() + (byTime[lower] - eras.data()));
    }
}

// The highest era whose latest time the clock is past, or is set back from by no more than `kSwing`; or none.
Eras::iterator EraOfTheClock(Eras& eras, DateTime now) {
    auto era = eras.end();
    for (auto it = eras.begin(); it != eras.end(); ++it) {
        if (now >= it->latestUtc - ClockGuard::kSwing && (era == eras.end() || it->latestUtc > era->latestUtc))
            era = it;
    }
    return era;
}

// A clock further ahead of its era than a swing begins one of its own, from what its era last kept and what the
// features stored under it since: if it is right, the era left behind is not met again; if it is not, that era's
// times are there for the clock's return.
void BeginAnEraAhead(Eras& eras, Era& from, DateTime now) {
    Era ahead{.latestUtc = now, .times = from.times};
    for (auto& [name, kept] : from.times) kept.featureTime.reset();
    eras.push_back(std::move(ahead));
}

// The clock met last has moved on, by no more than a swing, to an era that a clock set ahead left: it has come there
// with the days, and its own times met as stored hold. It has been moved on by all that era paid for them, while that
// era, a clock ahead of it, has counted nothing it paid since.
void ComeUpToAnEraLeftAhead(Eras& eras, Eras::iterator ahead) {
    Era left = std::move(*ahead);
    eras.erase(ahead);
    Era& met = eras.back();
    for (auto& [name, kept] : met.times) {
        const auto theirs = left.times.find(name);
        if (theirs != left.times.end() && !kept.laid && !theirs->second.laid) left.times.erase(theirs);
    }
    Fold(left, met);
}

// An era that the clock met last has moved on to within a swing of is the same clock: the later of each time holds.
void FoldTheErasCaughtUpWith(Eras& eras) {
    Era& met = eras.back();
    for (auto it = eras.begin(); it + 1 != eras.end();) {
        if (it->latestUtc > met.latestUtc || met.latestUtc - it->latestUtc > ClockGuard::kSwing) {
            ++it;
            continue;
        }
        Fold(*it, met);
        it = eras.erase(it);
    }
}

// Finds the era of the clock as it stands, which is met last from now on; a clock further back than a swing below
// every era begins a new one.
Era& PlaceTheClock(Eras& eras, DateTime now) {
    const auto era = EraOfTheClock(eras, now);
    if (era == eras.end()) {
        eras.push_back(Era{.latestUtc = now});
    } else if (now - era->latestUtc > ClockGuard::kSwing) {
        BeginAnEraAhead(eras, *era, now);
    } else {
        const Era& last = eras.back();
        if (&*era != &last && era->latestUtc > last.latestUtc && now - last.latestUtc <= ClockGuard::kSwing) {
            ComeUpToAnEraLeftAhead(eras, era);
        } else {
            std::rotate(era, era + 1, eras.end());
        }
        eras.back().latestUtc = std::max(eras.back().latestUtc, now);
        FoldTheErasCaughtUpWith(eras);
    }
    KeepFewEras(eras);
    return eras.back();
}

// A time that an era meets for the first time stands, unless it lies so far ahead of the latest time of the era that
// only a later clock can have stored it: then it is laid a period from now. `latest` is in the time's own kind.
Kept FirstMet(DateTime stored, DateTime latest, DateTime now, TimeSpan period) {
    const bool laid = stored - latest > period + ClockGuard::kSwing;
    return {.time = laid ? now + period : stored, .laid = laid};
}

enum class Pays { EachPeriod, Once, ForTheAbsence };

// The names of the absences this run has read.
PerRun<std::set<std::string, std::less<>>> AbsencesReadThisRun;

// One feature asking when its stored time comes due, with the clock as it stands.
struct Asking {
    std::string_view name;
    DateTime plain;  // what the feature stored, without a kind
    DateTime now;    // the feature's own clock, without a kind
    DateTime nowUtc;
    TimeSpan period;
    Pays pays;
    TimeSpan longest;  // for an absence: the most of it paid
    // For an absence: whether this run has read it before. What passes between two runs is an absence; a leave time
    // stored since this run read the last one begins the absence that follows this run, not yet come.
    bool readThisRun = false;

    // `utc` on the feature's clock, without a kind.
    DateTime OnTheFeaturesClock(DateTime utc) const {
        return (utc + (now - nowUtc)).WithKind(DateTimeKind::Unspecified);
    }
    // Whether the stored time was already due under the clock of the launch that read `kept`: then, moved from a time
    // come due to another, it is the same payment, not yet made; one after it is the next payment.
    bool DueWhenRead(const Kept& kept) const { return plain <= OnTheFeaturesClock(kept.readAtUtc); }
};

// What the eras that read the time before tell of what the feature has stored since.
struct Since {
    bool stored = false;             // the feature has stored another time since it was read last
    std::optional<DateTime> before;  // what was stored before that launch, which this era may not have met yet
};

// Within step 1. A time that came due under `paid` moved the eras it moves on (step 6) by the period it was asked
// with. A feature that asks for its next time with another period, as the chain deal asks for the rest after its offer
// and for the offer after its rest, has them moved on by that one instead: else they would take their offer's end for
// the end of the rest, and open the next offer while the clock that paid it rests.
void MoveOnByTheNextPeriod(Eras& eras, const Era& paid, const Kept& kept, const Asking& asking) {
    const TimeSpan change = asking.period - kept.movedOthers;
    if (change == TimeSpan{}) return;
    for (Era& other : eras) {
        if (&other == &paid || (!kept.laid && other.latestUtc > paid.latestUtc)) continue;
        const auto theirs = other.times.find(asking.name);
        if (theirs != other.times.end()) {
            theirs->second.time = std::min(theirs->second.time + change, DateTime::MaxValue());
        }
    }
}

// Step 1. A time that the feature has stored since it was read last was stored under the era of that launch, which
// takes it if it is later than the one it kept: an earlier one was stored under a clock set back, and would bring the
// time forward. An absence may begin where the last was counted from.
Since TakeWhatWasStoredSince(Eras& eras, const Era& era, const Asking& asking) {
    Since since;
    const bool absence = asking.pays == Pays::ForTheAbsence;
    for (Era& other : eras) {
        const auto found = other.times.find(asking.name);
        if (found == other.times.end() || !found->second.featureTime) continue;
        Kept& kept = found->second;
        if (&other != &era) since.before = kept.featureTime;
        const bool storedSince = *kept.featureTime != asking.plain;
        since.stored = since.stored || storedSince;
        const bool stillDue = kept.countedDue && (absence ? asking.readThisRun : asking.DueWhenRead(kept));
        const bool later = asking.plain > kept.time || (absence && !asking.readThisRun && asking.plain == kept.time);
        if (storedSince && later && kept.countedDue && kept.movedOthers > TimeSpan{} &&
            asking.pays == Pays::EachPeriod) {
            MoveOnByTheNextPeriod(eras, other, kept, asking);
        }
        if (storedSince && later) kept = StoredAnew(kept, asking.plain, stillDue);
        kept.featureTime.reset();
    }
    return since;
}

// Step 2. A time that pays once, has come due under another era, and that the feature has since stored anew, has been
// dealt with: the newer one holds there too, as nothing paid moves it on there, and it would stand due for ever.
void LetAOnceTimeStoredAnewHold(Eras& eras, const Asking& asking, const Since& since) {
    if (asking.pays != Pays::Once || !since.stored) return;
    for (Era& other : eras) {
        const auto found = other.times.find(asking.name);
        if (found == other.times.end() || !found->second.countedDue || asking.plain <= found->second.time) continue;
        found->second = StoredAnew(found->second, asking.plain, asking.DueWhenRead(found->second));
    }
}

// Step 3. The era's own time: as it keeps it, or, met for the first time, as stored there or before that launch, and
// laid anew if only a later clock can have stored it.
Kept& MeetTheTime(Era& era, const Asking& asking, const Since& since) {
    const auto found = era.times.find(asking.name);
    if (found != era.times.end()) return found->second;
    const Kept first = FirstMet(std::max(asking.plain, since.before.value_or(asking.plain)),
                                asking.OnTheFeaturesClock(era.latestUtc), asking.now, asking.period);
    return era.times.emplace(std::string(asking.name), first).first->second;
}

// Step 4. A time counted as come due that stood earlier than the feature's, which the feature has not stored anew
// since and which lies no more than a period ahead: the feature has paid and stored its next time as it stood. Else
// it would be paid at every launch until then.
void GiveWayToTheFeaturesNextTime(Kept& mine, const Asking& asking, const Since& since) {
    if (asking.pays == Pays::EachPeriod && mine.countedDue && !since.stored && asking.plain > mine.time &&
        asking.plain <= asking.now + asking.period) {
        mine = StoredAnew(mine, asking.plain);
    }
}

// Step 5. What another era paid while this one was away is waited for here. Moving the time on there counted the
// period from this era's latest time, but the payment may have been made at any time of the real time that has gone by
// since, as late as just now: the time waits a period from now if it stood earlier, or an absence of the longest paid
// is shortened by as much.
void WaitForWhatIsOwed(Kept& mine, const Asking& asking) {
    if (mine.owed <= TimeSpan{} || mine.countedDue) return;
    if (asking.pays == Pays::ForTheAbsence) {
        const TimeSpan away = asking.now - mine.time;
        if (away >= asking.longest) mine.time = asking.now - (asking.longest - std::min(mine.owed, asking.longest));
    } else {
        mine.time = std::max(mine.time, asking.now + asking.period);
    }
    mine.owed = {};
}

// Step 6. What comes due under this clock moves the times of the clocks behind it on by what it pays, and, for a time
// laid anew, those of the clocks ahead of it too; and each of them owes it, for when it meets the time next. A time
// met as it was stored has paid nothing earlier than it would under the clocks ahead: if this clock is right, they
// are a clock once set ahead, whose payments it has counted, and when it comes to them with the days its own time
// holds.
void MoveTheOtherErasOn(Eras& eras, const Era& era, const Kept& mine, const Asking& asking, DateTime due) {
    const TimeSpan spent = asking.pays == Pays::EachPeriod      ? asking.period
                           : asking.pays == Pays::ForTheAbsence ? std::min(asking.now - due, asking.longest)
                                                                : TimeSpan{};
    if (spent <= TimeSpan{}) return;
    const TimeSpan most = asking.pays == Pays::ForTheAbsence ? asking.longest : asking.period;
    for (Era& other : eras) {
        if (&other == &era || (!mine.laid && other.latestUtc > era.latestUtc)) continue;
        const DateTime then = asking.OnTheFeaturesClock(other.latestUtc);
        auto theirs = other.times.find(asking.name);
        // An era that has not met the time yet would meet it as it is stored.
        if (theirs == other.times.end()) {
            theirs =
                other.times.emplace(std::string(asking.name), FirstMet(asking.plain, then, then, asking.period)).first;
        }
        Kept& kept = theirs->second;
        const DateTime from = std::max(kept.time, then);
        MovedOn movedOn = kept.movedOn.value_or(MovedOn{.from = from, .firstAtUtc = asking.nowUtc, .to = from});
        movedOn.to = std::min(std::max(movedOn.to, from) + spent, DateTime::MaxValue());
        DateTime moved = movedOn.to;
        // Paid again within less than a period on that clock, as a daily reward is when its clock passes midnight:
        // this era waits no longer for it than one period and the time that clock has gone on since it first paid.
        // What that trims is given back as the clock goes on, so payments a period apart move it on in full.
        if (asking.pays == Pays::EachPeriod && asking.nowUtc >= movedOn.firstAtUtc) {
            moved = std::min(moved, movedOn.from + asking.period + (asking.nowUtc - movedOn.firstAtUtc));
        }
        // Moved on, it is that era's time stored anew, owing this payment too.
        kept = StoredAnew(kept, std::max(moved, kept.time));
        kept.owed = std::min(kept.owed + spent, most);
        kept.movedOn = movedOn;
    }
}

DateTime Guard(std::string_view name, DateTime stored, DateTime now, TimeSpan period, Pays pays, TimeSpan longest) {
    const Asking asking{
        .name = name,
        .plain = stored.WithKind(DateTimeKind::Unspecified),
        .now = now.WithKind(DateTimeKind::Unspecified),
        .nowUtc = WallClock::UtcNow(),
        .period = period,
        .pays = pays,
        .longest = longest,
        .readThisRun = pays == Pays::ForTheAbsence && !AbsencesReadThisRun->insert(std::string(name)).second};
    Eras eras = LoadEras();
    Era& era = PlaceTheClock(eras, asking.nowUtc);
    const Since since = TakeWhatWasStoredSince(eras, era, asking);
    LetAOnceTimeStoredAnewHold(eras, asking, since);
    Kept& mine = MeetTheTime(era, asking, since);
    GiveWayToTheFeaturesNextTime(mine, asking, since);
    WaitForWhatIsOwed(mine, asking);
    mine.movedOn.reset();

    const DateTime due = mine.time.WithKind(stored.Kind());
    mine.featureTime = asking.plain;
    mine.readAtUtc = asking.nowUtc;
    if (due <= now && !mine.countedDue) {
        mine.countedDue = true;
        MoveTheOtherErasOn(eras, era, mine, asking, due);
        if (pays == Pays::EachPeriod) mine.movedOthers = period;
    }
    StoreEras(eras);
    return due;
}

}  // namespace

void ClockGuard::NoteTheClock() {
    Eras eras = LoadEras();
    PlaceTheClock(eras, WallClock::UtcNow());
    StoreEras(eras);
}

DateTime ClockGuard::DueTime(std::string_view name, DateTime stored, DateTime now, TimeSpan period) {
    return Guard(name, stored, now, period, Pays::EachPeriod, {});
}

DateTime ClockGuard::OnceDueTime(std::string_view name, DateTime stored, DateTime now, TimeSpan period) {
    return Guard(name, stored, now, period, Pays::Once, {});
}

void ClockGuard::Rename(std::string_view former, std::string_view name) {
    Eras eras = LoadEras();
    bool renamed = false;
    for (Era& era : eras) {
        const auto kept = era.times.find(former);
        if (kept == era.times.end()) continue;
        Era carried{.latestUtc = era.latestUtc};
        carried.times.emplace(std::string(name), kept->second);
        era.times.erase(kept);
        Fold(carried, era);
        renamed = true;
    }
    if (renamed) StoreEras(eras);
}

DateTime ClockGuard::AbsenceStart(std::string_view name, DateTime stored, DateTime now, TimeSpan longestPaid) {
    return Guard(name, stored, now, {}, Pays::ForTheAbsence, longestPaid);
}

DateTime GuardedTime::Read(DateTime stored, DateTime now, TimeSpan span) {
    const DateTime due = pays_ == GuardedPays::EachPeriod ? ClockGuard::DueTime(name_, stored, now, span)
                         : pays_ == GuardedPays::Once     ? ClockGuard::OnceDueTime(name_, stored, now, span)
                                                          : ClockGuard::AbsenceStart(name_, stored, now, span);
    if (due != stored && store_) store_(due);
    return due;
}

DateTime GuardedTime::WhenRunOut(DateTime time, DateTime now, TimeSpan span) {
    return time > now ? time : Read(time, now, span);
}

}  // namespace mall

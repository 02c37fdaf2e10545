#include "engine/text/wall_clock.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/per_run.h"
#include "engine/storage/prefs.h"
#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall {

namespace {

TimeSpan UtcOffset() { return TimeSpan::FromMinutes(App::Settings().utcOffsetMinutes); }

std::optional<DateTime> LoadUtc(std::string_view key) {
    return DateTime::ParseExact(Prefs::GetString(key), kUtcMillisecondsPattern);
}

void StoreUtc(std::string_view key, DateTime time) {
    Prefs::SetString(key, time.WithKind(DateTimeKind::Utc).ToText(kUtcMillisecondsPattern));
}

// Keys that earlier saves kept: the latest clock's times, and when the clock was first seen far behind it.
constexpr std::string_view kOldDueTimesKey = "LatestClockDueTimes";
constexpr std::string_view kOldBehindSinceKey = "ClockBehindSinceUtc";

struct Kept {
    DateTime time;     // in the feature's own kind, stored without one
    bool due = false;  // already counted as come due under its era
    // Under the era whose launch read the time last: the feature's own stored time as it was read, so that a time
    // the feature has stored since is known for this era's.
    std::optional<DateTime> read;
    // With the time as read, the UTC clock of the launch that read it.
    DateTime seen;
    // Met so far ahead that only a later clock can have stored it, and laid anew, here or in an era this one comes
    // from: what the eras above paid for it is owed to them, and their times for it hold when the clock comes back to
    // them. A time met as it was stored pays nothing earlier than under the clocks ahead of this one.
    bool laid = false;
};

struct Era {
    DateTime latest;  // UTC
    std::map<std::string, Kept, std::less<>> times;
};

// How a time met as it was stored is marked before its name in the save; one without the mark, as a save of before
// kept them all, is taken for one laid anew.
constexpr char kMetAsStoredMark = '+';

// The least recently met first.
using Eras = std::vector<Era>;

std::optional<DateTime> ParseTicks(std::string_view text) {
    const std::optional<std::int64_t> ticks = ParseLong(text);
    if (!ticks || *ticks < 0 || *ticks > DateTime::MaxValue().Ticks()) return std::nullopt;
    return DateTime(*ticks);
}

// "name=ticks" pieces, then "d" or nothing, and the time as read.
void ParseTimes(const std::vector<std::string>& pieces, std::size_t first, Era& era) {
    for (std::size_t i = first; i < pieces.size(); ++i) {
        const std::vector<std::string> parts = Split(pieces[i], '=');
        const std::optional<DateTime> time = parts.size() >= 2 ? ParseTicks(parts[1]) : std::nullopt;
        const bool asStored = !parts.empty() && parts[0].starts_with(kMetAsStoredMark);
        const std::string name = asStored ? parts[0].substr(1) : parts[0];
        if (!time || parts.size() > 5 || name.empty()) continue;
        const std::optional<DateTime> seen = parts.size() == 5 ? ParseTicks(parts[4]) : std::nullopt;
        era.times[name] = {*time, parts.size() >= 3 && parts[2] == "d",
                           parts.size() >= 4 ? ParseTicks(parts[3]) : std::nullopt,
                           seen.value_or(era.latest).WithKind(DateTimeKind::Utc), !asStored};
    }
}

Eras LoadEras() {
    Eras eras;
    for (const std::string& text : Split(Prefs::GetString(ClockGuard::kErasKey), '|', EmptyPieces::Drop)) {
        const std::vector<std::string> pieces = Split(text, ';', EmptyPieces::Drop);
        const std::optional<DateTime> latest = pieces.empty() ? std::nullopt : ParseTicks(pieces[0]);
        if (!latest) continue;
        Era& era = eras.emplace_back(Era{latest->WithKind(DateTimeKind::Utc), {}});
        ParseTimes(pieces, 1, era);
    }
    if (eras.empty()) {
        if (const std::optional<DateTime> latest = LoadUtc(ClockGuard::kLatestSeenKey)) {
            Era& era = eras.emplace_back(Era{*latest, {}});
            ParseTimes(Split(Prefs::GetString(kOldDueTimesKey), ';', EmptyPieces::Drop), 0, era);
        }
    }
    return eras;
}

void StoreEras(const Eras& eras) {
    std::string text;
    DateTime latest = eras.front().latest;
    for (const Era& era : eras) {
        latest = std::max(latest, era.latest);
        text += (text.empty() ? "" : "|") + std::to_string(era.latest.Ticks());
        for (const auto& [name, kept] : era.times) {
            text += ";" + (kept.laid ? "" : std::string(1, kMetAsStoredMark)) + name + "=" +
                    std::to_string(kept.time.Ticks());
            if (kept.due || kept.read) text += std::string("=") + (kept.due ? "d" : "");
            if (kept.read) text += "=" + std::to_string(kept.read->Ticks()) + "=" + std::to_string(kept.seen.Ticks());
        }
    }
    if (Prefs::GetString(ClockGuard::kErasKey) == text) return;
    Prefs::SetString(ClockGuard::kErasKey, text);
    StoreUtc(ClockGuard::kLatestSeenKey, latest);
    for (const std::string_view key : {kOldDueTimesKey, kOldBehindSinceKey}) {
        if (Prefs::HasKey(key)) Prefs::DeleteKey(key);
    }
    // At once, as a feature may store what it is given outside the save.
    Prefs::Flush();
}

// Folds `from` into `into`: the later of each time, and of the latest times, holds.
void Fold(const Era& from, Era& into) {
    into.latest = std::max(into.latest, from.latest);
    for (const auto& [name, kept] : from.times) {
        const auto it = into.times.find(name);
        if (it == into.times.end()) {
            into.times.emplace(name, kept);
            continue;
        }
        Kept& mine = it->second;
        // The later holds, and with it all that a time met as stored has counted.
        const bool laid = mine.laid && kept.laid;
        if (kept.time > mine.time) {
            mine = mine.read ? Kept{kept.time, kept.due, mine.read, mine.seen} : kept;
        }
        mine.laid = laid;
        if (!mine.read) {
            mine.read = kept.read;
            mine.seen = kept.seen;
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
        std::ranges::stable_sort(byTime, {}, &Era::latest);
        std::size_t lower = byTime.size();
        for (std::size_t i = 0; i + 1 < byTime.size(); ++i) {
            if (byTime[i] == &eras.back()) continue;
            if (lower == byTime.size() ||
                byTime[i + 1]->latest - byTime[i]->latest <= byTime[lower + 1]->latest - byTime[lower]->latest) {
                lower = i;
            }
        }
        Fold(*byTime[lower], *byTime[lower + 1]);
        eras.erase(eras.begin() + (byTime[lower] - eras.data()));
    }
}

// Finds the era of the clock as it stands, met last from now on: the highest whose latest time the clock is past, or
// is set back from by no more than `kSwing`.
Era& PlaceTheClock(Eras& eras, DateTime now) {
    auto era = eras.end();
    for (auto it = eras.begin(); it != eras.end(); ++it) {
        if (now >= it->latest - ClockGuard::kSwing && (era == eras.end() || it->latest > era->latest)) era = it;
    }
    if (era == eras.end()) {
        eras.push_back(Era{now, {}});
    } else if (now - era->latest > ClockGuard::kSwing) {
        // A clock further ahead of its era than a swing begins one of its own, from what its era last kept and what the
        // features stored under it since: if it is right, the era left behind is not met again; if it is not, that
        // era's times are there for the clock's return.
        Era ahead{now, era->times};
        for (auto& [name, kept] : era->times) kept.read.reset();
        eras.push_back(std::move(ahead));
    } else {
        Era& last = eras.back();
        if (&*era != &last && era->latest > last.latest && now - last.latest <= ClockGuard::kSwing) {
            // The clock met last has moved on, by no more than a swing, to an era that a clock set ahead left: it has
            // come there with the days, and its own times met as stored hold. It has been moved on by all that era
            // paid for them, while that era, a clock ahead of it, has counted nothing it paid since.
            Era ahead = std::move(*era);
            eras.erase(era);
            Era& met = eras.back();
            for (auto& [name, kept] : met.times) {
                const auto theirs = ahead.times.find(name);
                if (theirs != ahead.times.end() && !kept.laid && !theirs->second.laid) ahead.times.erase(theirs);
            }
            Fold(ahead, met);
        } else {
            std::rotate(era, era + 1, eras.end());
        }
        Era& met = eras.back();
        met.latest = std::max(met.latest, now);
        // An era that the clock has moved on to within a swing of is the same clock: the later of each time holds.
        for (auto it = eras.begin(); it + 1 != eras.end();) {
            if (it->latest > met.latest || met.latest - it->latest > ClockGuard::kSwing) {
                ++it;
                continue;
            }
            Fold(*it, met);
            it = eras.erase(it);
        }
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

DateTime Guard(std::string_view name, DateTime stored, DateTime now, TimeSpan period, Pays pays, TimeSpan longest) {
    const DateTime nowUtc = WallClock::UtcNow();
    Eras eras = LoadEras();
    Era& era = PlaceTheClock(eras, nowUtc);
    const DateTime plain = stored.WithKind(DateTimeKind::Unspecified);

    // A time that the feature has stored since it was read last was stored under the era of that launch. One moved
    // from a time come due to another, and still due under that clock as it stood then, is the same payment, not yet
    // made; one after it is the next payment.
    const TimeSpan toFeature = now - nowUtc;
    const auto dueUnder = [&](const Kept& kept) {
        return plain <= (kept.seen + toFeature).WithKind(DateTimeKind::Unspecified);
    };
    // An absence is what passes between two runs of the game: a leave time stored since an earlier run read the last
    // one begins the next absence, even at the very clock it was read at; one stored since this run read it begins
    // the absence that follows this run, not yet come.
    const bool readThisRun = pays == Pays::ForTheAbsence && !AbsencesReadThisRun->insert(std::string(name)).second;
    std::optional<DateTime> before;  // what was stored before that launch, which this era may not have met yet
    bool storedSince = false;
    for (Era& other : eras) {
        const auto kept = other.times.find(name);
        if (kept == other.times.end() || !kept->second.read) continue;
        if (&other != &era) before = kept->second.read;
        storedSince = storedSince || *kept->second.read != plain;
        const bool absence = pays == Pays::ForTheAbsence;
        const bool stillDue = kept->second.due && (absence ? readThisRun : dueUnder(kept->second));
        // Only a later one: an earlier one was stored under a clock set back, and would bring the time forward. An
        // absence may begin where the last was counted from.
        const bool later = plain > kept->second.time || (absence && !readThisRun && plain == kept->second.time);
        if (*kept->second.read != plain && later) kept->second = {plain, stillDue, {}, {}, kept->second.laid};
        kept->second.read.reset();
    }
    // A time that pays once, has come due under another era, and that the feature has since stored anew, has been
    // dealt with: the newer one holds there too, as nothing paid moves it on there, and it would stand due for ever.
    for (Era& other : eras) {
        const auto kept = other.times.find(name);
        if (pays != Pays::Once || !storedSince || kept == other.times.end() || !kept->second.due ||
            plain <= kept->second.time)
            continue;
        kept->second = {plain, dueUnder(kept->second), {}, {}, kept->second.laid};
    }
    const auto kept = era.times.find(name);
    Kept& mine =
        kept != era.times.end()
            ? kept->second
            : era.times
                  .emplace(std::string(name), FirstMet(std::max(plain, before.value_or(plain)),
                                                       (era.latest + toFeature).WithKind(DateTimeKind::Unspecified),
                                                       now.WithKind(DateTimeKind::Unspecified), period))
                  .first->second;
    // A time counted as come due that stood earlier than the feature's, which the feature has not stored anew since and
    // which lies no more than a period ahead: the feature has paid and stored its next time as it stood. Else it would
    // be paid at every launch until then.
    if (pays == Pays::EachPeriod && mine.due && !storedSince && plain > mine.time &&
        plain <= now.WithKind(DateTimeKind::Unspecified) + period) {
        mine = {.time = plain, .laid = mine.laid};
    }
    const DateTime due = mine.time.WithKind(stored.Kind());
    mine.read = plain;
    mine.seen = nowUtc;

    if (due <= now && !mine.due) {
        mine.due = true;
        const TimeSpan spent = pays == Pays::EachPeriod      ? period
                               : pays == Pays::ForTheAbsence ? std::min(now - due, longest)
                                                             : TimeSpan{};
        // The eras' times share one count: what comes due under this clock moves the times of the clocks behind it
        // on, and, for a time laid anew, those of the clocks ahead of it too. A time met as it was stored has paid
        // nothing earlier than it would under them: if this clock is right, they are a clock once set ahead, whose
        // payments it has counted, and when it comes to them with the days its own time holds.
        for (Era& other : eras) {
            if (&other == &era || spent <= TimeSpan{} || (!mine.laid && other.latest > era.latest)) continue;
            const DateTime then = (other.latest + toFeature).WithKind(DateTimeKind::Unspecified);
            auto theirs = other.times.find(name);
            // An era that has not met the time yet would meet it as it is stored.
            if (theirs == other.times.end()) {
                theirs = other.times.emplace(std::string(name), FirstMet(plain, then, then, period)).first;
            }
            theirs->second = {.time = std::min(std::max(theirs->second.time, then) + spent, DateTime::MaxValue()),
                              .laid = theirs->second.laid};
        }
    }
    StoreEras(eras);
    return due;
}

}  // namespace

DateTime WallClock::UtcNow() { return DateTime::FromUnixSeconds(App::UnixSeconds()).WithKind(DateTimeKind::Utc); }

DateTime WallClock::Now() { return ToLocal(UtcNow()); }

DateTime WallClock::ToLocal(DateTime time) {
    return time.Kind() == DateTimeKind::Local ? time : (time + UtcOffset()).WithKind(DateTimeKind::Local);
}

DateTime WallClock::ToUtc(DateTime time) {
    return time.Kind() == DateTimeKind::Utc ? time : (time - UtcOffset()).WithKind(DateTimeKind::Utc);
}

bool IsTooFarAhead(DateTime due, DateTime now, TimeSpan period) { return due - now > period + kClockSetBackSlack; }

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
        Era carried{era.latest, {}};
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

}  // namespace mall

#include "engine/text/wall_clock.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "engine/app.h"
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

using DueTimes = std::map<std::string, DateTime, std::less<>>;

DueTimes LoadLatestDueTimes() {
    DueTimes times;
    for (const std::string& piece : Split(Prefs::GetString(ClockGuard::kLatestDueTimesKey), ';', EmptyPieces::Drop)) {
        const std::vector<std::string> parts = Split(piece, '=');
        const std::optional<std::int64_t> ticks = parts.size() == 2 ? ParseLong(parts[1]) : std::nullopt;
        if (ticks && *ticks >= 0 && *ticks <= DateTime::MaxValue().Ticks()) times[parts[0]] = DateTime(*ticks);
    }
    return times;
}

void StoreLatestDueTimes(const DueTimes& times) {
    std::string text;
    for (const auto& [name, time] : times) {
        text += (text.empty() ? "" : ";") + name + "=" + std::to_string(time.Ticks());
    }
    Prefs::SetString(ClockGuard::kLatestDueTimesKey, text);
}

// Where the clock stands against the latest time seen, which moves on with it.
bool IsClockFarBehind() {
    const DateTime now = WallClock::UtcNow();
    const std::optional<DateTime> latest = LoadUtc(ClockGuard::kLatestSeenKey);
    if (!latest || now > *latest) StoreUtc(ClockGuard::kLatestSeenKey, now);
    if (!latest || *latest - now <= ClockGuard::kSwing) {
        if (Prefs::HasKey(ClockGuard::kBehindSinceKey)) Prefs::DeleteKey(ClockGuard::kBehindSinceKey);
        return false;
    }
    const std::optional<DateTime> since = LoadUtc(ClockGuard::kBehindSinceKey);
    if (!since) {
        StoreUtc(ClockGuard::kBehindSinceKey, now);
        return true;
    }
    if (now - *since < ClockGuard::kSwing) return true;
    StoreUtc(ClockGuard::kLatestSeenKey, now);
    Prefs::DeleteKey(ClockGuard::kBehindSinceKey);
    Prefs::DeleteKey(ClockGuard::kLatestDueTimesKey);
    return false;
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

void ClockGuard::NoteTheClock() { IsClockFarBehind(); }

DateTime ClockGuard::DueTime(std::string_view name, DateTime stored, DateTime now, TimeSpan period) {
    const bool farBehind = IsClockFarBehind();
    const bool farAhead = stored - now > period + kSwing;
    DueTimes latest = LoadLatestDueTimes();
    const auto kept = latest.find(name);
    if (farBehind) {
        if (!farAhead) return stored;
        // At once, as the feature may store what is laid in its place outside the save.
        if (kept == latest.end() || kept->second < stored) {
            latest[std::string(name)] = stored.WithKind(DateTimeKind::Unspecified);
            StoreLatestDueTimes(latest);
            Prefs::Flush();
        }
        return now + period;
    }
    const std::optional<DateTime> before =
        kept == latest.end() ? std::nullopt : std::optional(kept->second.WithKind(stored.Kind()));
    DateTime due = before ? std::max(stored, *before) : stored;
    // One so far ahead was stored before the latest time was kept, or under a clock that has been left behind. What was
    // laid in its place stands, as a time stored once and never again would be laid anew at every launch.
    if (due - now > period + kSwing) due = before && *before - now <= period + kSwing ? *before : now + period;
    if (kept == latest.end() || kept->second != due) {
        latest[std::string(name)] = due.WithKind(DateTimeKind::Unspecified);
        StoreLatestDueTimes(latest);
    }
    return due;
}

}  // namespace mall

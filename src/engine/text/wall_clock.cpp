#include "engine/text/wall_clock.h"

#include "engine/app.h"

namespace mall {

namespace {

TimeSpan UtcOffset() { return TimeSpan::FromMinutes(App::Settings().utcOffsetMinutes); }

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

}  // namespace mall

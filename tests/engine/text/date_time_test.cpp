/*
 * Pins down how dates and spans are written, parsed, counted in ticks and kept within their range,
 * mostly around one shared moment with a fraction of seven digits. The digits beyond the
 * milliseconds show which forms lose precision and which bring the moment back whole. The last
 * test covers the rule for a stored due time that lies too far ahead.
 */
#include "engine/text/date_time.h"

#include <limits>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/text/wall_clock.h"

namespace mall {
namespace {

// A tick is 100 nanoseconds, so the added span is 0.1234567 seconds.
const DateTime kMorning = DateTime(2026, 12, 20, 6, 10, 33, DateTimeKind::Utc) + TimeSpan{1'234'567};

TEST(DateTime, WritesEveryStoredForm) {
    EXPECT_EQ(kMorning.ToText(), "12/20/2026 06:10:33");
    EXPECT_EQ(kMorning.ToText(kUtcMillisecondsPattern), "2026-12-20T06:10:33.123Z");
    EXPECT_EQ(kMorning.ToText("yyyy-MM-dd'T'HH:mm:ss'Z'"), "2026-12-20T06:10:33Z");
    EXPECT_EQ(kMorning.ToText("O"), "2026-12-20T06:10:33.1234567Z");
    EXPECT_EQ(DateTime::MinValue().ToText(), "01/01/0001 00:00:00");
    EXPECT_EQ(TimeSpan::FromHours(-25.5).ToText(), "-1.01:30:00");
    EXPECT_EQ(TimeSpan::FromSeconds(3725).ToText(R"(hh\:mm\:ss)"), "01:02:05");
}

TEST(DateTime, ExactParsingRefusesAnythingElse) {
    const auto parsed = DateTime::ParseExact("2026-12-20T06:10:33.123Z", kUtcMillisecondsPattern);
    // The text stops at .123, which is 1,230,000 ticks, so 4567 of the 1,234,567 are gone.
    EXPECT_EQ(parsed, kMorning - TimeSpan{4567});
    EXPECT_EQ(parsed.value().Kind(), DateTimeKind::Utc);
    // Among these are a 29 February in a year that is no leap year, hour 24, year 0 and a trailing
    // space.
    for (const char* text : {"", "2026-12-20 06:10:33", "2026-12-20T06:10:33.12Z", "2026-02-29T06:10:33.123Z",
                             "2026-12-20T24:10:33.123Z", "0000-12-20T06:10:33.123Z", "2026-12-20T06:10:33.123Z "}) {
        EXPECT_FALSE(DateTime::ParseExact(text, kUtcMillisecondsPattern)) << text;
    }
}

TEST(DateTime, LenientParsing) {
    EXPECT_EQ(DateTime::Parse("2026-12-20T06:10:33.1234567Z"), kMorning);
    // The offset is taken away to reach UTC: 01:00 less -05:30 is 06:30.
    EXPECT_EQ(DateTime::Parse("2026-12-20 01:00-05:30"), DateTime(2026, 12, 20, 6, 30));
    EXPECT_EQ(DateTime::Parse(" 2/29/2024 6:10:33 "), DateTime(2024, 2, 29, 6, 10, 33));
    EXPECT_EQ(DateTime::Parse("2026-12-20"), kMorning.Date());
    for (const char* text : {"-1", "soon", "13/01/2026", "2026-12-20T06"}) EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST(DateTime, CountsTicksFromYearOne) {
    EXPECT_EQ(DateTime::FromUnixSeconds(0).Ticks(), 621'355'968'000'000'000);
    EXPECT_EQ(DateTime::FromUnixSeconds(1'700'000'000.25).ToText("O"), "2023-11-14T22:13:20.2500000Z");
    // The kind sits above the 62 bits of the ticks, and Utc is stored there as 1.
    EXPECT_EQ(kMorning.ToBinary(), kMorning.Ticks() | std::int64_t{1} << 62);
    EXPECT_EQ(DateTime::FromBinary(kMorning.ToBinary()).value().ToText("O"), kMorning.ToText("O"));
    EXPECT_FALSE(DateTime::FromBinary(-1));
}

TEST(DateTime, ArithmeticSaturates) {
    EXPECT_EQ(kMorning.AddDays(1e300).ToText(), "12/31/9999 23:59:59");
    // Taking away minus infinity moves forward, so it has to stop at the maximum and not wrap
    // round.
    EXPECT_EQ(kMorning - TimeSpan::FromDays(-std::numeric_limits<double>::infinity()), DateTime::MaxValue());
    EXPECT_EQ(kMorning.AddHours(-1e12), DateTime::MinValue());
    EXPECT_EQ(kMorning.AddSeconds(std::numeric_limits<double>::quiet_NaN()), kMorning);
}

// The limit is the period plus one day, and the limit itself still passes: for a daily period, 2
// days ahead is fine and one tick more is not. The last case has a period beyond what 64-bit ticks
// can hold, so adding the day to it must not overflow.
TEST(DueTimes, OnlyOneFurtherOffThanItsPeriodAndADayIsTooFarAhead) {
    const DateTime now(2026, 1, 31, 12, 0, 0);
    const TimeSpan day = TimeSpan::FromDays(1);
    const std::tuple<TimeSpan, TimeSpan, bool> cases[] = {
        // its period, how far ahead of now it was stored, and whether that is too far
        {day, -TimeSpan::FromDays(400), false},
        {day, TimeSpan{}, false},
        {day, day + TimeSpan::FromMinutes(1), false},
        {day, TimeSpan::FromDays(2), false},
        {day, TimeSpan::FromDays(2) + TimeSpan{1}, true},
        {day, TimeSpan::FromDays(27'000), true},
        {TimeSpan{}, day, false},
        {TimeSpan{}, day + TimeSpan{1}, true},
        {TimeSpan::FromDays(1e9), TimeSpan::FromDays(27'000), false},
    };
    for (const auto& [period, ahead, tooFar] : cases) {
        EXPECT_EQ(IsTooFarAhead(now + ahead, now, period), tooFar) << period.ticks << " " << ahead.ticks;
    }
}

}  // namespace
}  // namespace mall

// Dates from year 1 to 9999 and the spans between them, counted in ticks of 100 ns.
// Arithmetic saturates, so a wild stored or remote value cannot overflow. The current time is in wall_clock.h.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mall {

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
inline constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;

struct TimeSpan {
    std::int64_t ticks = 0;

    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    // The whole span in one unit.
    double TotalSeconds() const { return In(kTicksPerSecond); }
    double TotalMinutes() const { return In(kTicksPerMinute); }
    double TotalHours() const { return In(kTicksPerHour); }

    // The fields a clock would show; all are negative in a negative span.
    int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }

    // The letters d, hh, mm, ss and f, as for dates and without a sign. With no pattern: [-][d.]hh:mm:ss[.fffffff].
    std::string ToText(std::string_view pattern = {}) const;

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const { return TimeSpan{} - *this; }
    auto operator<=>(const TimeSpan&) const = default;

private:
    double In(std::int64_t unit) const { return static_cast<double>(ticks) / static_cast<double>(unit); }
};

enum class DateTimeKind { Unspecified, Utc, Local };

inline constexpr std::string_view kUtcMillisecondsPattern = "yyyy-MM-ddTHH:mm:ss.fffZ";
inline constexpr std::string_view kUtcSecondsPattern = "yyyy-MM-ddTHH:mm:ssZ";

// A reading of a calendar and clock. Comparing and subtracting look at the reading only, never at its kind.
class DateTime {
public:
    // The earliest date, 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Throws std::out_of_range for a date that is not in the calendar.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return {}; }
    static DateTime MaxValue();
    static DateTime FromUnixSeconds(double seconds);

    // The text must follow the pattern exactly. A Z in the pattern makes the result UTC.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
    // Reads yyyy-MM-dd or MM/dd/yyyy, then optionally a time after T or a space, then optionally Z or an offset.
    // A text with Z or an offset gives UTC; any other is Unspecified.
    static std::optional<DateTime> Parse(std::string_view text);

    // The ticks with the kind in the top two bits (bit 62 for UTC), for storing as one number.
    std::int64_t ToBinary() const;
    static std::optional<DateTime> FromBinary(std::int64_t binary);

    std::int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    DateTime WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }
    double ToUnixSeconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Second() const { return TimeOfDay().Seconds(); }
    TimeSpan TimeOfDay() const { return {ticks_ % kTicksPerDay}; }
    // The midnight that began this day.
    DateTime Date() const { return *this - TimeOfDay(); }

    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddMinutes(double minutes) const { return *this + TimeSpan::FromMinutes(minutes); }
    DateTime AddHours(double hours) const { return *this + TimeSpan::FromHours(hours); }
    DateTime AddDays(double days) const { return *this + TimeSpan::FromDays(days); }

    // Runs of y, M, d, H, m, s and f are fields of that many digits; all else, and anything 'quoted' or after a
    // backslash, stands for itself. "O" is the round-trip form, and no pattern means "MM/dd/yyyy HH:mm:ss".
    std::string ToText(std::string_view pattern = {}) const;

    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan{ticks_} + span).ticks, kind_); }
    DateTime operator-(TimeSpan span) const { return *this + -span; }
    TimeSpan operator-(DateTime other) const { return {ticks_ - other.ticks_}; }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace mall

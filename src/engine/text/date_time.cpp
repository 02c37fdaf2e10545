#include "engine/text/date_time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall {
namespace {

constexpr std::int64_t kDaysBeforeUnixEpoch = 719'162;
constexpr std::int64_t kUnixEpochTicks = kDaysBeforeUnixEpoch * kTicksPerDay;
constexpr std::int64_t kLastTick = 3'652'059 * kTicksPerDay - 1;  // of 9999-12-31
constexpr int kKindShift = 62;
constexpr int kFractionDigits = 7;

// The parts of a date, indexed by the letters that stand for them in a pattern.
class Fields {
public:
    static constexpr std::string_view kLetters = "yMdHmsf";

    Fields() = default;
    Fields(int year, int month, int day, int hour, int minute, int second, int fraction)
        : values_{year, month, day, hour, minute, second, fraction} {}
    Fields(int year, int month, int day, TimeSpan time)
        : Fields(year, month, day, time.Hours(), time.Minutes(), time.Seconds(),
                 static_cast<int>(time.ticks % kTicksPerSecond)) {}

    int& operator[](char letter) { return values_[kLetters.find(letter)]; }

    // Nothing for a date that is not in the calendar.
    std::optional<std::int64_t> ToTicks() const {
        const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
        const auto [year, month, day, hour, minute, second, fraction] = values_;
        if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31)) return std::nullopt;
        if (!within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59)) return std::nullopt;
        const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
        if (!date.ok()) return std::nullopt;
        return kUnixEpochTicks + std::chrono::sys_days(date).time_since_epoch().count() * kTicksPerDay +
               hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond + fraction;
    }

private:
    std::array<int, kLetters.size()> values_{1, 1, 1};
};

// A run of one field's letter, or (with no width) a character that stands for itself.
struct Token {
    char letter;
    int width = 0;
};

std::vector<Token> Tokenise(std::string_view pattern) {
    std::vector<Token> tokens;
    bool quoted = false;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char letter = pattern[at];
        if (letter == '\'') {
            quoted = !quoted;
        } else if (letter == '\\' && at + 1 < pattern.size()) {
            tokens.push_back({pattern[++at]});
        } else if (quoted || Fields::kLetters.find(letter) == Fields::kLetters.npos) {
            tokens.push_back({letter});
        } else if (!tokens.empty() && tokens.back().width > 0 && tokens.back().letter == letter) {
            ++tokens.back().width;
        } else {
            tokens.push_back({letter, 1});
        }
    }
    return tokens;
}

std::string Write(Fields fields, std::string_view pattern) {
    std::string text;
    for (const auto [letter, width] : Tokenise(pattern)) {
        if (width == 0) {
            text += letter;
        } else if (letter == 'f') {
            text += fmt::format("{:0{}}", fields[letter], kFractionDigits).substr(0, width);
        } else {
            text += fmt::format("{:0{}}", fields[letter], width);
        }
    }
    return text;
}

std::string_view TakeDigits(std::string_view& text, std::size_t most) {
    const std::string_view digits = text.substr(0, std::min(most, text.find_first_not_of("0123456789")));
    text.remove_prefix(digits.size());
    return digits;
}

int FractionInTicks(std::string_view digits) {
    std::string padded(digits);
    padded.resize(kFractionDigits, '0');
    return ParseInt(padded).value_or(0);
}

// Consumes the start of `text` if it follows the pattern; otherwise changes nothing. A single letter takes one or two
// digits, and a single f takes as many as there are.
bool Read(std::string_view& text, std::string_view pattern, Fields& fields) {
    std::string_view rest = text;
    Fields read = fields;
    for (const auto [letter, width] : Tokenise(pattern)) {
        if (width == 0) {
            if (!rest.starts_with(letter)) return false;
            rest.remove_prefix(1);
            continue;
        }
        const std::size_t most = width > 1 ? width : letter == 'f' ? rest.size() : 2;
        const std::string_view digits = TakeDigits(rest, most);
        if (std::ssize(digits) < width) return false;
        read[letter] = letter == 'f' ? FractionInTicks(digits) : ParseInt(digits).value_or(-1);
    }
    text = rest;
    fields = read;
    return true;
}

bool ReadAny(std::string_view& text, std::initializer_list<std::string_view> patterns, Fields& fields) {
    return std::ranges::any_of(patterns, [&](std::string_view pattern) { return Read(text, pattern, fields); });
}

// "Z", "+02:00" or "-0530", as the whole text.
std::optional<TimeSpan> ParseUtcOffset(std::string_view text) {
    if (text == "Z") return TimeSpan{};
    const bool behind = text.starts_with('-');
    Fields offset;
    if (!ReadAny(text, {"+HH:mm", "-HH:mm", "+HHmm", "-HHmm"}, offset) || !text.empty()) return std::nullopt;
    const TimeSpan span{offset['H'] * kTicksPerHour + offset['m'] * kTicksPerMinute};
    return behind ? -span : span;
}

std::chrono::year_month_day CalendarDate(std::int64_t ticks) {
    return std::chrono::sys_days(std::chrono::days(ticks / kTicksPerDay - kDaysBeforeUnixEpoch));
}

// The whole units are multiplied as integers, since a double cannot hold every tick of a long span.
TimeSpan SpanOf(double count, std::int64_t unit) {
    const double whole = std::trunc(count);
    std::int64_t ticks = 0;
    if (__builtin_mul_overflow(SaturateToInt<std::int64_t>(whole), unit, &ticks)) {
        return {SaturateToInt<std::int64_t>(count * static_cast<double>(unit))};
    }
    return TimeSpan{ticks} +
           TimeSpan{SaturateToInt<std::int64_t>(std::round((count - whole) * static_cast<double>(unit)))};
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) { return SpanOf(seconds, kTicksPerSecond); }
TimeSpan TimeSpan::FromMinutes(double minutes) { return SpanOf(minutes, kTicksPerMinute); }
TimeSpan TimeSpan::FromHours(double hours) { return SpanOf(hours, kTicksPerHour); }
TimeSpan TimeSpan::FromDays(double days) { return SpanOf(days, kTicksPerDay); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    using Limits = std::numeric_limits<std::int64_t>;
    std::int64_t sum = 0;
    if (__builtin_add_overflow(ticks, other.ticks, &sum)) return {other.ticks > 0 ? Limits::max() : Limits::min()};
    return {sum};
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return *this + TimeSpan{-std::max(other.ticks, -std::numeric_limits<std::int64_t>::max())};
}

std::string TimeSpan::ToText(std::string_view pattern) const {
    const TimeSpan length = ticks < 0 ? -*this : *this;
    const Fields fields(0, 0, length.Days(), length);
    if (!pattern.empty()) return Write(fields, ReplaceAll(pattern, "h", "H"));
    return Write(fields, fmt::format("{}{}HH:mm:ss{}", ticks < 0 ? "-" : "", Days() != 0 ? "d." : "",
                                     ticks % kTicksPerSecond != 0 ? ".fffffff" : ""));
}

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : ticks_(std::clamp<std::int64_t>(ticks, 0, kLastTick)), kind_(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) : kind_(kind) {
    const std::optional<std::int64_t> ticks = Fields(year, month, day, hour, minute, second, 0).ToTicks();
    if (!ticks) throw std::out_of_range("the date is not in the calendar");
    ticks_ = *ticks;
}

DateTime DateTime::MaxValue() { return DateTime(kLastTick); }

DateTime DateTime::FromUnixSeconds(double seconds) {
    return DateTime(kUnixEpochTicks, DateTimeKind::Utc).AddSeconds(seconds);
}

double DateTime::ToUnixSeconds() const { return TimeSpan{ticks_ - kUnixEpochTicks}.TotalSeconds(); }

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    Fields fields;
    if (!Read(text, pattern, fields) || !text.empty()) return std::nullopt;
    const std::optional<std::int64_t> ticks = fields.ToTicks();
    if (!ticks) return std::nullopt;
    return DateTime(*ticks, Contains(pattern, "Z") ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const std::string trimmed = Trim(text);
    std::string_view rest = trimmed;
    Fields fields;
    if (!ReadAny(rest, {"yyyy-M-d", "yyyy/M/d", "M/d/yyyy"}, fields)) return std::nullopt;
    if (ReadAny(rest, {"TH:mm", " H:mm"}, fields)) ReadAny(rest, {":ss.f", ":ss"}, fields);

    const std::optional<std::int64_t> ticks = fields.ToTicks();
    if (!ticks) return std::nullopt;
    if (rest.empty()) return DateTime(*ticks);
    const std::optional<TimeSpan> offset = ParseUtcOffset(TrimStart(rest));
    if (!offset) return std::nullopt;
    return DateTime(*ticks, DateTimeKind::Utc) - *offset;
}

std::int64_t DateTime::ToBinary() const {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(kind_) << kKindShift) | ticks_;
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t binary) {
    const auto kind = static_cast<DateTimeKind>(static_cast<std::uint64_t>(binary) >> kKindShift);
    const std::int64_t ticks = binary & ((std::int64_t{1} << kKindShift) - 1);
    if (ticks > kLastTick || kind > DateTimeKind::Local) return std::nullopt;
    return DateTime(ticks, kind);
}

int DateTime::Year() const { return static_cast<int>(CalendarDate(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CalendarDate(ticks_).day())); }

std::string DateTime::ToText(std::string_view pattern) const {
    if (pattern.empty()) pattern = "MM/dd/yyyy HH:mm:ss";
    if (pattern == "O" || pattern == "o") {
        pattern = kind_ == DateTimeKind::Utc ? "yyyy-MM-ddTHH:mm:ss.fffffffZ" : "yyyy-MM-ddTHH:mm:ss.fffffff";
    }
    return Write(Fields(Year(), Month(), Day(), TimeOfDay()), pattern);
}

}  // namespace mall

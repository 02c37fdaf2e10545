// Rounding, conversions that cannot overflow, and strict parsing that ignores the locale.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace mall {

// Drops the fraction. Too large a value gives the nearest limit, and NaN gives 0.
template <std::integral Int = int>
constexpr Int SaturateToInt(double value) {
    using Limits = std::numeric_limits<Int>;
    if (value != value) return 0;
    if (value <= static_cast<double>(Limits::min())) return Limits::min();
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    return static_cast<Int>(value);
}

// 2.5 gives 2 and 3.5 gives 4.
template <std::floating_point Real>
Real RoundHalfEven(Real value) {
    return std::nearbyint(value);
}
double RoundHalfEven(double value, int decimals);

// 2.5 gives 3 and -2.5 gives -3.
template <std::floating_point Real>
Real RoundHalfAway(Real value) {
    return std::round(value);
}
double RoundHalfAway(double value, int decimals);

// These saturate as SaturateToInt does. RoundToInt takes halves to the even neighbour.
inline int RoundToInt(double value) { return SaturateToInt(RoundHalfEven(value)); }
inline int FloorToInt(double value) { return SaturateToInt(std::floor(value)); }
inline int CeilToInt(double value) { return SaturateToInt(std::ceil(value)); }

// Each parser takes the whole text but for white space around it, and gives nothing for a value out of range.

// An optional sign, then digits.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseLong(std::string_view text);

// With Thousands::Allow, commas before the point are skipped: "1,5" is 15.
enum class Thousands { Refuse, Allow };

// An optional sign, digits with an optional point, an optional exponent; or NaN, Infinity, -Infinity.
std::optional<float> ParseFloat(std::string_view text, Thousands thousands = Thousands::Refuse);
std::optional<double> ParseDouble(std::string_view text, Thousands thousands = Thousands::Refuse);

// "true" or "false" in any letter case, and nothing else.
std::optional<bool> ParseBool(std::string_view text);

}  // namespace mall

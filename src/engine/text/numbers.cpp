/*
 * Parses numbers and booleans strictly, and rounds to a number of decimals. The number parsers
 * trim the text and end in ParseDigits, which accepts it only if from_chars consumes it all; those
 * for reals first handle the named values and, if allowed, commas.
 */
#include "engine/text/numbers.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/text/strings.h"

namespace mall {
namespace {

bool IsDigit(char character) { return character >= '0' && character <= '9'; }

std::string TrimAscii(std::string_view text) { return Trim(text, " \t\n\v\f\r"); }

// The whole text as a number. from_chars alone would refuse "+1" and accept "inf".
template <class Number>
std::optional<Number> ParseDigits(std::string_view text) {
    const std::size_t signLength = text.starts_with('+') || text.starts_with('-') ? 1 : 0;
    // The size is tested first, so that text[signLength] exists. A second sign fails here too:
    // "+-5" gives nothing.
    if (text.size() == signLength || !(IsDigit(text[signLength]) || text[signLength] == '.')) return std::nullopt;
    if (text.starts_with('+')) text.remove_prefix(1);

    Number value{};
    const char* last = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), last, value);
    // An error covers values out of range; stopping early covers trailing text such as "12px".
    return error == std::errc() && stop == last ? std::optional(value) : std::nullopt;
}

void DropThousandsSeparators(std::string& text) {
    const std::size_t firstDigit = text.find_first_of("0123456789");
    const std::size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
    // True when no digit precedes the point or exponent, as in ".5" or a text without digits.
    if (firstDigit >= wholeEnd) return;
    const auto first = text.begin() + static_cast<std::ptrdiff_t>(firstDigit);
    const auto last = text.begin() + static_cast<std::ptrdiff_t>(wholeEnd);
    // "1,234.5" becomes "1234.5". Commas before the first digit or after the point stay, and make
    // ParseDigits refuse the text.
    text.erase(std::remove(first, last, ','), last);
}

template <std::floating_point Real>
std::optional<Real> ParseReal(std::string_view padded, Thousands thousands) {
    std::string text = TrimAscii(padded);
    // These names are matched exactly, and here, because ParseDigits wants a digit or a point
    // first.
    if (text == "NaN") return std::numeric_limits<Real>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<Real>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<Real>::infinity();
    if (thousands == Thousands::Allow) DropThousandsSeparators(text);
    return ParseDigits<Real>(text);
}

double RoundAt(double value, int decimals, double (*round)(double)) {
    constexpr double kTooLargeForFractions = 1e16;
    // Doubles from 2^53, about 9e15, have no fraction left to round, and scaling could only
    // disturb them.
    if (std::abs(value) >= kTooLargeForFractions) return value;
    const double scale = std::pow(10.0, decimals);
    // With two decimals 0.125 scales to 12.5, which gives 0.12 to even and 0.13 away from zero.
    return round(value * scale) / scale;
}

}  // namespace

double RoundHalfEven(double value, int decimals) { return RoundAt(value, decimals, RoundHalfEven<double>); }
double RoundHalfAway(double value, int decimals) { return RoundAt(value, decimals, RoundHalfAway<double>); }

std::optional<int> ParseInt(std::string_view text) { return ParseDigits<int>(TrimAscii(text)); }
std::optional<std::int64_t> ParseLong(std::string_view text) { return ParseDigits<std::int64_t>(TrimAscii(text)); }

std::optional<float> ParseFloat(std::string_view text, Thousands thousands) {
    return ParseReal<float>(text, thousands);
}

std::optional<double> ParseDouble(std::string_view text, Thousands thousands) {
    return ParseReal<double>(text, thousands);
}

std::optional<bool> ParseBool(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word == "true") return true;
    if (word == "false") return false;
    return std::nullopt;
}

}  // namespace mall

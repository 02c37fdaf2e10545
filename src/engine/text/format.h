// Values as text, the same in every locale, from patterns that may be loaded at run time.
//
//     Format("{0} has {1:0.##} left at {2:HH:mm}", name, 2.5f, now)        ToText(7, "D2") == "07"
//
// Without a pattern a bool is True or False, an enumeration is its name, an empty optional is nothing, and a float is
// the shortest text that reads back the same: 12.5, 1700000000, 1E-05, NaN, Infinity.
//
// Number patterns: D2, X2, x8 (whole numbers, least digits); F1, N0 (decimals, N with thousands); R; and pictures such
// as 0, 00, 0.0, 0.## and #,##0. Halves round away from zero, judged on the 7 digits of a float or the 15 of a double,
// so 0.15f gives "0.2" where printf gives "0.1". Date patterns are in date_time.h.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "engine/text/date_time.h"
#include "engine/text/enum_names.h"

namespace mall {

// A pattern with a stray brace, or one that names an argument that was not given.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Any value that can be formatted.
class FormatArg {
public:
    FormatArg(bool value) : value_(std::string(value ? "True" : "False")) {}
    FormatArg(char value) : value_(std::string(1, value)) {}
    FormatArg(std::signed_integral auto value) : value_(std::int64_t{value}) {}
    FormatArg(std::unsigned_integral auto value) : value_(std::uint64_t{value}) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string(value)) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(std::string value) : value_(std::move(value)) {}
    FormatArg(DateTime value) : value_(value) {}
    FormatArg(TimeSpan value) : value_(value) {}
    FormatArg(Enum auto value) : value_(EnumName(value)) {}
    template <class T>
    FormatArg(const std::optional<T>& value) : FormatArg(value ? FormatArg(*value) : FormatArg("")) {}
    FormatArg(const void*) = delete;  // would otherwise print as True

    std::string ToText(std::string_view pattern) const;

private:
    std::variant<std::string, std::int64_t, std::uint64_t, float, double, DateTime, TimeSpan> value_;
};

inline std::string ToText(const FormatArg& value, std::string_view pattern = {}) { return value.ToText(pattern); }

// Replaces each {index[,width][:pattern]}; {{ and }} stand for braces. Throws FormatError.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, std::array<FormatArg, sizeof...(Args)>{FormatArg(args)...});
}

// The elements of any range as text, with `separator` between them.
template <class Range>
std::string Join(std::string_view separator, const Range& values) {
    std::string text;
    std::string_view gap;
    for (const auto& value : values) {
        text.append(gap).append(ToText(value));
        gap = separator;
    }
    return text;
}

}  // namespace mall

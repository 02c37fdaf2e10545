#include "engine/text/format.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/text/numbers.h"
#include "engine/text/strings.h"

namespace mall {
namespace {

constexpr int kWidestField = 1000;

// A number as decimal digits, so that rounding is done on what a reader sees rather than on a binary fraction.
class Decimal {
public:
    // `text` is [-]digits[.digits][e exponent].
    explicit Decimal(std::string_view text) : negative_(text.starts_with('-')) {
        if (negative_) text.remove_prefix(1);
        const std::size_t exponentAt = std::min(text.find('e'), text.size());
        digits_ = text.substr(0, exponentAt);
        point_ = static_cast<int>(std::min(digits_.find('.'), digits_.size()));
        if (exponentAt < text.size()) point_ += ParseInt(text.substr(exponentAt + 1)).value_or(0);
        std::erase(digits_, '.');
        Normalise();
    }

    // Halves go away from zero.
    void RoundTo(int decimals) {
        const int kept = point_ + decimals;
        const bool roundsUp = DigitAt(kept) >= '5';
        digits_.resize(std::clamp(kept, 0, DigitCount()));
        if (roundsUp) AddOneToLastDigit();
        Normalise();
    }

    // Zero has no sign.
    std::string Sign() const { return negative_ && !digits_.empty() ? "-" : ""; }
    std::string Whole(int leastDigits) const { return Digits(point_ - std::max(point_, leastDigits), point_); }
    // With its point; empty when there are no digits to show.
    std::string Fraction(int leastDigits) const {
        return WithPoint(Digits(point_, std::max(DigitCount(), point_ + leastDigits)));
    }

    // Plain digits, or the form 1.5E+20 for the very large and the very small.
    std::string General() const {
        constexpr int kLowestPlainExponent = -4;
        constexpr int kHighestPlainExponent = 14;
        const int exponent = point_ - 1;
        if (exponent >= kLowestPlainExponent && exponent <= kHighestPlainExponent) {
            return Sign() + Whole(1) + Fraction(0);
        }
        return fmt::format("{}{}{}E{:+03}", Sign(), digits_.front(), WithPoint(digits_.substr(1)), exponent);
    }

private:
    static std::string WithPoint(const std::string& digits) { return digits.empty() ? "" : "." + digits; }

    int DigitCount() const { return static_cast<int>(digits_.size()); }
    char DigitAt(int index) const { return index >= 0 && index < DigitCount() ? digits_[index] : '0'; }

    std::string Digits(int first, int last) const {
        std::string text;
        for (int index = first; index < last; ++index) text += DigitAt(index);
        return text;
    }

    void AddOneToLastDigit() {
        while (digits_.ends_with('9')) digits_.pop_back();
        if (digits_.empty()) {
            digits_ = "1";
            ++point_;
        } else {
            ++digits_.back();
        }
    }

    void Normalise() {
        const std::string significant = TrimStart(digits_, "0");
        point_ -= static_cast<int>(digits_.size() - significant.size());
        digits_ = TrimEnd(significant, "0");
        if (digits_.empty()) point_ = 0;
    }

    bool negative_;
    std::string digits_;  // no zeros at either end
    int point_;           // the value is 0.digits_ times ten to this power
};

// How a number is laid out with a fixed count of decimals.
struct Picture {
    int wholeDigits = 1;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool thousands = false;
    std::string_view prefix;
    std::string_view suffix;
};

// A pattern made of one letter and an optional count: D2, F1, R.
struct LetterPattern {
    char letter = 0;
    std::optional<int> count;

    explicit LetterPattern(std::string_view pattern) {
        if (pattern.empty()) pattern = "R";
        count = ParseInt(pattern.substr(1));
        if (pattern.size() == 1 || (count && pattern.size() <= 3)) letter = pattern.front();
    }

    bool Is(std::string_view letters) const { return letters.find(letter) != letters.npos; }
};

Picture ReadPicture(std::string_view pattern) {
    if (const LetterPattern standard(pattern); standard.Is("FfNn")) {
        const int decimals = standard.count.value_or(2);
        return {.leastDecimals = decimals, .mostDecimals = decimals, .thousands = standard.Is("Nn")};
    }
    const std::size_t first = pattern.find_first_of("0#.");
    if (first == pattern.npos) throw FormatError(fmt::format("\"{}\" is not a number pattern", pattern));
    const std::size_t last = pattern.find_last_of("0#.") + 1;
    const std::size_t point = std::min(pattern.find('.'), last);
    const std::string_view whole = pattern.substr(first, point - first);
    const std::string_view fraction = pattern.substr(point, last - point);
    const auto countOf = [](std::string_view text, char wanted) {
        return static_cast<int>(std::ranges::count(text, wanted));
    };
    return {.wholeDigits = countOf(whole, '0'),
            .leastDecimals = countOf(fraction, '0'),
            .mostDecimals = countOf(fraction, '0') + countOf(fraction, '#'),
            .thousands = countOf(whole, ',') > 0,
            .prefix = pattern.substr(0, first),
            .suffix = pattern.substr(last)};
}

std::string WithThousands(std::string digits) {
    for (auto at = std::ssize(digits) - 3; at > 0; at -= 3) digits.insert(digits.begin() + at, ',');
    return digits;
}

std::string Draw(Decimal number, const Picture& picture) {
    number.RoundTo(picture.mostDecimals);
    const std::string whole = number.Whole(picture.wholeDigits);
    return fmt::format("{}{}{}{}{}", number.Sign(), picture.prefix, picture.thousands ? WithThousands(whole) : whole,
                       number.Fraction(picture.leastDecimals), picture.suffix);
}

std::string Write(std::integral auto value, std::string_view pattern) {
    const LetterPattern standard(pattern);
    if (standard.Is("RrGg")) return std::to_string(value);
    const int digits = standard.count.value_or(1);
    if (standard.Is("X")) return fmt::format("{:0{}X}", value, digits);
    if (standard.Is("x")) return fmt::format("{:0{}x}", value, digits);
    return Draw(Decimal(std::to_string(value)), standard.Is("Dd") ? Picture{digits} : ReadPicture(pattern));
}

template <std::floating_point Real>
std::string Write(Real value, std::string_view pattern) {
    constexpr int kTrustedDigits = std::same_as<Real, float> ? 7 : 15;
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (LetterPattern(pattern).Is("RrGg")) return Decimal(fmt::format("{}", value)).General();
    return Draw(Decimal(fmt::format("{:.{}e}", value, kTrustedDigits - 1)), ReadPicture(pattern));
}

std::string Write(const std::string& text, std::string_view) { return text; }
std::string Write(DateTime time, std::string_view pattern) { return time.ToText(pattern); }
std::string Write(TimeSpan span, std::string_view pattern) { return span.ToText(pattern); }

// A positive width aligns to the right, a negative one to the left.
std::string Align(const std::string& text, int width) {
    const std::string padding(std::max(0, std::abs(width) - static_cast<int>(CharacterCount(text))), ' ');
    return width < 0 ? text + padding : padding + text;
}

// `item` is what stood between the braces.
std::string FormatItem(std::string_view item, std::span<const FormatArg> args) {
    const std::size_t colon = item.find(':');
    const std::string_view head = item.substr(0, colon);
    const std::size_t comma = head.find(',');
    const std::optional<int> index = ParseInt(head.substr(0, comma));
    const std::optional<int> width = comma == head.npos ? 0 : ParseInt(head.substr(comma + 1));
    if (!index || *index < 0 || *index >= std::ssize(args) || !width || std::labs(*width) > kWidestField) {
        throw FormatError(fmt::format("{{{}}} does not name one of {} arguments", item, args.size()));
    }
    return Align(args[*index].ToText(colon == item.npos ? "" : item.substr(colon + 1)), *width);
}

}  // namespace

std::string FormatArg::ToText(std::string_view pattern) const {
    return std::visit([pattern](const auto& value) { return Write(value, pattern); }, value_);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string text;
    std::string_view rest = pattern;
    for (std::size_t brace; (brace = rest.find_first_of("{}")) != rest.npos;) {
        text += rest.substr(0, brace);
        rest.remove_prefix(brace);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += rest.front();
            rest.remove_prefix(2);
            continue;
        }
        const std::size_t close = rest.find('}');
        if (close == 0 || close == rest.npos) throw FormatError(fmt::format("a stray brace in \"{}\"", pattern));
        text += FormatItem(rest.substr(1, close - 1), args);
        rest.remove_prefix(close + 1);
    }
    return text.append(rest);
}

}  // namespace mall

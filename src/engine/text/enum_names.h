// The names of an enumeration's values, with nothing to declare: any `enum class` works as it stands.
//
//     EnumName(Fruit::Pear) == "Pear"        ParseEnum<Fruit>("Pear") == Fruit::Pear
//
// The compiler spells the names out in a function's signature, which is read once per enumeration. It is asked about
// the values -1 to 255; an enumeration that reaches further specialises kHighestEnumValue.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace mall {

template <class E>
concept Enum = std::is_enum_v<E>;

template <Enum E>
inline constexpr int kHighestEnumValue = 255;

enum class LetterCase { Exact, Ignore };

namespace detail {

class EnumTable {
public:
    // `signature` lists the values counted up from `lowest`, each by its name or, lacking one, as a cast.
    EnumTable(std::string_view signature, int lowest);

    std::span<const int> Values() const { return values_; }
    bool Contains(int value) const;
    std::string Name(int value) const;
    std::optional<int> Parse(std::string_view text, LetterCase letterCase) const;

private:
    std::vector<int> values_;
    std::vector<std::string_view> names_;
};

template <auto... Values>
std::string_view SignatureListing() {
    return __PRETTY_FUNCTION__;
}

template <Enum E>
const EnumTable& TableOf() {
    constexpr int kLowest = std::is_signed_v<std::underlying_type_t<E>> ? -1 : 0;
    static const EnumTable table = []<int... Offsets>(std::integer_sequence<int, Offsets...>) {
        return EnumTable(SignatureListing<static_cast<E>(kLowest + Offsets)...>(), kLowest);
    }(std::make_integer_sequence<int, kHighestEnumValue<E> - kLowest + 1>());
    return table;
}

}  // namespace detail

// A value without a name gives its number.
template <Enum E>
std::string EnumName(E value) {
    return detail::TableOf<E>().Name(static_cast<int>(value));
}

template <Enum E>
bool IsEnumDefined(E value) {
    return detail::TableOf<E>().Contains(static_cast<int>(value));
}

// Reads a name, or a whole number whether or not it has a name. White space around it is ignored.
template <Enum E>
std::optional<E> ParseEnum(std::string_view text, LetterCase letterCase = LetterCase::Exact) {
    const std::optional<int> value = detail::TableOf<E>().Parse(text, letterCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// Every named value, ascending.
template <Enum E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const int value : detail::TableOf<E>().Values()) values.push_back(static_cast<E>(value));
    return values;
}

}  // namespace mall

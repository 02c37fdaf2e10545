// Turns network and campaign names into values that fit an analytics user property.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace mall::kit {

struct AttributionNaming {
    static constexpr std::size_t MaxUserPropertyLength = 36;
    static constexpr std::size_t ShortPrefixLength = 27;
    static constexpr std::string_view NoneValue = "none";

    // Drops the id that ad networks append in parentheses: "Summer (1234567890)" becomes "Summer".
    static std::string StripTrackingSuffix(std::string_view name);
    // A name that is too long keeps its start and gains a hash, so that two long names stay apart.
    static std::string ToUserPropertyValue(std::string_view name);

    // Experiments bucket users by this hash: changing it would move them between variants.
    static std::uint32_t Hash32(std::string_view value);
    static std::string Hash6(std::string_view value);
};

}  // namespace mall::kit

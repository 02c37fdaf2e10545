// Random identifiers (UUID version 4), drawn from the engine's generator so that a replay makes the same ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace mall {

struct Guid {
    std::array<std::uint8_t, 16> bytes{};

    static Guid New();

    // Lower-case hexadecimal digits in groups of 8-4-4-4-12.
    std::string ToText() const;
    // The same 32 digits without hyphens.
    std::string ToHex() const;

    bool operator==(const Guid&) const = default;
};

}  // namespace mall

#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/math.h"

namespace mall {

// sRGB, each channel 0..1, alpha not premultiplied. The default is white.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    // Color::Hex(0xFF8844)
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        const auto channel = [rgb](int shift) { return static_cast<float>(rgb >> shift & 0xFF) / 255; };
        return {channel(16), channel(8), channel(0), alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Towards black or white by an amount in 0..1.
    constexpr Color Darker(float amount) const { return *this + (Color{0, 0, 0, a} - *this) * amount; }
    constexpr Color Lighter(float amount) const { return *this + (Color{1, 1, 1, a} - *this) * amount; }

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Clamp01(t)); }

// As Color::Hex would be given it, "#RRGGBB", with the alpha after it unless it is opaque; a colour that Hex cannot
// give exactly has its channels after that as well, so that two that differ never read alike.
std::ostream& operator<<(std::ostream& out, Color color);

}  // namespace mall

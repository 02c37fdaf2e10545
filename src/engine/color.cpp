/*
 * Writes a colour as text by rounding its channels to bytes and checking whether those bytes give
 * the channels back.
 */
#include "engine/color.h"

#include <cmath>
#include <ostream>

#include <fmt/format.h>

namespace mall {
namespace {

// NaN has no defined rounding, so it becomes 0; 0.5 gives 127.5, rounded to 128.
int ByteOf(float channel) { return std::isnan(channel) ? 0 : static_cast<int>(std::lround(Clamp01(channel) * 255)); }

// As Hex makes it.
bool IsByte(float channel) { return static_cast<float>(ByteOf(channel)) / 255 == channel; }

}  // namespace

std::ostream& operator<<(std::ostream& out, Color color) {
    std::string text = fmt::format("#{:02X}{:02X}{:02X}", ByteOf(color.r), ByteOf(color.g), ByteOf(color.b));
    if (color.a != 1) text += fmt::format("{:02X}", ByteOf(color.a));
    // 0.5 prints as 80, but 128/255 is not 0.5, so the channels follow; NaN equals nothing and
    // lands here too.
    if (!IsByte(color.r) || !IsByte(color.g) || !IsByte(color.b) || !IsByte(color.a)) {
        text += fmt::format(" ({}, {}, {}, {})", color.r, color.g, color.b, color.a);
    }
    return out << text;
}

}  // namespace mall

// Numbers and colours as the player and the text widgets see them, and the game's own rounding.
#pragma once

#include <string>

#include "engine/color.h"

namespace mall {

struct ValueConvertor {
    // The one format of prices, counters and payouts: 999, 1K, 1.0K for 1001, 12.3K, 1000K.
    static std::string FormatNumber(int number);
    // "#FF8000", without the alpha.
    static std::string ToHexString(Color color);
};

struct MathExtensions {
    // Rounds up from a fraction above 0.4; a negative value always goes down.
    static int MyRoundToInt(float value);
    static int RandomMinusOneOrOne();
    static constexpr bool Is01(float value) { return value > 0 && value < 1; }
};

}  // namespace mall

/*
 * Turns numbers and colours into display text and supplies two small numeric helpers, none of
 * which keeps state.
 */
#include "core/helpers/value_convertor.h"

#include <cmath>

#include "engine/random.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"

namespace mall {

std::string ValueConvertor::FormatNumber(int number) {
    // Negative numbers leave here too, in full.
    if (number < 1000) return ToText(number);
    // 1000 gives exactly 1 and prints "1K"; 12345 gives 12.345 and prints "12.3K".
    const float thousands = static_cast<float>(number) / 1000;
    return ToText(thousands, thousands == std::floor(thousands) ? "0" : "0.0") + "K";
}

std::string ValueConvertor::ToHexString(Color color) {
    // Clamping first keeps a channel within 255, and so within two hex digits.
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return Format("#{0:X2}{1:X2}{2:X2}", byte(color.r), byte(color.g), byte(color.b));
}

int MathExtensions::MyRoundToInt(float value) {
    constexpr float kRoundUpAbove = 0.4f;
    // fmod keeps the sign, so a negative remainder never passes 0.4: 2.5 gives 3, -2.1 gives -3.
    return std::fmod(value, 1.0f) > kRoundUpAbove ? CeilToInt(value) : FloorToInt(value);
}

int MathExtensions::RandomMinusOneOrOne() { return Random::Range(0, 2) * 2 - 1; }

}  // namespace mall

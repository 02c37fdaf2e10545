// The colours of the game: a box of paints that every model shares, and one palette for each map.
#pragma once

#include "engine/color.h"
#include "engine/graphics/lighting.h"
#include "engine/graphics/mesh_builder.h"

namespace mall {

namespace paint {
// The namespace keeps these apart from colours of the same name elsewhere: kSky is 0x6CCBFA here,
// but the clothes in looks.cpp have their own kSky, 0x55B8F5. A change here does not reach those.
inline constexpr Color kRed = Color::Hex(0xF4504B);
inline constexpr Color kOrange = Color::Hex(0xFF9838);
inline constexpr Color kYellow = Color::Hex(0xFFD23F);
inline constexpr Color kLime = Color::Hex(0x9BDB4D);
inline constexpr Color kGreen = Color::Hex(0x43BF62);
inline constexpr Color kTeal = Color::Hex(0x25C4B8);
inline constexpr Color kSky = Color::Hex(0x6CCBFA);
inline constexpr Color kBlue = Color::Hex(0x3C8DF0);
inline constexpr Color kPurple = Color::Hex(0x9A6BEA);
inline constexpr Color kPink = Color::Hex(0xFF7FB0);

inline constexpr Color kCream = Color::Hex(0xFFF4DE);
// The walls of the city and the marina and the fog of the mountain all take this, so a new value
// shows on three maps.
inline constexpr Color kSnow = Color::Hex(0xF8FAFF);
inline constexpr Color kSteel = Color::Hex(0xBAC5D4);
inline constexpr Color kSlate = Color::Hex(0x66738F);
inline constexpr Color kInk = Color::Hex(0x353A52);  // in place of black
inline constexpr Color kGold = Color::Hex(0xF5BC3C);
inline constexpr Color kWood = Color::Hex(0xDDA062);
inline constexpr Color kDarkWood = Color::Hex(0x94603D);
inline constexpr Color kGlass = Color::Hex(0xB5E6FA);

// Foods that several models show, so that a dish and its display agree.
inline constexpr Color kSalmon = Color::Hex(0xFF8A5C);
inline constexpr Color kSeaweed = Color::Hex(0x24503F);
inline constexpr Color kNoodle = Color::Hex(0xFFDE7A);
inline constexpr Color kWater = Color::Hex(0x4CC6F0);
inline constexpr Color kLampLight = Color::Hex(0xFFF3BF);
}  // namespace paint

// Floors are pale and close in tone, so that shops and people stand out.
struct Palette {
    // Two tones for one floor: the pattern is drawn from the second, so the two have to be picked
    // as a pair.
    Color floor, floorPattern;
    Color wall, trim, accent;
    Color ground, pavement;  // outside
    Color foliage;
    // A map that leaves this out gets the defaults of Lighting, and one that names some of its
    // fields keeps the defaults for the others.
    Lighting lighting;
};

namespace palettes {

// Inline makes this one object for the whole program, however many files include the header. The
// initialisers have to stand in the order of the fields in Palette, so moving a field there means
// moving it in the maps too.
inline const Palette city{
    .floor = Color::Hex(0xFBF0DC),
    .floorPattern = Color::Hex(0xF3E2C6),
    .wall = paint::kSnow,
    .trim = paint::kTeal,
    .accent = paint::kOrange,
    .ground = Color::Hex(0x93D665),
    .pavement = Color::Hex(0xD5DAE3),
    .foliage = Color::Hex(0x55C45A),
};

// The ground is blue on this map, and the pavement sandy where the city has grey.
inline const Palette marina{
    .floor = Color::Hex(0xFDEDC2),
    .floorPattern = Color::Hex(0xF7E0AC),
    .wall = paint::kSnow,
    .trim = Color::Hex(0x2F6FD0),
    .accent = paint::kRed,
    .ground = Color::Hex(0x3DB8EA),
    .pavement = Color::Hex(0xF0D9A8),
    .foliage = Color::Hex(0x4DBE70),
};

// Sun and sky add up to 1.07 red, 1.06 green and 1.03 blue: a warm light and a cold one that
// together stay close to white. Keep that sum in mind when tinting either.
inline const Palette mountain{
    .floor = Color::Hex(0xF3F8FF),
    .floorPattern = Color::Hex(0xD9E8FB),
    .wall = Color::Hex(0xC98B55),
    .trim = Color::Hex(0x4F9FE0),
    .accent = paint::kRed,
    .ground = Color::Hex(0xEEF5FF),
    .pavement = Color::Hex(0xAFBDD6),
    .foliage = Color::Hex(0x2E9E74),
    .lighting = {.sunColor = {0.37f, 0.29f, 0.11f}, .skyColor = {0.70f, 0.77f, 0.92f}, .fogColor = paint::kSnow},
};

// Only the two lights are replaced; the fog keeps its default colour.
inline const Palette luxury{
    .floor = Color::Hex(0xFCF5F8),
    .floorPattern = Color::Hex(0xEBDDF1),
    .wall = Color::Hex(0x7657C4),
    .trim = paint::kGold,
    .accent = paint::kPink,
    .ground = Color::Hex(0x6FC98B),
    .pavement = Color::Hex(0xE6DCE6),
    .foliage = Color::Hex(0x35AE78),
    .lighting = {.sunColor = {0.38f, 0.31f, 0.11f}, .skyColor = {0.73f, 0.73f, 0.90f}},
};

// Wall, trim and accent come from the shared paints, so this map follows any change to red, ink or
// gold.
inline const Palette downtown{
    .floor = Color::Hex(0xF1F8F7),
    .floorPattern = Color::Hex(0xCFE3E8),
    .wall = paint::kRed,
    .trim = paint::kInk,
    .accent = paint::kGold,
    .ground = Color::Hex(0x7FD1A0),
    .pavement = Color::Hex(0xC9CEE0),
    .foliage = Color::Hex(0xFFA3C7),
};

// The night is in the paints and the fog: the light stays bright enough to work by.
inline const Palette neon{
    .floor = Color::Hex(0x2C2A63),
    .floorPattern = Color::Hex(0x5149A8),
    .wall = paint::kInk,
    .trim = Color::Hex(0x3DF0E0),
    .accent = Color::Hex(0xFF4FB8),
    .ground = Color::Hex(0x2C2A63),
    .pavement = Color::Hex(0x3D3C78),
    .foliage = Color::Hex(0xFFA3C7),
    .lighting = {.sunColor = {0.28f, 0.24f, 0.14f},
                 .skyColor = {0.76f, 0.75f, 0.92f},
                 .fogColor = Color::Hex(0x1C1B3D)},
};

}  // namespace palettes
}  // namespace mall

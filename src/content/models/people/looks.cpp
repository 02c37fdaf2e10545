/*
 * Holds the casts of customers, staff and player skins as constant tables and hands them out as
 * spans. The rows are plain values, which the mesh builders later read to choose shapes and
 * colours. Customers and player skins are complete rows, while a staff look is put together on
 * request from a face in the table and the colour of the shop. The tables last as long as the
 * program, so the spans stay valid and nobody has to free or copy them.
 */
#include "content/models/people/looks.h"

#include <cstdlib>
#include <iterator>

namespace mall::models {
namespace {

constexpr Color kFair = Color::Hex(0xFFDCC2), kPeach = Color::Hex(0xFAC69E), kTan = Color::Hex(0xE3A577);
constexpr Color kBronze = Color::Hex(0xBC7D52), kDeep = Color::Hex(0xA06A45);

constexpr Color kRaven = Color::Hex(0x483E52), kChestnut = Color::Hex(0x7A4528), kBlond = Color::Hex(0xF5C95C);
constexpr Color kGinger = Color::Hex(0xE0702F), kSilver = Color::Hex(0xD5D9E3);

// Cloth colours. Some share a name with a colour in the paint namespace but have a value of their
// own.
constexpr Color kSky = Color::Hex(0x55B8F5), kMint = Color::Hex(0x55D6A8), kLemon = Color::Hex(0xFFD84D);
constexpr Color kPink = Color::Hex(0xFF8DB8), kLilac = Color::Hex(0xAC8BF2), kOrange = Color::Hex(0xFF9D47);
constexpr Color kLeaf = Color::Hex(0x77C455), kDenim = Color::Hex(0x4673BD), kNavy = Color::Hex(0x35426E);
constexpr Color kSand = Color::Hex(0xE8CD9A), kLeather = Color::Hex(0x9A6238), kCream = Color::Hex(0xFFFAF0);

// Only the player wears these, to be found at a glance in a crowd.
constexpr Color kHeroRed = Color::Hex(0xF5333F), kGold = Color::Hex(0xFFC41F), kRoyal = Color::Hex(0x7A3BD6);

using enum Top;
using enum Legwear;

// clang-format off
constexpr PersonLook kMen[] = {
    {{kPeach,  Hair::Short, kChestnut},                     {Tee,       kSky,    kCream, Trousers, kNavy,  kCream}},
    {{kDeep,   Hair::Curly, kRaven},                        {Hoodie,    kLemon,  kCream, Trousers, kDenim, kCream}},
    {{kFair,   Hair::Quiff, kBlond},                        {Stripes,   kCream,  kDenim, Shorts,   kSand,  kSky}},
    {{kTan,    Hair::Short, kRaven,  Feature::Beard},       {Jacket,    kLeaf,   kCream, Trousers, kNavy,  kLeather}},
    {{kFair,   Hair::Short, kSilver, Feature::Glasses},     {Jacket,    kLeather, kSky,  Trousers, kSand,  kNavy}},
    {{kBronze, Hair::Quiff, kRaven},                        {Tee,       kOrange, kCream, Shorts,   kDenim, kCream}},
    {{kFair,   Hair::Short, kGinger, Feature::None, Hat::Beanie, kMint},
                                                            {Hoodie,    kLilac,  kCream, Trousers, kNavy,  kLemon}},
    {{kPeach,  Hair::Bald,  kChestnut, Feature::Moustache}, {Dungarees, kCream,  kLemon, Trousers, kDenim, kLeather}},
};

// Rows are filled by position: skin, hair, hair colour, feature, hat and hat colour, then top, its
// colour, trim, legwear, its colour and shoes. Swapping two colour fields in the structs would
// still compile and recolour everybody. A hat needs Feature::None written out before it. Each
// dress has a skirt of its own colour, so that the two read as one garment.
constexpr PersonLook kWomen[] = {
    {{kFair,   Hair::Long,     kBlond},                     {Dress,     kPink,   kCream, Skirt,    kPink,  kCream}},
    {{kTan,    Hair::Ponytail, kChestnut},                  {Tee,       kMint,   kCream, Shorts,   kDenim, kPink}},
    {{kDeep,   Hair::Bun,      kRaven},                     {Dress,     kLemon,  kCream, Skirt,    kLemon, kOrange}},
    {{kFair,   Hair::Pigtails, kGinger},                    {Dungarees, kLemon,  kCream, Shorts,   kSky,   kCream}},
    {{kPeach,  Hair::Bob,      kRaven,  Feature::Glasses},  {Jacket,    kLilac,  kCream, Skirt,    kNavy,  kNavy}},
    {{kBronze, Hair::Long,     kRaven,  Feature::None, Hat::SunHat, kSand},
                                                            {Dress,     kSky,    kCream, Skirt,    kSky,   kCream}},
    {{kFair,   Hair::Bun,      kSilver, Feature::Glasses},  {Stripes,   kCream,  kPink,  Skirt,    kLilac, kLeather}},
    {{kPeach,  Hair::Bob,      kPink},                      {Hoodie,    kOrange, kCream, Trousers, kNavy,  kCream}},
};

// No hats here, since StaffLook puts the paper hat on.
constexpr Face kStaffFaces[] = {
    {kPeach, Hair::Short, kChestnut}, {kBronze, Hair::Ponytail, kRaven},
    {kDeep,  Hair::Short, kRaven},    {kFair,   Hair::Bob,      kGinger},
};

// A cape or an apron is drawn in the trim colour, the third value of the outfit. The hero has no
// hat but still a hat colour, which paints the mask, and the astronaut is bald so that no hair
// shows through the helmet.
constexpr PlayerSkin kPlayerSkins[] = {
    {"default_male", true, {{kPeach, Hair::Short, kChestnut, Feature::None, Hat::Cap, kHeroRed},
                            {Jacket, kHeroRed, kCream, Trousers, kNavy, kCream}}},
    {"default_female", false, {{kPeach, Hair::Pigtails, kBlond, Feature::None, Hat::Cap, kHeroRed},
                               {Jacket, kHeroRed, kCream, Skirt, kNavy, kCream}}},
    {"chef", true, {{kTan, Hair::Short, kRaven, Feature::Moustache, Hat::Toque, kCream},
                    {Apron, kCream, kHeroRed, Trousers, kRaven, kRaven}}},
    {"cowgirl", false, {{kFair, Hair::Pigtails, kGinger, Feature::None, Hat::Stetson, kLeather},
                        {Jacket, kLeather, kHeroRed, Trousers, kDenim, kLeather}}},
    {"pirate", true, {{kTan, Hair::Short, kChestnut, Feature::EyePatch, Hat::Tricorn, kRaven},
                      {Stripes, kCream, kHeroRed, Shorts, kRaven, kLeather}}},
    {"hero", false, {{kBronze, Hair::Long, kRaven, Feature::Mask, Hat::None, kHeroRed},
                     {Cape, kGold, kHeroRed, Trousers, kNavy, kHeroRed}}},
    {"astronaut", false, {{kDeep, Hair::Bald, kRaven, Feature::None, Hat::SpaceHelmet, kCream},
                          {SpaceSuit, kCream, kOrange, Trousers, kCream, kOrange}}},
    {"king", true, {{kFair, Hair::Bob, kSilver, Feature::Beard, Hat::Crown, kGold},
                    {Cape, kCream, kRoyal, Trousers, kRoyal, kGold}}},
};
// clang-format on

}  // namespace

std::span<const PersonLook> MaleCustomerLooks() { return kMen; }

std::span<const PersonLook> FemaleCustomerLooks() { return kWomen; }

// Variants wrap round the four faces: 5 gives 5 % 4 = 1, the second one. The absolute value keeps
// a negative variant from giving a negative index, so -3 and 3 are the same person.
PersonLook StaffLook(Color uniform, int variant) {
    Face face = kStaffFaces[std::abs(variant) % std::ssize(kStaffFaces)];
    face.hat = Hat::PaperHat;
    face.hatColor = uniform;
    // The uniform goes in as the trim, which is what the apron is drawn with. Arms and legs don't
    // depend on it, so for the same skin they share their meshes across shops.
    return {face, {Apron, kCream, uniform, Trousers, kNavy, kRaven}};
}

// Take the number of skins from the span, so that a new row needs no other change.
std::span<const PlayerSkin> PlayerSkins() { return kPlayerSkins; }

}  // namespace mall::models

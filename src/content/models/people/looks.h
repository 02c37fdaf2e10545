// What people look like, as plain values, and the casts of customers, staff and player skins made from them.
// A look is a mesh cache key, so it holds only colours and enumerations.
#pragma once

#include <span>
#include <string_view>

#include "engine/color.h"

namespace mall::models {

enum class Hair { Bald, Short, Quiff, Curly, Bob, Long, Ponytail, Bun, Pigtails };
enum class Hat { None, Cap, Beanie, SunHat, Toque, Crown, Tricorn, Stetson, SpaceHelmet, PaperHat };
enum class Feature { None, Glasses, Beard, Moustache, EyePatch, Mask };

struct Face {
    Color skin;
    Hair hair = Hair::Short;
    Color hairColor;
    Feature feature = Feature::None;
    Hat hat = Hat::None;
    Color hatColor;
};

enum class Top { Tee, Stripes, Hoodie, Jacket, Dress, Dungarees, Apron, Cape, SpaceSuit };
enum class Legwear { Trousers, Shorts, Skirt };

struct Outfit {
    Top top = Top::Tee;
    Color topColor;
    Color trimColor;
    Legwear legwear = Legwear::Trousers;
    Color legColor;
    Color shoeColor;
};

struct PersonLook {
    Face face;
    Outfit outfit;
};

struct PlayerSkin {
    std::string_view id;
    bool isMale;
    PersonLook look;
};

std::span<const PersonLook> MaleCustomerLooks();
std::span<const PersonLook> FemaleCustomerLooks();

// White shirt, and an apron and a paper hat in the shop's colour. Each `variant` is another person wearing it.
PersonLook StaffLook(Color uniform, int variant = 0);

// The two default skins come first.
std::span<const PlayerSkin> PlayerSkins();

}  // namespace mall::models

// What stands between the shops, in a map's own colours. Any other model with a footprint will do as well.
#pragma once

#include "content/models/palettes.h"
#include "content/models/scenery/alpine.h"
#include "content/models/scenery/decor.h"
#include "content/models/scenery/night_city.h"
#include "content/models/scenery/ornaments.h"
#include "content/models/scenery/scenery.h"
#include "content/models/scenery/seaside.h"

namespace mall {

// The functions below fill this by position, so a new field belongs at the end, or their values
// would shift. Where they stop after the size, nothing revolves; where they stop after the
// revolving part, it turns about an upright axle through the model's origin.
struct Furniture {
    MeshPtr model;
    // A bench of 1.9 by 0.8, turned by 90 degrees, takes up 0.8 by 1.9.
    Vec2 size{1};  // what people walk round, before it is turned
    MeshPtr revolvingPart;
    Vec3 hub{0}, axle = kUp;  // what that part turns about
};

namespace furniture {

// ---- Anywhere

inline Furniture Plant(const Palette& palette) {
    return {Model(models::PottedPlant, palette.accent, palette.foliage), {0.8f, 0.8f}};
}
// The length goes into model and footprint alike, so a bed of 4 is walked round as 4 by 1.
inline Furniture Flowers(const Palette& palette, float length, Color petals = paint::kPink) {
    return {Model(models::FlowerBed, length, palette.foliage, petals), {length, 1}};
}
inline Furniture Bench(const Palette& palette) { return {Model(models::Bench, palette.trim), {1.9f, 0.8f}}; }
inline Furniture Fountain(const Palette& palette) { return {Model(models::Fountain, palette.trim), {3.3f, 3.3f}}; }
inline Furniture Signpost(const Palette& palette) {
    return {Model(models::Signpost, palette.accent, palette.trim), {0.4f, 0.4f}};
}
inline Furniture Topiary(const Palette& palette) {
    return {Model(models::Topiary, palette.wall, palette.foliage), {0.8f, 0.8f}};
}
inline Furniture Sofa(Color cloth) { return {Model(models::Sofa, cloth), {2.4f, 1}}; }
// Only the jewel turns. The plinth keeps still, and the footprint goes with it.
inline Furniture Jewel(Color color) { return {Model(models::Plinth), {1.6f, 1.6f}, Model(models::Jewel, color)}; }
inline Furniture Carousel(const Palette& palette) {
    return {Model(models::CarouselPlatform, palette.wall), {4.6f, 4.6f}, Model(models::Carousel, paint::kRed)};
}
// Needs a hub and an axle of its own, unlike the carousel, because it turns upright about a level
// axle. The stand keeps still, so the footprint holds while the wheel goes round.
inline Furniture BigWheel(const Palette& palette) {
    return {Model(models::BigWheelStand, palette.wall),
            {4.4f, 1.8f},
            Model(models::BigWheel),
            models::kBigWheelHub,
            kForward};
}
inline Furniture Tent(Color stripe) { return {Model(models::FairTent, stripe), {2.4f, 2.4f}}; }
inline Furniture Tree(const Palette& palette) { return {Model(models::RoundTree, palette.foliage), {0.8f, 0.8f}}; }
inline Furniture Poster(Color sky, Color hills) { return {Model(models::FilmPoster, sky, hills), {1.4f, 0.5f}}; }
inline Furniture Balloons() { return {Model(models::Balloons), {0.6f, 0.6f}}; }
// The model comes from the map's decor but the footprint is fixed, so any lamp given to a Decor
// has to fit 0.4 by 0.4. The planter is bound to 3 by 1 in the same way, and the forecourt uses
// the same sizes for both.
inline Furniture Lamp(const Decor& decor) { return {Model(decor.lamp), {0.4f, 0.4f}}; }
inline Furniture Planter(const Decor& decor) { return {Model(decor.planter), {3, 1}}; }

// ---- By the sea

inline Furniture Palm(const Palette& palette) { return {Model(models::PalmTree, palette.foliage), {0.6f, 0.6f}}; }
inline Furniture Berth(Vec2 size) { return {Model(models::Berth, size), size}; }
inline Furniture BeachCamp(Color color) { return {Model(models::BeachCamp, color), {0.4f, 0.4f}}; }
inline Furniture Sandcastle() { return {Model(models::Sandcastle), {1.7f, 1.7f}}; }
inline Furniture Lighthouse() { return {Model(models::Lighthouse), {2.2f, 2.2f}}; }
inline Furniture LifeRing() { return {Model(models::LifeRingPost), {0.5f, 0.5f}}; }

// ---- In the snow

inline Furniture Pine(const Palette& palette) { return {Model(models::PineTree, palette.foliage, true), {1.4f, 1.4f}}; }
inline Furniture FestiveTree() { return {Model(models::FestiveTree), {2.2f, 2.6f}}; }
inline Furniture Snowman(Color scarf) { return {Model(models::Snowman, scarf), {1, 1}}; }
inline Furniture Campfire() { return {Model(models::Campfire), {2.8f, 2.4f}}; }
inline Furniture Igloo() { return {Model(models::Igloo), {3, 3.2f}}; }
inline Furniture Woodpile() { return {Model(models::Woodpile), {1.7f, 0.9f}}; }
inline Furniture IceRink() {
    // The footprint is 1.8 radii across where the full width is 2. With a radius of 5 it is 9
    // across a rink of 10, so people can come 0.5 over the rim at the middle of each side.
    return {Model(models::IceRink), Vec2(1.8f * models::kIceRinkRadius), Model(models::SkatingPenguins)};
}

// ---- At night

inline Furniture NeonSign(models::NeonFigure figure, Color light) {
    // One footprint serves for every figure, so a new figure has to fit 1.4 by 0.6.
    return {Model(models::NeonSign, figure, light), {1.4f, 0.6f}};
}
inline Furniture ArcadeCabinets() { return {Model(models::ArcadeCabinets), {3.3f, 1}}; }
inline Furniture SoundSystem() { return {Model(models::SoundSystem), {4.4f, 1}}; }
// People keep off its stones as well as out of the water.
inline Furniture KoiPond() {
    // Here the footprint is the full width: a radius of 2 with stones of 0.5 would give 5 by 5.
    return {Model(models::KoiPond), Vec2(2 * (models::kKoiPondRadius + models::kKoiPondStones)), Model(models::Koi)};
}

}  // namespace furniture
}  // namespace mall

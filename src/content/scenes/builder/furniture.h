// What stands between the shops, in a map's own colours. Any other model with a footprint will do as well.
#pragma once

#include "content/models/palettes.h"
#include "content/models/scenery/landscapes.h"
#include "content/models/scenery/ornaments.h"
#include "content/models/scenery/scenery.h"

namespace mall {

struct Furniture {
    MeshPtr model;
    Vec2 size{1};  // what people walk round, before it is turned
    MeshPtr revolvingPart;
};

namespace furniture {

inline Furniture Plant(const Palette& palette) {
    return {Model(models::PottedPlant, palette.accent, palette.foliage), {0.8f, 0.8f}};
}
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
inline Furniture Jewel(Color color) { return {Model(models::Plinth), {1.6f, 1.6f}, Model(models::Jewel, color)}; }
inline Furniture Carousel(const Palette& palette) {
    return {Model(models::CarouselPlatform, palette.wall), {4.6f, 4.6f}, Model(models::Carousel, paint::kRed)};
}
inline Furniture Poster(Color sky, Color hills) { return {Model(models::FilmPoster, sky, hills), {1.4f, 0.5f}}; }
inline Furniture Balloons() { return {Model(models::Balloons), {0.6f, 0.6f}}; }
inline Furniture Lamp() { return {Model(models::Lamp, paint::kSlate), {0.4f, 0.4f}}; }
inline Furniture Palm(const Palette& palette) { return {Model(models::PalmTree, palette.foliage), {0.6f, 0.6f}}; }
inline Furniture Parasol(Color stripe) { return {Model(models::Parasol, stripe), {0.4f, 0.4f}}; }
inline Furniture Pine(const Palette& palette) { return {Model(models::PineTree, palette.foliage, true), {1.4f, 1.4f}}; }
inline Furniture Snowman(Color scarf) { return {Model(models::Snowman, scarf), {1, 1}}; }
inline Furniture Blossom(const Palette& palette) { return {Model(models::RoundTree, palette.foliage), {0.8f, 0.8f}}; }
inline Furniture NeonSign(Color ring, Color frame) { return {Model(models::NeonSign, ring, frame), {1.4f, 0.4f}}; }

}  // namespace furniture
}  // namespace mall

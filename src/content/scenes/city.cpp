#include "content/scenes/builder/map_builder.h"
#include "content/scenes/maps.h"

namespace mall {
namespace {

void LayOutCity(MapBuilder& map) {
    Storey& ground = map.Floor({{-18, 0}, {18, 22}});
    map.Entrance(ground, 0);
}

}  // namespace

const MapPlan kCity{.name = "City", .palette = palettes::city, .layOut = LayOutCity};

}  // namespace mall

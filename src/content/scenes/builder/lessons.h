// The lessons of a map, asked for in its floor plan once the shops that they concern are placed. Every map needs one
// of the first two: it is the lesson that cuts the ribbon.
//
//     TeachOpening(map, burgers, pizza, sushi);
//     TeachToilets(map, toilets);
#pragma once

#include "content/scenes/builder/map_builder.h"

namespace mall {

// For the first map: from the starting money to the first hire. These are the four purchases after the door, in this
// order, and everything else waits for the last of them. The starting money must pay for the door and the burgers.
void TeachFirstSteps(MapBuilder& map, const PlacedShop& burgers, const PlacedShop& pizza, const PlacedShop& chicken,
                     const Purchase& helper);

// For any later map, with its first three shops: the opening, and the purchase of the first.
void TeachOpening(MapBuilder& map, const Purchase& first, const Purchase& second, const Purchase& third);

// Keeps the abilities' button back until the purchase, and then explains it. Choose one after the first level-up, which
// pays the first token.
void TeachAbilities(MapBuilder& map, const Purchase& purchase);

// Buying the shop shows how to stock it. After one of the above.
void TeachToilets(MapBuilder& map, const PlacedShop& toilets);

}  // namespace mall

// The islands map: an island for each entry of the MapRegistry, in a chain across the sea.
#pragma once

#include "content/prefabs/interface.h"

namespace mall::prefabs {

// As an overlay on a map, with the HUD's "Map" button and the popup of its lesson.
void AddIslandsOverlay(Node& scene, const Interface& ui);

// As the last scene, which a map's exit door leads to.
void BuildIslandsScene(Node& scene);

}  // namespace mall::prefabs

#pragma once

#include "content/prefabs/interface.h"

namespace mall {

class OwnershipBase;

namespace prefabs {

// The shop with its cash offers, the chain deal and the offline earnings, with their panels and HUD buttons.
// On the first map, the first chain waits for `unlock`.
void AddDeals(Node& scene, const Interface& ui, Ref<OwnershipBase> unlock);

}  // namespace prefabs
}  // namespace mall

#pragma once

#include "content/prefabs/interface.h"

namespace mall {

class OwnershipBase;

namespace prefabs {

// The panel with the cash offers, to which whoever is short of gems is sent.
void AddShopPanel(Node& scene, const Interface& ui);

// That shop, the chain deal and the offline earnings, with their panels and HUD buttons.
// On the first map, the first chain waits for `unlock`.
void AddDeals(Node& scene, const Interface& ui, Ref<OwnershipBase> unlock);

}  // namespace prefabs
}  // namespace mall

// The panels that finish a purchase. prefabs::AddOwnershipManagers adds all three.
#pragma once

#include "content/prefabs/interface.h"

namespace mall {

class OwnershipGemOption;

namespace panels {

// A row of cards along the foot of the screen, which leaves the station in view above it. Its cards are "Option1",
// "Option2"..., and their buttons "Choose", "ChooseWithAd" and "ChooseWithGems".
void AddShopOptionPanel(const prefabs::Interface& ui);
// "UpgradeWithAd", "UpgradeWithGems" and "Close".
void AddLateUpgradePanel(const prefabs::Interface& ui);
// A bubble in the world, over the head of whoever stands on the pad: "CompleteWithAd" and "CompleteWithGems".
OwnershipGemOption& AddGemOption(Node& parent);

}  // namespace panels
}  // namespace mall

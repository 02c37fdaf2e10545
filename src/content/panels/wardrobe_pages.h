// The popup with the abilities tree and the skins, and the two small ones that the tree leads to.
#pragma once

#include "content/prefabs/interface.h"

namespace mall {

class AbilitiesManager;
class SkinPanel;
struct SkinPanelConfig;

namespace panels {

// Also gives the manager its panels.
SkinPanel& AddWardrobePopups(const prefabs::Interface& ui, const SkinPanelConfig& skins, AbilitiesManager& abilities);

}  // namespace panels
}  // namespace mall

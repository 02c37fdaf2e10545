// The panels of a new level. For use inside a prefab or a scene function.
#pragma once

#include <string>
#include <vector>

#include "content/prefabs/interface.h"

namespace mall {

class LevelUpPanel;
class PromotionPanel;

namespace prefabs {

// What a level brings.
struct LevelFeature {
    Picture icon;
    std::string name;
};

// The features are by level, from 0. The popup first opens on level 1; a level without one shows only its prize.
LevelUpPanel& AddLevelUpPanel(const Interface& ui, const std::vector<LevelFeature>& features = {});

// On any canvas, open from the start. Its close button destroys it.
PromotionPanel& AddPromotionPanel(Node& canvas, std::string title);

}  // namespace prefabs

}  // namespace mall

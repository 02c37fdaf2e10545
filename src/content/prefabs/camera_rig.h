// The cameras of a map. All look down along +Z at the same angle, so a show is a glide and never a swing.
#pragma once

#include "engine/scene/node.h"

namespace mall {

class CameraManager;

namespace prefabs {

// The height of camera shows above a floor: FloorDetector::cameraY is each floor's ground level plus this.
inline constexpr float kShowCameraHeight = 21;

// Follows the player softly. Without a player it looks at the origin.
CameraManager& AddCameraRig(Node& root, Ref<Node> player);

// The arrow that bobs over what a show points out. Its tip is at the node.
void PointerArrow(Node& node);

}  // namespace prefabs
}  // namespace mall

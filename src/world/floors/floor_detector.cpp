/*
 * Turns a node's height into a floor number and, when that number changes, swaps the layer that
 * the main camera renders, moves the camera and raises OnFloorChanged. Update polls the player's
 * height this way, except while a camera show is queued. The shared state is currentFloor:
 * ChangeFloor and the restore from the save write it, and the culling, the blocks and the layer
 * questions read it.
 */
#include "world/floors/floor_detector.h"

#include <algorithm>
#include <cstdint>

#include "core/helpers/transform_extensions.h"
#include "core/save_manager.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"
#include "player/player_movement.h"
#include "ui/camera/camera_manager.h"

namespace mall {
namespace {

// The mask keeps the shift between 0 and 31, since shifting a 32-bit value further is undefined.
std::uint32_t CullingBit(int layer) { return 1U << (layer & 31); }

}  // namespace

void FloorDetector::OnValidate() {
    if (const auto player = Scene::Find<PlayerMovement>(); player && !playerTransform) playerTransform = player->node();
    if (!heightCalculateTransform) heightCalculateTransform = playerTransform;
    // Two heights can give floors 0 to 2 and so need three layers; five heights are capped at
    // kTopFloor and need four.
    Require(floorLayers.size() > std::min<std::size_t>(floorHeights.size(), kTopFloor), "needs a layer for each floor");
    Require(playerFloorCheckObject.size() >= playerFloorSpawnPositions.size(), "needs a check object for each spawn");
}

// A camera show may be looking at another floor.
void FloorDetector::Update() {
    const auto director = CameraManager::Instance();
    const bool showQueued = director && !director->cameraShowOrder.empty();
    if (heightCalculateTransform && !showQueued) CheckObjectFloor(heightCalculateTransform);
}

// ---- Questions

int FloorDetector::LayerOfFloor(int floor) {
    switch (floor) {
        case 2: return kSecondFloorLayer;
        case 3: return kThirdFloorLayer;
        default: return kGroundFloorLayer;
    }
}

int FloorDetector::CountHeightsBelow(const Node& object) const {
    const float y = object.Position().y;
    // With heights 0, 4 and 8, a node at exactly 4 counts one and a node at 4.1 counts two. The
    // order of the table does not matter.
    return static_cast<int>(std::ranges::count_if(floorHeights, [y](float height) { return height < y; }));
}

int FloorDetector::GetObjectFloor(Ref<Node> object) const { return std::min(CountHeightsBelow(*object), kTopFloor); }

bool FloorDetector::IsObjectFloorSameWithPlayer(Ref<Node> object) const {
    return CountHeightsBelow(*object) == currentFloor;
}

void FloorDetector::SetObjectFloorLayer(Ref<Node> object, bool basedOnPlayer, bool setRecursively) const {
    LayerSetter::SetLayer(*object, LayerOfFloor(basedOnPlayer ? currentFloor : GetObjectFloor(object)), setRecursively);
}

// ---- Changing floor

void FloorDetector::CheckObjectFloor(Ref<Node> object) {
    if (const int floor = GetObjectFloor(object); floor != currentFloor) {
        ChangeFloor(floor);
        if (object == heightCalculateTransform) SaveManager::SavePlayerFloor(floor);
    }
    // Runs even when the floor is unchanged, because a restore sets currentFloor without touching
    // the blocks.
    ShowBlocksBelow();
}

void FloorDetector::ChangeFloor(int floor) {
    // The exchange stores the new floor before the calls below read currentFloor, and yields the
    // old one for the comparison.
    const bool goingUp = floor > std::exchange(currentFloor, floor);
    ShowOnlyCurrentFloor();
    if (const auto director = CameraManager::Instance()) {
        goingUp ? director->CameraMoveUp() : director->CameraMoveDown();
    }
    OnFloorChanged.Raise();
}

void FloorDetector::SetPLayerTransformByFloor() {
    const int saved = SaveManager::GetPlayerFloor();
    if (saved <= 0 || saved >= std::ssize(playerFloorSpawnPositions)) return;
    const Ref<Node> check = playerFloorCheckObject[saved];
    if (!check || !check->IsActiveInHierarchy()) return;

    playerTransform->SetPosition(playerFloorSpawnPositions[saved]);
    // Set here so that the next check, if the spawn height maps to this floor, finds no change and
    // raises no event.
    currentFloor = saved;
    ShowOnlyCurrentFloor();
}

// Floors may share a layer, so the current one's is added last.
void FloorDetector::ShowOnlyCurrentFloor() const {
    for (const int layer : floorLayers) RemoveLayerFromCameraCullingMask(layer);
    AddLayerToCameraCullingMask(floorLayers.at(currentFloor));
}

void FloorDetector::ShowBlocksBelow() const {
    for (int floor = 0; floor < std::ssize(floorBlocks); ++floor) {
        if (const Ref<Node> block = floorBlocks[floor]) block->SetActive(floor < currentFloor);
    }
}

void FloorDetector::AddLayerToCameraCullingMask(int layer) {
    if (const auto camera = Camera::Main()) camera->cullingMask |= CullingBit(layer);
}

void FloorDetector::RemoveLayerFromCameraCullingMask(int layer) {
    if (const auto camera = Camera::Main()) camera->cullingMask &= ~CullingBit(layer);
}

}  // namespace mall

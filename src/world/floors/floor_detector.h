// Knows which floor the player is on, and shows the camera only that one. Every map has one, even on a single floor.
// The tables are by floor, from 0 up to kTopFloor.
#pragma once

#include <vector>

#include "core/kinds/layers.h"
#include "engine/event.h"
#include "engine/scene/node.h"

namespace mall {

class FloorDetector final : public Component {
public:
    static constexpr int kTopFloor = 3;

    static inline Ref<FloorDetector> instance;
    static Ref<FloorDetector> Instance() { return instance; }

    // A node's floor is the number of these that lie strictly below it.
    std::vector<float> floorHeights;
    // The layer that the camera shows.
    std::vector<int> floorLayers{kGroundFloorLayer, kGroundFloorLayer, kSecondFloorLayer, kThirdFloorLayer};
    // Each stands in for its floor while the player is above it.
    std::vector<Ref<Node>> floorBlocks;
    // The height of camera shows.
    std::vector<float> cameraY;
    // A saved floor is restored to its position, and only while its check object is active.
    std::vector<Vec3> playerFloorSpawnPositions;
    std::vector<Ref<Node>> playerFloorCheckObject;

    // What a restore moves, and the part of it whose height counts. Both are the scene's player unless set.
    Ref<Node> playerTransform;
    Ref<Node> heightCalculateTransform;

    int currentFloor = 0;
    Event<> OnFloorChanged;

    // The layer that things on a floor are put on.
    static int LayerOfFloor(int floor);
    int GetFloorLayer() const { return LayerOfFloor(currentFloor); }

    int GetObjectFloor(Ref<Node> object) const;
    bool IsObjectFloorSameWithPlayer(Ref<Node> object) const;
    // To the layer of the player's floor, or of the object's own.
    void SetObjectFloorLayer(Ref<Node> object, bool basedOnPlayer, bool setRecursively = true) const;

    // Switches the view to the object's floor. Only the player's is saved.
    void CheckObjectFloor(Ref<Node> object);
    // Puts the player back on the saved floor.
    void SetPLayerTransformByFloor();

    static void AddLayerToCameraCullingMask(int layer);
    static void RemoveLayerFromCameraCullingMask(int layer);

    void OnValidate() override;
    void OnCreate() override { instance = this; }
    void Start() override { ShowOnlyCurrentFloor(); }
    void Update() override;

private:
    int CountHeightsBelow(const Node& object) const;
    void ChangeFloor(int floor);
    void ShowOnlyCurrentFloor() const;
    void ShowBlocksBelow() const;
};

}  // namespace mall

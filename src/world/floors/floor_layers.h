// These keep things on the render layer of their floor, so that they are hidden along with it.
#pragma once

#include <unordered_map>

#include "core/kinds/layers.h"
#include "engine/scene/node.h"

namespace mall {

class CustomerVisualing;
class FloorDetector;

// Puts every renderer below it on one layer, at its first frame.
class FloorMeshRendererDetector final : public Component {
public:
    int layerNumber = kGroundFloorLayer;

    void Start() override;
};

// Looks after whatever the pool hands out, and whatever customers carry.
class LuxuryFloorLayerKeeper final : public Component {
public:
    // Seconds between passes over the customers.
    float customerInterval = 0.25f;

    void LateUpdate() override;

private:
    Ref<CustomerVisualing> CustomerOf(Node& taken);
    void KeepCarriedItems();

    // For each child of the pool's Taken seen so far; empty for one that is no customer.
    std::unordered_map<Ref<Node>, Ref<CustomerVisualing>> customerOf_;
    double nextCustomerPass_ = 0;
};

}  // namespace mall

// Where the clothes from the cabins are handed in, and the helper who takes them there.
#pragma once

#include <vector>

#include "world/staff/task_helper.h"
#include "world/storage/transfer_points.h"

namespace mall {

class ParticleSystem;

// Shows a hanger for each bundle for a moment, and then they all vanish in a puff.
class Hanger final : public StorageTransferrer {
public:
    std::vector<Ref<Node>> hangers;
    // One for each hanger.
    std::vector<Ref<ParticleSystem>> particles;

    Routine GetItemFromPlayer() override;
    // After each bundle that a helper puts into the storage.
    Job OnHelperDropped() { co_await ShowAndClear(); }

    void OnValidate() override;

private:
    Routine ShowAndClear();
    void ShowHangers();
};

// Clears the cabins' racks. Whenever it is back at its wait point, beside the hanger, it hands in what it carries.
class ClothChangeHelper final : public TaskHelper {
public:
    Ref<Hanger> hanger;
    bool canWork = true;

    void OnValidate() override;
    void Update() override;

private:
    Routine StartShift() override;
    void HangerToHanger();
};

}  // namespace mall

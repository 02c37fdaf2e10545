#include "content/prefabs/shops/counters.h"

namespace mall::prefabs {

void LayOutShelf(DriveThroughTask& task) {
    constexpr int kCapacity = 4;
    constexpr Vec3 kFirstCell{-1.05f, 0, 0}, kCellStep{0.6f, 0, 0};

    auto& shelf = task.helperLookPoint->AddChild("Shelf").Add<Storage>();
    shelf.is_Grid = true;
    shelf.maxCapacity = kCapacity;
    shelf.SpawnPoints = shelf.node().AddChild("Cells");
    for (int cell = 0; cell < kCapacity; ++cell)
        shelf.SpawnPoints->AddChild("Cell", kFirstCell + kCellStep * float(cell));
    task.storage = shelf;
}

}  // namespace mall::prefabs

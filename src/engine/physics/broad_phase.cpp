/*
 * Keeps ids in a fixed grid of square columns over x and z, ignoring height. Insertion, removal
 * and search all turn an extent into cells in the same way, so an id is found again only through
 * an extent that covers the cells it was put in.
 */
#include "engine/physics/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace mall {

// With cells of 4, x from -5 to 3 starts at cell -2 and counts 3. The clamp keeps the cast to int
// defined for huge or infinite extents, and the cap on the count stops a wide extent from visiting
// a wrapped cell twice.
BroadPhase::Cells BroadPhase::CellsUnder(const Extent& extent) {
    constexpr float kFarthestCell = 1e6f;
    const auto cellOf = [](float at) {
        return static_cast<int>(std::fmin(std::fmax(std::floor(at / kCellSize), -kFarthestCell), kFarthestCell));
    };
    const auto count = [&](float from, float to) { return std::min(cellOf(to) - cellOf(from) + 1, kCellsPerSide); };
    return {cellOf(extent.min.x), cellOf(extent.min.z), count(extent.min.x, extent.max.x),
            count(extent.min.z, extent.max.z)};
}

template <class Visit>
void BroadPhase::ForEachCell(const Extent& extent, Visit visit) {
    // Cell -2 wraps to 62. Unsigned wrap-around stays continuous across zero because 64 is a power
    // of two.
    const auto wrapped = [](int cell) { return static_cast<unsigned>(cell) % kCellsPerSide; };
    const Cells cells = CellsUnder(extent);
    for (int z = cells.firstZ; z < cells.firstZ + cells.countZ; ++z) {
        for (int x = cells.firstX; x < cells.firstX + cells.countX; ++x) visit(wrapped(z) * kCellsPerSide + wrapped(x));
    }
}

void BroadPhase::Insert(Id id, const Extent& extent) {
    ForEachCell(extent, [&](unsigned cell) { cells_[cell].push_back(id); });
}

void BroadPhase::Remove(Id id, const Extent& extent) {
    ForEachCell(extent, [&](unsigned cell) { std::erase(cells_[cell], id); });
}

void BroadPhase::Move(Id id, const Extent& from, const Extent& to) {
    if (CellsUnder(from) == CellsUnder(to)) return;
    Remove(id, from);
    Insert(id, to);
}

void BroadPhase::Find(const Extent& area, std::vector<Id>& found) const {
    found.clear();
    ForEachCell(area, [&](unsigned cell) { found.insert(found.end(), cells_[cell].begin(), cells_[cell].end()); });
    // An id lies in every cell that its extent touches; sorting brings the copies together for
    // unique.
    std::ranges::sort(found);
    found.erase(std::unique(found.begin(), found.end()), found.end());
}

}  // namespace mall

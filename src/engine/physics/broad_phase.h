// Finds the few things near a place among the many that are not: a grid over the ground, which wraps around so that
// the world needs no bounds. It answers with candidates; the caller makes the exact test.
#pragma once

#include <vector>

#include "engine/physics/shapes.h"

namespace mall {

class BroadPhase {
public:
    using Id = int;

    void Insert(Id id, const Extent& extent);
    // With the extent that it was last given.
    void Remove(Id id, const Extent& extent);
    void Move(Id id, const Extent& from, const Extent& to);

    // Each candidate once, in place of what `found` held.
    void Find(const Extent& area, std::vector<Id>& found) const;

private:
    static constexpr float kCellSize = 4;
    static constexpr int kCellsPerSide = 64;

    struct Cells {
        int firstX, firstZ, countX, countZ;
        bool operator==(const Cells&) const = default;
    };

    static Cells CellsUnder(const Extent& extent);
    template <class Visit>
    static void ForEachCell(const Extent& extent, Visit visit);

    std::vector<std::vector<Id>> cells_{kCellsPerSide * kCellsPerSide};
};

}  // namespace mall

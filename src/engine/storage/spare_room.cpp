#include "engine/storage/spare_room.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace mall {

namespace {

// Holders remove themselves as they go, so this needs no reset with the engine.
std::vector<const SpareRoom*>& Holders() {
    static std::vector<const SpareRoom*> holders;
    return holders;
}

}  // namespace

SpareRoom::SpareRoom(GiveUp giveUp) : giveUp_(std::move(giveUp)) { Holders().push_back(this); }

SpareRoom::~SpareRoom() { std::erase(Holders(), this); }

bool SpareRoom::FreeSome() {
    // A holder may go while it gives up its room, so the list is walked by copy.
    const std::vector<const SpareRoom*> holders = Holders();
    return std::ranges::any_of(holders, [](const SpareRoom* holder) {
        return std::ranges::find(Holders(), holder) != Holders().end() && holder->giveUp_();
    });
}

int SpareRoom::Count() { return static_cast<int>(Holders().size()); }

}  // namespace mall

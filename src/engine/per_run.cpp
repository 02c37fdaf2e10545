#include "engine/per_run.h"

#include <vector>

namespace mall::detail {

namespace {

std::vector<std::function<void()>>& Drops() {
    static std::vector<std::function<void()>> drops;
    return drops;
}

}  // namespace

void AtEndOfRun(std::function<void()> drop) { Drops().push_back(std::move(drop)); }

// A destructor may use state that is already gone. That makes it afresh, and it is the next to be dropped.
void EndRun() {
    while (!Drops().empty()) {
        const std::function<void()> drop = std::move(Drops().back());
        Drops().pop_back();
        drop();
    }
}

}  // namespace mall::detail

// How hard the machine is asked to work. The game decides, and the desktop follows.
#pragma once

#include "engine/per_run.h"

namespace mall {

struct Quality {
    static constexpr int kLowest = 0;  // draws no shadows

    int level = 1;
    int targetFrameRate = 60;

    static Quality& Current() {
        static PerRun<Quality> current;
        return *current;
    }
};

}  // namespace mall

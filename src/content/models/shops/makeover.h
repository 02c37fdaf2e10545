#pragma once

#include "engine/color.h"

namespace mall::models {

// One of the looks that a shop can be given. Each level, from 1 to 3, adds ornaments to those of the last.
struct Makeover {
    Color color;
    Color trim;
    int level = 1;
};

}  // namespace mall::models

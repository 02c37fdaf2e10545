#pragma once

#include <string_view>

namespace mall {

// Draws the scene and its widgets as they are now to $MALL_SHOTS/<name>.png, for a person to look at.
// Does nothing when that variable is not set.
void Shot(std::string_view name);

}  // namespace mall

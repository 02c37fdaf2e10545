#pragma once

#include <string>

#include "engine/math.h"
#include "engine/text/format.h"

namespace mall {

// "(1.00, 0.00, -2.50)", for the log.
inline std::string PointText(Vec3 point) { return Format("({0:F2}, {1:F2}, {2:F2})", point.x, point.y, point.z); }

}  // namespace mall

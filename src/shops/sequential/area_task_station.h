#pragma once

#include "world/areas/station.h"

namespace mall {

// The family of stations whose tasks belong to a line or a seat rather than to one counter.
class AreaTaskStation : public Station {};

}  // namespace mall

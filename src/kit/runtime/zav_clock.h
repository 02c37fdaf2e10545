#pragma once

#include "engine/app.h"

namespace mall::kit {

struct ZavClock {
    // UTC seconds since 1970, with their fraction.
    static double UnixNow() { return App::UnixSeconds(); }
};

}  // namespace mall::kit

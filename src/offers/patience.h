#pragma once

#include "engine/routines/waits.h"
#include "engine/time.h"

namespace mall {

// Waits for the condition, but for no more than so many seconds of real time.
inline auto WaitUntilAtMost(double seconds, auto condition) {
    return WaitUntil(
        [condition, deadline = Time::Real() + seconds] { return condition() || Time::Real() >= deadline; });
}

}  // namespace mall

// What the navigation code shares for talking to Recast and Detour.
#pragma once

#include <memory>
#include <new>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/math.h"

namespace mall {

struct DetourDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

template <class T>
using DetourPtr = std::unique_ptr<T, DetourDeleter>;

// Where Recast and Detour cannot have memory, they give back nothing, or tell of a failed step as they would of one
// given too much to do. Once this has been called, each of their allocations that fails ends the run as any other
// does (engine/errors.h): a failed step can then be told from one that failed for its own reasons.
void RouteNavigationAllocations();

// What Recast or Detour made, or std::bad_alloc.
template <class T>
T* Made(T* object) {
    if (!object) throw std::bad_alloc();
    return object;
}

inline const float* Floats(const Vec3& vector) { return &vector.x; }
inline float* Floats(Vec3& vector) { return &vector.x; }
inline Vec3 ToVec3(const float* floats) { return {floats[0], floats[1], floats[2]}; }

}  // namespace mall

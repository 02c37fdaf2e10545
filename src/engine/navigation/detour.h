// What the navigation code shares for talking to Recast and Detour.
#pragma once

#include <memory>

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

inline const float* Floats(const Vec3& vector) { return &vector.x; }
inline float* Floats(Vec3& vector) { return &vector.x; }
inline Vec3 ToVec3(const float* floats) { return {floats[0], floats[1], floats[2]}; }

}  // namespace mall

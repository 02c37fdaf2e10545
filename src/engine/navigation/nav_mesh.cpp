/*
 * Puts the static navigation calls through to NavWorld::current, the mesh in use; without one,
 * queries come back empty and Step does nothing.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/navigation/nav_baker.h"
#include "engine/navigation/nav_world.h"
#include "engine/scene/node.h"
#include "engine/time.h"

namespace mall {

void NavMesh::Bake(Node& root, const NavMeshSettings& settings) {
    DetourPtr<dtNavMesh> mesh = BakeNavMesh(root, settings);
    if (!mesh) throw WiringError(root.Path() + ": no collider here makes a floor to walk on");
    // The old mesh goes only now, so a bake that throws leaves it in place.
    Destroy(NavWorld::current);
    NavWorld::current = root.Add<NavWorld>(std::move(mesh), settings.agentRadius);
}

std::optional<Vec3> NavMesh::SamplePosition(Vec3 point, float maxDistance) {
    if (!NavWorld::current) return std::nullopt;
    // This searches a box, whose corners are further off than maxDistance, so the true distance is
    // tested too.
    const auto nearest = NavWorld::current->Nearest(point, Vec3(maxDistance));
    if (!nearest || Distance(nearest->position, point) > maxDistance) return std::nullopt;
    return nearest->position;
}

NavPath NavMesh::CalculatePath(Vec3 from, Vec3 to) {
    return NavWorld::current ? NavWorld::current->FindPath(from, to) : NavPath{};
}

void NavMesh::Step() {
    if (NavWorld::current) NavWorld::current->Step(Time::Delta());
}

}  // namespace mall

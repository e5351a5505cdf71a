/*
 * Passes a position query on to the current navigation world, or reports a miss at the source
 * point without one.
 */
#include "engine/navigation/nav_mesh.h"

#include "engine/navigation/navigation_world.h"

namespace Engine {

bool NavMesh::SamplePosition(const Vec3& source, float maxDistance, NavMeshHit& hit, int areaMask) {
    if (NavigationWorld* world = NavigationWorld::Current()) {
        return world->SamplePosition(source, maxDistance, hit, areaMask);
    }
    hit = NavMeshHit{};
    hit.position = source;
    return false;
}

} // namespace Engine

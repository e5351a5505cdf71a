#pragma once

#include "engine/core/vector3.h"
#include "engine/navigation/nav_mesh_area.h"
#include "engine/navigation/nav_mesh_hit.h"
#include "engine/scene/scene_service.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;
namespace NavigationDetail {
struct MeshView;
}

// The navigation of one scene (scene.Service<NavigationWorld>()): the meshes of its surfaces with their
// tile caches and queries, the carving obstacles and the agents. In the Navigation phase of the frame
// it builds surfaces enabled since the last frame, applies obstacle changes (enable, disable, move) by
// rebuilding the tiles they touch, and moves the agents, in the order they were enabled, on scaled time.
//
// Agents and queries use one mesh: that of the most recently enabled surface whose node is not being
// destroyed (so a level copy loaded in the frame its predecessor is destroyed is used at once). Every
// obstacle carves every mesh.
class NavigationWorld : public SceneService {
public:
    explicit NavigationWorld(Scene& scene);
    ~NavigationWorld() override;

    void RunPhase(FramePhase phase) override;

    // The world of the scene being run (the one whose clock is current), or null when it has none.
    static NavigationWorld* Current();

    // Builds the surfaces enabled since the last frame and applies pending obstacle changes now, so a
    // query right after a change sees it. Cheap when nothing is pending.
    void Synchronize();

    // The point of the mesh nearest to source (straight-line distance) when it lies within maxDistance,
    // among the polygons whose area is in areaMask.
    bool SamplePosition(const Vec3& source, float maxDistance, NavMeshHit& hit,
                        int areaMask = NavMeshArea::AllAreas);

    // The mesh in use has walkable polygons.
    bool HasNavMesh();
    int PolygonCount();
    int TileCount();
    // Counts changes of the mesh in use (builds, removals, carving); agents plan again when it moves.
    uint64_t MeshVersion();
    // Development tools: the edges of every walkable polygon of the mesh in use, as pairs of points
    // (cleared first).
    void CollectPolygonEdges(std::vector<Vec3>& segments);

    // A surface built again with the same geometry and settings as one of the last few builds (a level
    // loaded again) reuses that build's voxel layers, which are most of a build's cost. Forgetting them
    // makes the next build of each start from nothing, as the first did (for measuring a first load).
    void ForgetBuiltLayers();
    size_t BuiltLayersKept() const;
    // Builds whose layers came from the surface's bake (NavMeshSurface::bake) rather than rasterising.
    size_t BakedBuilds() const;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    friend class NavMeshSurface;
    struct Impl;

    void AddSurface(NavMeshSurface& surface);
    void RemoveSurface(NavMeshSurface& surface);
    bool BuildSurfaceNow(NavMeshSurface& surface);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    void ObstacleReshaped(NavMeshObstacle& obstacle);
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    // Synchronizes, then the mesh in use.
    NavigationDetail::MeshView CurrentMesh();

    std::unique_ptr<Impl> _impl;
};

} // namespace Engine

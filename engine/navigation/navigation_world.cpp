/*
 * Keeps a navigation mesh for each enabled surface, cuts the enabled obstacles out of them, and
 * runs queries and agents on the one mesh in use. Changes are only noted as ids when they happen;
 * Synchronize() later turns them into work in a fixed order: find changed obstacles, build pending
 * surfaces, apply the queued cuts. Queries and the Navigation phase go through Current(), which
 * synchronizes, picks the mesh and pairs it with a version number. Surfaces, obstacles and agents
 * are held by raw pointer, so they must be removed before they are destroyed.
 */
#include "engine/navigation/navigation_world.h"

#include "engine/core/log.h"
#include "engine/navigation/internal/agent_motion.h"
#include "engine/navigation/internal/carve_shape.h"
#include "engine/navigation/internal/id_map.h"
#include "engine/navigation/internal/nav_geometry.h"
#include "engine/navigation/internal/tiled_nav_mesh.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_bake.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/navigation/nav_mesh_surface.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using NavigationDetail::CarveShape;
using NavigationDetail::IdMap;
using NavigationDetail::MeshView;
using NavigationDetail::ObstacleState;
using NavigationDetail::TiledNavMesh;

namespace {

// The worlds now alive, in the order they were constructed. A static inside a function is made at
// first use, so it does not depend on the order in which source files initialise their globals.
std::vector<NavigationWorld*>& LiveWorlds() {
    static std::vector<NavigationWorld*> worlds;
    return worlds;
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

// The state behind NavigationWorld. Being a PlacementListener, it is told of moves and needs no
// look at every node each frame. The flags queued, candidate and moved mirror membership in dirty,
// candidates and movedNodes, so a repeated change does not grow those lists; whoever empties a
// list must reset its flag.
struct NavigationWorld::Impl final : PlacementListener {
    struct SurfaceEntry {
        NavMeshSurface* surface = nullptr;
        std::unique_ptr<TiledNavMesh> mesh;
        // Starts true, so the next Synchronize() builds the surface. A build that fails clears it
        // too and is not tried again until asked for.
        bool pending = true;
    };
    struct ObstacleEntry {
        NavMeshObstacle* owner = nullptr;
        CarveShape shape; // as last asked to carve
        // The placement version last looked at. It can be newer than the one shape came from, when
        // a move stayed within the threshold.
        uint64_t placement = 0;
        NavMeshObstacle::ShapeSettings settings{};
        bool queued = false;    // in dirty
        bool candidate = false; // in candidates
    };
    // A node carrying enabled obstacles; the world is its placement listener.
    struct WatchedNode {
        Node* node = nullptr;
        int obstacles = 0;
        bool moved = false; // in movedNodes
    };

    std::vector<SurfaceEntry> surfaces; // in the order they were enabled
    IdMap<ObstacleEntry> obstacles;     // enabled obstacles by object id
    std::vector<uint64_t> dirty;        // obstacles whose wanted state changed, in order (a few at a time)
    IdMap<WatchedNode> watchedNodes;    // by node id
    std::vector<uint64_t> movedNodes;   // watched nodes moved since the last look, by node id
    std::vector<uint64_t> candidates;   // obstacles whose placement or settings may have changed
    std::vector<NavMeshAgent*> agents;  // in the order they were enabled
    // Compared by address in Current() and not dereferenced, since the mesh it points to may
    // already be gone.
    TiledNavMesh* current = nullptr;
    // One counter for all meshes: it also rises when a mesh other than the one in use is built or
    // carved, so a new number does not prove that the used mesh changed.
    uint64_t version = 1;
    std::vector<ObstacleState> states;
    std::vector<uint64_t> rejected;
    NavigationDetail::RasterCache rasterCache;
    size_t bakedBuilds = 0;

    // An id already queued keeps its place. A removed obstacle's id may be queued twice when it comes
    // back within the frame; the second occurrence finds the mesh already as wanted and does nothing.
    void MarkDirty(ObstacleEntry* entry, uint64_t id) {
        if (entry) {
            if (entry->queued) {
                return;
            }
            entry->queued = true;
        }
        dirty.push_back(id);
    }

    // Only notes the node's id. The work waits for DetectChangedObstacles(), so ten moves between
    // two looks cost one comparison per obstacle.
    void PlacementChanged(Node& node) override {
        const auto found = watchedNodes.find(node.Id());
        if (found != watchedNodes.end() && !found->second.moved) {
            found->second.moved = true;
            movedNodes.push_back(node.Id());
        }
    }

    // Ids of obstacles that are not enabled are ignored, so callers may pass any obstacle they
    // come across.
    void AddCandidate(uint64_t id) {
        const auto found = obstacles.find(id);
        if (found != obstacles.end() && !found->second.candidate) {
            found->second.candidate = true;
            candidates.push_back(id);
        }
    }

    // Counts obstacles per node so that the listener is added once. With two obstacles on a node,
    // the first call takes the count from 0 to 1 and subscribes; the second only raises it to 2.
    void Watch(Node& node) {
        WatchedNode& watched = watchedNodes[node.Id()];
        watched.node = &node;
        if (watched.obstacles++ == 0) {
            node.AddPlacementListener(this);
        }
    }

    // Counterpart of Watch(): the subscription ends when the last obstacle leaves. From a count of
    // 2 the first call stops at 1 and keeps listening, the second reaches 0 and erases the entry.
    void Unwatch(Node& node) {
        const auto found = watchedNodes.find(node.Id());
        if (found == watchedNodes.end() || --found->second.obstacles > 0) {
            return;
        }
        node.RemovePlacementListener(this);
        watchedNodes.erase(found);
    }

    SurfaceEntry* Find(const NavMeshSurface& surface) {
        for (SurfaceEntry& entry : surfaces) {
            if (entry.surface == &surface) {
                return &entry;
            }
        }
        return nullptr;
    }

    void ReportRejected() {
        for (uint64_t id : rejected) {
            const auto found = obstacles.find(id);
            // An obstacle removed since it was queued has no owner left to ask for a path.
            const std::string where = found != obstacles.end() ? found->second.owner->GetNode().Path() : "?";
            Log::Error("NavMeshObstacle '" + where +
                       "': the navigation mesh has no room for more carving obstacles; it does not carve");
        }
        rejected.clear();
    }

    // The enabled obstacles for a new mesh, in tile order so that carving batches touch few tiles twice.
    void InitialObstacles(const NavMeshBuildSettings& settings) {
        states.clear();
        struct Keyed {
            float row, column;
            ObstacleState state;
        };
        std::vector<Keyed> keyed;
        // Edge length of a tile in world units. With tileSize 50 and cellSize 0.2 it is 10, so a
        // shape centred at x 23, z -4 sorts under column 2, row -1; floor keeps negative positions
        // in the right tile.
        const float tile = static_cast<float>(settings.tileSize) * settings.cellSize;
        for (const auto& [id, entry] : obstacles) {
            if (entry.owner->GetNode().IsDestroying()) {
                continue; // leaves with its level copy at the end of this frame
            }
            keyed.push_back({std::floor(entry.shape.center.z / tile), std::floor(entry.shape.center.x / tile),
                             ObstacleState{id, entry.shape}});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        for (Keyed& item : keyed) {
            states.push_back(std::move(item.state));
        }
    }

    // Builds one surface's mesh; true when it has walkable polygons.
    bool Build(SurfaceEntry& entry) {
        entry.pending = false;
        entry.mesh.reset();
        // Raised as soon as the old mesh is gone, so the change is visible even when the build
        // fails below and leaves the surface without a mesh. A successful build raises it again
        // once the new mesh is in place.
        ++version;
        const NavMeshSurface& surface = *entry.surface;
        const std::string where = "NavMeshSurface '" + surface.GetNode().Path() + "': ";
        const NavMeshBuildSettings settings = surface.BuildSettings();
        if (const std::string problem = settings.Problem(); !problem.empty()) {
            Log::Error(where + problem + "; no navigation mesh was built");
            return false;
        }
        const NavigationDetail::NavGeometry geometry =
            NavigationDetail::Triangulate(surface.CollectSources(), surface.CollectBlockingSources());
        // The new mesh gets its cuts from the obstacles map, not from dirty, so it also carves
        // obstacles that were queued and applied long before it existed.
        InitialObstacles(settings);
        auto mesh = std::make_unique<TiledNavMesh>();
        std::string error;
        rejected.clear();
        const NavMeshBake* bake = surface.bake.Get();
        const NavigationDetail::BakedLayers baked =
            bake != nullptr ? NavigationDetail::BakedLayers{bake->key, bake->layers}
                            : NavigationDetail::BakedLayers{};
        if (!mesh->Build(geometry, settings, states, rejected, error, &rasterCache,
                         bake != nullptr ? &baked : nullptr)) {
            Log::Error(where + error + "; no navigation mesh was built");
            return false;
        }
        if (!mesh->BakeRefused().empty()) {
            Log::Warning(where + "its bake '" + bake->Path() + "' is not used (" + mesh->BakeRefused() +
                         "); the mesh is rasterised instead");
        }
        // Counts only builds that really took the baked layers; a refused bake falls back to
        // rasterising and is left out.
        if (mesh->Source() == NavigationDetail::LayerSource::Baked) {
            ++bakedBuilds;
        }
        ReportRejected();
        const bool walkable = mesh->PolygonCount() > 0;
        if (!walkable) {
            Log::Warning(where + "no walkable surface under this node; agents find no path on it");
        }
        // Stored even without walkable polygons. Such a mesh is in use like any other, which is
        // why HasNavMesh() tests the polygon count as well.
        entry.mesh = std::move(mesh);
        ++version;
        return walkable;
    }

    // Obstacles whose node moved or whose shape settings changed cut again once the cut moves by more
    // than their threshold (any change of settings counts). Only the obstacles told of are looked at, in
    // id order, as a look at every obstacle would find them.
    void DetectChangedObstacles() {
        for (uint64_t nodeId : movedNodes) {
            const auto watched = watchedNodes.find(nodeId);
            // The node lost its last obstacle after it moved. Looking it up by id avoids touching
            // a Node that may no longer exist.
            if (watched == watchedNodes.end()) {
                continue;
            }
            watched->second.moved = false;
            const Node& node = *watched->second.node;
            for (size_t i = 0; i < node.ComponentCount(); ++i) {
                if (const auto* obstacle = dynamic_cast<const NavMeshObstacle*>(node.ComponentAt(i))) {
                    AddCandidate(obstacle->Id());
                }
            }
        }
        movedNodes.clear();
        if (candidates.empty()) {
            return;
        }
        std::sort(candidates.begin(), candidates.end());
        for (uint64_t id : candidates) {
            const auto found = obstacles.find(id);
            if (found == obstacles.end()) {
                continue;
            }
            ObstacleEntry& entry = found->second;
            entry.candidate = false;
            const uint64_t placement = entry.owner->GetNode().PlacementVersion();
            const NavMeshObstacle::ShapeSettings settings = entry.owner->CurrentShapeSettings();
            const bool reshaped = !(settings == entry.settings);
            if (placement == entry.placement && !reshaped) {
                continue;
            }
            // Recorded before the threshold test, so a small move is not examined again until the
            // node moves once more.
            entry.placement = placement;
            entry.settings = settings;
            const CarveShape shape = entry.owner->WorldShape();
            // A move is measured against the shape last asked for, not the last position seen, so
            // small steps add up. With moveThreshold 0.1, a change of 0.06 leaves entry.shape
            // alone; another 0.06 the same way makes 0.12 and cuts again. After a settings change
            // any difference counts, but an equal world shape still queues nothing.
            if (reshaped
                    ? !(shape == entry.shape)
                    : NavigationDetail::CarveShapeChange(shape, entry.shape) > entry.owner->moveThreshold) {
                entry.shape = shape;
                MarkDirty(&entry, id);
            }
        }
        candidates.clear();
    }

    void ApplyDirtyObstacles() {
        if (dirty.empty()) {
            return;
        }
        states.clear();
        for (uint64_t id : dirty) {
            const auto found = obstacles.find(id);
            if (found != obstacles.end()) {
                found->second.queued = false;
                states.push_back(ObstacleState{id, found->second.shape});
            } else {
                // The obstacle is gone, so a default shape is sent under its id to take the old
                // cut back out.
                states.push_back(ObstacleState{id, {}});
            }
        }
        // Cleared even if no surface has a mesh yet. Nothing is lost, because a later build reads
        // the wanted shapes from obstacles.
        dirty.clear();
        for (SurfaceEntry& entry : surfaces) {
            if (entry.mesh && entry.mesh->ApplyObstacles(states, rejected)) {
                ++version;
            }
            ReportRejected();
        }
    }

    // The order matters: detection updates the stored shapes that Build() reads, and cuts are
    // applied last so that they reach new and old meshes alike.
    void Synchronize() {
        DetectChangedObstacles();
        for (SurfaceEntry& entry : surfaces) {
            if (entry.pending) {
                Build(entry);
            }
        }
        ApplyDirtyObstacles();
    }

    MeshView Current() {
        Synchronize();
        // The fallback when every surface's node is being destroyed: the newest one stays in use
        // until it is removed. The loop below otherwise takes the newest surface that stays, even
        // if its build failed and its mesh is null.
        TiledNavMesh* chosen = surfaces.empty() ? nullptr : surfaces.back().mesh.get();
        for (auto it = surfaces.rbegin(); it != surfaces.rend(); ++it) {
            if (!it->surface->GetNode().IsDestroying()) {
                chosen = it->mesh.get();
                break;
            }
        }
        if (chosen != current) {
            current = chosen;
            ++version;
        }
        return {chosen, version};
    }
};

NavigationWorld::NavigationWorld(Scene& scene) : SceneService(scene), _impl(std::make_unique<Impl>()) {
    scene.RegisterPhase(FramePhase::Navigation, this);
    LiveWorlds().push_back(this);
}

NavigationWorld::~NavigationWorld() {
    GetScene().UnregisterPhase(FramePhase::Navigation, this);
    std::erase(LiveWorlds(), this);
}

NavigationWorld* NavigationWorld::Current() {
    // Clocks are matched by address, so a null clock matches no world.
    const Clock* clock = Time::Current();
    for (NavigationWorld* world : LiveWorlds()) {
        if (&world->GetScene().GetClock() == clock) {
            return world;
        }
    }
    return nullptr;
}

void NavigationWorld::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Navigation) {
        return;
    }
    // Fetched once, so the agents in this pass are all given the same mesh and version.
    const MeshView view = _impl->Current();
    const float dt = GetScene().GetClock().DeltaTime();
    auto& agents = _impl->agents;
    // The index and the size read anew each round keep the loop valid if a Step() appends an agent
    // and the vector reallocates; the new agent is then stepped in this same pass.
    for (size_t i = 0; i < agents.size(); ++i) {
        agents[i]->Step(view, dt);
    }
}

void NavigationWorld::Synchronize() {
    _impl->Synchronize();
}

MeshView NavigationWorld::CurrentMesh() {
    return _impl->Current();
}

// On failure hit holds source as its position and otherwise its default values.
bool NavigationWorld::SamplePosition(const Vec3& source, float maxDistance, NavMeshHit& hit, int areaMask) {
    hit = NavMeshHit{};
    hit.position = source;
    // Written as a negated comparison so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f) || !Finite(source)) {
        return false;
    }
    const MeshView view = _impl->Current();
    NavigationDetail::MeshPoint point;
    if (!view.mesh ||
        !view.mesh->FindNearest(source, {maxDistance, maxDistance, maxDistance}, areaMask, point)) {
        return false;
    }
    const float distance = Vec3::Distance(source, point.position);
    // The search takes a separate reach for each axis, which admits corners: with maxDistance 2, a
    // point 1.5 away in both x and z is about 2.12 away and is dropped here.
    if (distance > maxDistance) {
        return false;
    }
    hit.position = point.position;
    hit.distance = distance;
    const int area = view.mesh->AreaOf(point.polygon);
    // The area index becomes a one-bit mask, so area 3 gives 8. An index outside 0 to 31 has no
    // bit and gives 0.
    hit.mask = area >= 0 && area < 32 ? static_cast<int>(1u << area) : 0;
    hit.hit = true;
    return true;
}

bool NavigationWorld::HasNavMesh() {
    const MeshView view = _impl->Current();
    return view.mesh && view.mesh->PolygonCount() > 0;
}

int NavigationWorld::PolygonCount() {
    const MeshView view = _impl->Current();
    return view.mesh ? view.mesh->PolygonCount() : 0;
}

int NavigationWorld::TileCount() {
    const MeshView view = _impl->Current();
    return view.mesh ? view.mesh->TileCount() : 0;
}

uint64_t NavigationWorld::MeshVersion() {
    return _impl->Current().version;
}

void NavigationWorld::ForgetBuiltLayers() {
    _impl->rasterCache.Clear();
}

size_t NavigationWorld::BuiltLayersKept() const {
    return _impl->rasterCache.Size();
}

size_t NavigationWorld::BakedBuilds() const {
    return _impl->bakedBuilds;
}

void NavigationWorld::AddSurface(NavMeshSurface& surface) {
    if (!_impl->Find(surface)) {
        _impl->surfaces.push_back({&surface, nullptr, true});
    }
}

void NavigationWorld::RemoveSurface(NavMeshSurface& surface) {
    auto& surfaces = _impl->surfaces;
    const auto found = std::find_if(surfaces.begin(), surfaces.end(), [&](const Impl::SurfaceEntry& entry) {
        return entry.surface == &surface;
    });
    if (found != surfaces.end()) {
        surfaces.erase(found);
        // The mesh went with the entry, so agents must see a new version.
        ++_impl->version;
    }
}

// Clearing pending before Synchronize() keeps this surface from being built there and then a
// second time here. The entry pointer aims into the surfaces vector, so nothing may add or remove
// surfaces between Find() and Build().
bool NavigationWorld::BuildSurfaceNow(NavMeshSurface& surface) {
    Impl::SurfaceEntry* entry = _impl->Find(surface);
    if (!entry) {
        return false;
    }
    // Pending obstacle changes first, so the new mesh and the others agree on what is carved.
    entry->pending = false;
    _impl->Synchronize();
    return _impl->Build(*entry);
}

// Adding an obstacle that is already present refreshes its shape and queues it, but does not watch
// the node again, which would leave the node's count too high for Unwatch() to reach zero.
void NavigationWorld::AddObstacle(NavMeshObstacle& obstacle) {
    const auto present = _impl->obstacles.find(obstacle.Id());
    if (present == _impl->obstacles.end()) {
        _impl->Watch(obstacle.GetNode());
    }
    Impl::ObstacleEntry& entry =
        present != _impl->obstacles.end() ? present->second : _impl->obstacles[obstacle.Id()];
    entry.owner = &obstacle;
    entry.shape = obstacle.WorldShape();
    entry.placement = obstacle.GetNode().PlacementVersion();
    entry.settings = obstacle.CurrentShapeSettings();
    _impl->MarkDirty(&entry, obstacle.Id());
}

void NavigationWorld::RemoveObstacle(NavMeshObstacle& obstacle) {
    const auto found = _impl->obstacles.find(obstacle.Id());
    if (found == _impl->obstacles.end()) {
        return;
    }
    const bool queued = found->second.queued;
    _impl->obstacles.erase(found);
    _impl->Unwatch(obstacle.GetNode());
    // If the id is already in dirty, that one entry is enough: by the time it is applied the
    // obstacle is no longer found, and it is treated as removed.
    if (!queued) {
        _impl->MarkDirty(nullptr, obstacle.Id());
    }
}

void NavigationWorld::ObstacleReshaped(NavMeshObstacle& obstacle) {
    _impl->AddCandidate(obstacle.Id());
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    auto& agents = _impl->agents;
    if (std::find(agents.begin(), agents.end(), &agent) == agents.end()) {
        agents.push_back(&agent);
    }
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    std::erase(_impl->agents, &agent);
}

} // namespace Engine

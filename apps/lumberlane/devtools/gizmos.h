#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"

#include <cstdint>
#include <vector>

namespace Engine {
class Camera;
class QueryRecorder;
struct ColliderGeometry;
} // namespace Engine

namespace DevTools {

class GameCommands;
class PathHistory;

// Where gizmos go: lines and dots in world space. The overlay's painter projects them through the main
// camera onto Dear ImGui's background draw list; tests record them.
class GizmoPainter {
public:
    virtual ~GizmoPainter() = default;
    virtual void Line(const Engine::Vec3& from, const Engine::Vec3& to, uint32_t color) = 0;
    virtual void Dot(const Engine::Vec3& at, float pixels, uint32_t color) = 0;
};

// Colours as Dear ImGui packs them (0xAABBGGRR).
namespace GizmoColors {
constexpr uint32_t Query = 0xFF00D0FF;
constexpr uint32_t ViewCone = 0xFF80FFFF;
constexpr uint32_t NavMesh = 0x9040C040;
constexpr uint32_t RivalPath = 0xFF3080FF;
constexpr uint32_t StandingSpot = 0xFFFFFF40;
constexpr uint32_t Face = 0xFFFF60C0;
constexpr uint32_t Finish = 0xFF40FF40;
constexpr uint32_t SightLine = 0xFF4040FF;
constexpr uint32_t RacerPaths[] = {0xFFFFFFFF, 0xFF60A0FF, 0xFFFF9050};
} // namespace GizmoColors

// Wire shapes.
void DrawBox(GizmoPainter& painter, const Engine::Vec3& center, const Engine::Vec3& halfExtents,
             const Engine::Quat& rotation, uint32_t color);
void DrawSphere(GizmoPainter& painter, const Engine::Vec3& center, float radius, uint32_t color);
void DrawCollider(GizmoPainter& painter, const Engine::ColliderGeometry& geometry, uint32_t color);

// The gizmos the overlay can switch on, and drawing the ones that are.
struct GizmoSwitches {
    bool queries = false;    // finders' rays, casts, overlaps and view cones as queried this frame
    bool navigation = false; // the navigation mesh and each rival's planned path
    bool trees = false;      // the trees' standing spots and target faces
    bool finish = false;     // the finish trigger
    bool sightLine = false;  // the main camera's sight line to what it looks at
    bool racerPaths = false; // each racer's path over the last seconds
};

class Gizmos {
public:
    GizmoSwitches switches;

    void Draw(GizmoPainter& painter, GameCommands& game, const Engine::QueryRecorder& queries,
              const PathHistory& paths, const Engine::Camera* camera);

private:
    std::vector<Engine::Vec3> _meshEdges;
};

} // namespace DevTools

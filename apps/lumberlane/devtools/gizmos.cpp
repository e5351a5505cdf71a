/*
 * Turns live game state into world-space lines and dots for a painter, which decides where they
 * end up. Draw goes through the switches one by one, and a group that is off costs no lookups.
 * Queries arrive as recorded data, while the navigation mesh, units, trees, finish trigger and
 * camera are read from the running game at the time of the call. Solid shapes are reduced to wires
 * by the box, sphere and collider functions, which the query drawing shares. Whatever is absent,
 * such as a level not loaded yet, is skipped.
 */
#include "apps/lumberlane/devtools/gizmos.h"

#include "apps/lumberlane/devtools/game_commands.h"
#include "apps/lumberlane/devtools/path_history.h"
#include "engine/camera/camera.h"
#include "engine/core/mathf.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/collider.h"
#include "engine/physics/collider_geometry.h"
#include "engine/physics/physics.h"
#include "engine/physics/query_recorder.h"
#include "engine/scene/scene.h"
#include "game/character/enemy.h"
#include "game/character/player.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/level/finish_trigger.h"
#include "game/level/level_info.h"
#include "game/obstacles/obstacle.h"

#include <algorithm>
#include <cmath>

namespace DevTools {

namespace {

// Casts and rays of unbounded length are drawn this far.
constexpr float kFarthest = 60.0f;
// Shared by circles and the view cone's arc. A full circle at 24 segments turns 15 degrees per
// chord.
constexpr int kCircleSegments = 24;

// Draws chords around the plane spanned by u and v, which must be perpendicular unit vectors or
// the circle comes out skewed. The walk starts at angle 0, on u, and step 24 reaches the full
// turn, so the last chord closes the loop.
void Circle(GizmoPainter& painter, const Engine::Vec3& center, const Engine::Vec3& u, const Engine::Vec3& v,
            float radius, uint32_t color) {
    Engine::Vec3 previous = center + u * radius;
    for (int i = 1; i <= kCircleSegments; ++i) {
        const float angle = 2.0f * Engine::Mathf::PI * static_cast<float>(i) / kCircleSegments;
        const Engine::Vec3 next = center + (u * std::cos(angle) + v * std::sin(angle)) * radius;
        painter.Line(previous, next, color);
        previous = next;
    }
}

// A zero vector has no direction and would divide by zero, so it falls back to forward.
Engine::Vec3 Unit(const Engine::Vec3& direction) {
    const float length = direction.Magnitude();
    return length > 0 ? direction / length : Engine::Vec3::Forward();
}

void DrawQuery(GizmoPainter& painter, const Engine::RecordedQuery& query) {
    using Kind = Engine::RecordedQuery::Kind;
    // An unbounded cast may carry an infinite distance, which would put the end point at infinity.
    // A distance of 12 stays 12, while 200 or infinity becomes 60.
    const float reach = std::isfinite(query.distance) ? std::min(query.distance, kFarthest) : kFarthest;
    // The end point matters to rays and casts; overlaps and view cones ignore it.
    const Engine::Vec3 end = query.origin + Unit(query.direction) * reach;
    switch (query.kind) {
    case Kind::Ray:
        painter.Line(query.origin, end, GizmoColors::Query);
        break;
    // A cast is shown as its volume at both ends joined by the path of its centre; the swept sides
    // are not drawn.
    case Kind::SphereCast:
        DrawSphere(painter, query.origin, query.radius, GizmoColors::Query);
        DrawSphere(painter, end, query.radius, GizmoColors::Query);
        painter.Line(query.origin, end, GizmoColors::Query);
        break;
    case Kind::BoxCast:
        DrawBox(painter, query.origin, query.halfExtents, query.orientation, GizmoColors::Query);
        DrawBox(painter, end, query.halfExtents, query.orientation, GizmoColors::Query);
        painter.Line(query.origin, end, GizmoColors::Query);
        break;
    case Kind::OverlapSphere:
        DrawSphere(painter, query.origin, query.radius, GizmoColors::Query);
        break;
    case Kind::OverlapBox:
        DrawBox(painter, query.origin, query.halfExtents, query.orientation, GizmoColors::Query);
        break;
    case Kind::ViewCone: {
        // The cone's two edges in the horizontal plane and the arc between them at the radius.
        const Engine::Vec3 forward = Unit(query.direction);
        // The angle is the full opening, in degrees, split evenly about the forward direction. An
        // angle of 90 runs from -45 to 45 in steps of 3.75.
        const float half = query.angle * 0.5f;
        // Starting at the origin makes the first line of the loop the cone's left or right edge;
        // the following 24 form the arc, and the line after the loop is the other edge.
        Engine::Vec3 previous = query.origin;
        for (int i = 0; i <= kCircleSegments; ++i) {
            const float degrees = -half + query.angle * static_cast<float>(i) / kCircleSegments;
            const Engine::Vec3 edge =
                query.origin + (Engine::Quat::Euler({0, degrees, 0}) * forward) * query.radius;
            painter.Line(previous, edge, GizmoColors::ViewCone);
            previous = edge;
        }
        painter.Line(previous, query.origin, GizmoColors::ViewCone);
        break;
    }
    }
}

} // namespace

void DrawBox(GizmoPainter& painter, const Engine::Vec3& center, const Engine::Vec3& halfExtents,
             const Engine::Quat& rotation, uint32_t color) {
    // The bits of a corner's index pick its signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5
    // (binary 101) is therefore +x, -y, +z. The offset is rotated before the centre is added, so
    // the box turns about its own centre.
    Engine::Vec3 corners[8];
    for (int i = 0; i < 8; ++i) {
        const Engine::Vec3 local{(i & 1) ? halfExtents.x : -halfExtents.x,
                                 (i & 2) ? halfExtents.y : -halfExtents.y,
                                 (i & 4) ? halfExtents.z : -halfExtents.z};
        corners[i] = center + rotation * local;
    }
    for (int i = 0; i < 8; ++i) {
        // Two corners share an edge when their indices differ in one bit. Drawing just from the
        // clear bit to the set one gives the 12 edges once: corner 0 joins 1, 2 and 4, and corner
        // 7 starts none.
        for (int bit = 1; bit < 8; bit <<= 1) {
            if (!(i & bit)) {
                painter.Line(corners[i], corners[i | bit], color);
            }
        }
    }
}

// Three great circles in the planes of the world axes stand for the sphere, which needs no
// rotation.
void DrawSphere(GizmoPainter& painter, const Engine::Vec3& center, float radius, uint32_t color) {
    Circle(painter, center, Engine::Vec3::Right(), Engine::Vec3::Up(), radius, color);
    Circle(painter, center, Engine::Vec3::Right(), Engine::Vec3::Forward(), radius, color);
    Circle(painter, center, Engine::Vec3::Up(), Engine::Vec3::Forward(), radius, color);
}

// Takes geometry already in world space, so no node transform is applied here. A shape without a
// case draws nothing.
void DrawCollider(GizmoPainter& painter, const Engine::ColliderGeometry& geometry, uint32_t color) {
    switch (geometry.shape) {
    case Engine::ColliderShape::Box:
        DrawBox(painter, geometry.center, geometry.halfExtents, geometry.rotation, color);
        break;
    case Engine::ColliderShape::Sphere:
        DrawSphere(painter, geometry.center, geometry.radius, color);
        break;
    // A capsule is its two end spheres and the segment between their centres, without the side
    // walls.
    case Engine::ColliderShape::Capsule:
        DrawSphere(painter, geometry.SegmentStart(), geometry.radius, color);
        DrawSphere(painter, geometry.SegmentEnd(), geometry.radius, color);
        painter.Line(geometry.SegmentStart(), geometry.SegmentEnd(), color);
        break;
    }
}

// The switches are independent, and a null camera drops just the sight line.
void Gizmos::Draw(GizmoPainter& painter, GameCommands& game, const Engine::QueryRecorder& queries,
                  const PathHistory& paths, const Engine::Camera* camera) {
    if (switches.queries) {
        for (const Engine::RecordedQuery& query : queries.Queries()) {
            DrawQuery(painter, query);
        }
    }
    if (switches.navigation) {
        if (auto* world = game.Scene().FindService<Engine::NavigationWorld>()) {
            world->CollectPolygonEdges(_meshEdges);
            // The edges are a flat list of end points, two per line: entries 0 and 1, then 2 and
            // 3. Testing i + 1 keeps an empty list or an odd last point from being read past the
            // end.
            for (size_t i = 0; i + 1 < _meshEdges.size(); i += 2) {
                painter.Line(_meshEdges[i], _meshEdges[i + 1], GizmoColors::NavMesh);
            }
        }
        if (auto* units = game.Units()) {
            for (const auto& unit : units->Units()) {
                // The cast yields null for an empty reference and for a unit that is not an Enemy,
                // so both end at the continue below.
                auto* rival = dynamic_cast<Gameplay::Character::Enemy*>(unit.Get());
                auto* agent = rival ? rival->GetNode().GetComponent<Engine::NavMeshAgent>() : nullptr;
                if (!agent || !agent->HasPath()) {
                    continue;
                }
                // The path starts at the rival's present position, so the first line shows the way
                // to the first corner.
                Engine::Vec3 previous = rival->GetNode().Position();
                for (const Engine::Vec3& corner : agent->PathCorners()) {
                    painter.Line(previous, corner, GizmoColors::RivalPath);
                    painter.Dot(corner, 3.0f, GizmoColors::RivalPath);
                    previous = corner;
                }
            }
        }
    }
    if (switches.trees) {
        for (Gameplay::Obstacles::Obstacle* tree : game.Trees()) {
            for (const auto& spot : tree->positionPoints) {
                // The references to spots and faces can be empty, so each is resolved and tested
                // before use.
                if (const Engine::Node* node = spot.Get()) {
                    painter.Dot(node->Position(), 4.0f, GizmoColors::StandingSpot);
                }
            }
            for (const auto& face : tree->boundsColliders) {
                if (const Engine::Collider* collider = face.Get()) {
                    DrawCollider(painter, collider->WorldGeometry(), GizmoColors::Face);
                }
            }
        }
    }
    if (switches.finish) {
        const Level::LevelInfo* level = game.CurrentLevel();
        const Level::FinishTrigger* trigger = level ? level->FinishTrigger() : nullptr;
        if (trigger) {
            // The trigger's node may hold several colliders, and the finish area is all of them
            // together.
            for (const Engine::Collider* collider : trigger->GetNode().GetComponents<Engine::Collider>()) {
                DrawCollider(painter, collider->WorldGeometry(), GizmoColors::Finish);
            }
        }
    }
    if (switches.sightLine && camera) {
        const Engine::Node& eye = camera->GetNode();
        Engine::RaycastHit hit;
        // The hit's distance is read only when the ray struck something; otherwise the dot sits 60
        // units ahead of the camera.
        const float reach = Engine::Physics::Raycast(eye.Position(), eye.Forward(), hit, kFarthest)
                                ? hit.distance
                                : kFarthest;
        const Engine::Vec3 seen = eye.Position() + eye.Forward() * reach;
        painter.Dot(seen, 6.0f, GizmoColors::SightLine);
        // Seen from the camera itself the line is a point; from the racer to what the camera sees it shows.
        if (auto* units = game.Units(); units && units->Player()) {
            painter.Line(units->Player()->GetNode().Position(), seen, GizmoColors::SightLine);
        }
    }
    if (switches.racerPaths) {
        for (size_t racer = 0; racer < paths.RacerCount(); ++racer) {
            // The colours repeat when there are more racers than entries: with three colours,
            // racer 3 gets the colour of racer 0.
            const uint32_t color = GizmoColors::RacerPaths[racer % std::size(GizmoColors::RacerPaths)];
            const auto& path = paths.PathOf(racer);
            // Lines join neighbouring samples, so a path with fewer than two draws nothing.
            for (size_t i = 1; i < path.size(); ++i) {
                painter.Line(path[i - 1].position, path[i].position, color);
            }
        }
    }
}

} // namespace DevTools

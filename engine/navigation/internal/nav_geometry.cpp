/*
 * Turns box, sphere and capsule colliders into one triangle mesh with its bounds. Each solid is
 * placed in world space and passed to a shared writer, which appends vertices, grows the bounds
 * and winds each triangle outwards. Walkable solids are written before blocking ones, so a single
 * triangle index separates the two groups. Solids with unusable sizes or centres add nothing.
 */
#include "engine/navigation/internal/nav_geometry.h"

#include "engine/core/mathf.h"
#include "engine/core/quat.h"

#include <cmath>
#include <utility>

namespace Engine::NavigationDetail {

namespace {

// Resolution of the round solids: enough for a walkable top to come out as a floor, coarse enough to
// stay cheap (round walkable solids are rare; floors are boxes).
constexpr int kRoundSegments = 12;
// Rings per hemisphere, the last one on the equator. A round solid therefore has 2 * 3 * 12 + 2 =
// 74 vertices.
constexpr int kHemisphereRings = 3;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Appends to a geometry it does not own. One writer must serve all the solids of a geometry,
// because the first vertex it writes resets the bounds.
class Writer {
public:
    explicit Writer(NavGeometry& geometry) : _geometry(geometry) {}

    int Vertex(const Vec3& p) {
        const int index = _geometry.VertexCount();
        _geometry.vertices.insert(_geometry.vertices.end(), {p.x, p.y, p.z});
        // The bounds start at the first point; growing them from their default value could pull in
        // a place where there is no geometry.
        if (!_any) {
            _geometry.boundsMin = p;
            _geometry.boundsMax = p;
            _any = true;
        } else {
            _geometry.boundsMin = Vec3::Min(_geometry.boundsMin, p);
            _geometry.boundsMax = Vec3::Max(_geometry.boundsMax, p);
        }
        return index;
    }

    // Adds the triangle wound so its normal points away from `inside` (a point inside the convex solid).
    void Triangle(int a, int b, int c, const Vec3& inside) {
        const Vec3 pa = At(a), pb = At(b), pc = At(c);
        const Vec3 normal = Vec3::Cross(pb - pa, pc - pa);
        // A triangle without area has no normal to orient, so it is left out. Its vertices stay,
        // as others may use them.
        if (normal.SqrMagnitude() <= 0.0f) {
            return;
        }
        const Vec3 centroid = (pa + pb + pc) * (1.0f / 3.0f);
        // For a box with half extents 1 at the origin, corners 2, 3, 7 of the top give the normal
        // (0, -4, 0) while the centroid lies at y = 1. The dot product is -4, so two corners swap
        // and the normal points up.
        if (Vec3::Dot(normal, centroid - inside) < 0.0f) {
            std::swap(b, c);
        }
        _geometry.triangles.insert(_geometry.triangles.end(), {a, b, c});
    }

private:
    Vec3 At(int index) const {
        const float* v = &_geometry.vertices[static_cast<size_t>(index) * 3];
        return {v[0], v[1], v[2]};
    }

    NavGeometry& _geometry;
    bool _any = false;
};

void AddBox(Writer& out, const ColliderGeometry& box) {
    const Vec3 h = box.halfExtents;
    // Written as a negated >= so that NaN fails as well. A box may be flat in some directions, but
    // not in all three.
    if (!(h.x >= 0 && h.y >= 0 && h.z >= 0) || !Finite(h) || (h.x == 0 && h.y == 0 && h.z == 0)) {
        return;
    }
    int corner[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the signs: corner 5 (binary 101) is +x, -y, +z. kFaces relies on
        // this numbering and lists each face's corners in order around its edge, so the split
        // along the first and third corner covers the whole face.
        const Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corner[i] = out.Vertex(box.center + box.rotation * local);
    }
    // Two triangles per face; Triangle() turns each to face outwards.
    static constexpr int kFaces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& face : kFaces) {
        out.Triangle(corner[face[0]], corner[face[1]], corner[face[2]], box.center);
        out.Triangle(corner[face[0]], corner[face[2]], corner[face[3]], box.center);
    }
}

// A sphere (halfSegment 0) or capsule around its axis: a pole, rings of the two hemispheres (pulled apart
// by the segment), the other pole.
void AddRound(Writer& out, const ColliderGeometry& round, float halfSegment) {
    const float r = round.radius;
    if (!(r > 0) || !std::isfinite(r) || !std::isfinite(halfSegment) || halfSegment < 0) {
        return;
    }
    Vec3 axis = round.AxisDirection().Normalized();
    // Without a usable axis the solid stands upright instead of being dropped.
    if (axis.SqrMagnitude() == 0.0f) {
        axis = Vec3::Up();
    }
    const Quat turn = Quat::FromToRotation(Vec3::Up(), axis);
    const auto place = [&](float y, float ringRadius, float angle) {
        const Vec3 local{ringRadius * std::cos(angle), y, ringRadius * std::sin(angle)};
        return round.center + turn * local;
    };

    const int top = out.Vertex(place(halfSegment + r, 0, 0));
    std::vector<int> previous;
    std::vector<int> ring(kRoundSegments);
    const int ringCount = 2 * kHemisphereRings;
    for (int i = 0; i < ringCount; ++i) {
        // Polar angles of the upper hemisphere's rings end at the equator, the lower one's start there.
        const bool upper = i < kHemisphereRings;
        // Steps run 1, 2, 3 and then 3, 4, 5, which is 30, 60, 90 and 90, 120, 150 degrees from
        // the top pole. The equator appears twice so that a capsule's straight side spans the two
        // rings; on a sphere they coincide and Triangle skips the pieces between them.
        const int step = upper ? i + 1 : i;
        const float polar = Mathf::PI * 0.5f * static_cast<float>(step) / kHemisphereRings;
        const float y = r * std::cos(polar) + (upper ? halfSegment : -halfSegment);
        const float ringRadius = r * std::sin(polar);
        for (int s = 0; s < kRoundSegments; ++s) {
            ring[static_cast<size_t>(s)] =
                out.Vertex(place(y, ringRadius, 2.0f * Mathf::PI * static_cast<float>(s) / kRoundSegments));
        }
        for (int s = 0; s < kRoundSegments; ++s) {
            // The last segment wraps round to the first and closes the ring.
            const int next = (s + 1) % kRoundSegments;
            // The first ring joins the pole as a fan; later ones join the ring before with two
            // triangles per segment.
            if (previous.empty()) {
                out.Triangle(top, ring[static_cast<size_t>(s)], ring[static_cast<size_t>(next)],
                             round.center);
            } else {
                out.Triangle(previous[static_cast<size_t>(s)], ring[static_cast<size_t>(s)],
                             ring[static_cast<size_t>(next)], round.center);
                out.Triangle(previous[static_cast<size_t>(s)], ring[static_cast<size_t>(next)],
                             previous[static_cast<size_t>(next)], round.center);
            }
        }
        previous = ring;
    }
    const int bottom = out.Vertex(place(-halfSegment - r, 0, 0));
    for (int s = 0; s < kRoundSegments; ++s) {
        const int next = (s + 1) % kRoundSegments;
        out.Triangle(bottom, previous[static_cast<size_t>(s)], previous[static_cast<size_t>(next)],
                     round.center);
    }
}

} // namespace

namespace {

// Writes the solids in the order given, skipping one whose centre is not finite before it can
// spoil the bounds.
void AddSolids(Writer& out, std::span<const ColliderGeometry> solids) {
    for (const ColliderGeometry& solid : solids) {
        if (!Finite(solid.center)) {
            continue;
        }
        switch (solid.shape) {
        case ColliderShape::Box:
            AddBox(out, solid);
            break;
        case ColliderShape::Sphere:
            AddRound(out, solid, 0.0f);
            break;
        case ColliderShape::Capsule:
            AddRound(out, solid, solid.halfSegment);
            break;
        }
    }
}

} // namespace

NavGeometry Triangulate(std::span<const ColliderGeometry> solids) {
    NavGeometry geometry;
    Writer out(geometry);
    AddSolids(out, solids);
    // Equal to the number of triangles, so none of them counts as blocking.
    geometry.blockingFrom = geometry.TriangleCount();
    return geometry;
}

NavGeometry Triangulate(std::span<const ColliderGeometry> walkable,
                        std::span<const ColliderGeometry> blocking) {
    NavGeometry geometry;
    Writer out(geometry);
    AddSolids(out, walkable);
    // Must be taken between the two calls. With one walkable and one blocking box of 12 triangles
    // each it is 12, and triangles 12 to 23 are the blocking ones.
    geometry.blockingFrom = geometry.TriangleCount();
    AddSolids(out, blocking);
    // Copies the whole list, including solids that gave no triangles.
    geometry.blockingSolids.assign(blocking.begin(), blocking.end());
    return geometry;
}

} // namespace Engine::NavigationDetail

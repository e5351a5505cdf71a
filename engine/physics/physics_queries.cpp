// Ray, sphere and box casts and overlaps: Bullet's broadphase trees pick the candidates, the exact tests
// of shape_queries decide. Scratch space lives in the world, so a query allocates nothing but its
// results once warm.

#include "engine/physics/internal/shape_queries.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics.h"
#include "engine/physics/query_recorder.h"

#include <algorithm>
#include <cmath>

namespace Engine {

using PhysicsDetail::CastHit;
using PhysicsDetail::ColliderEntry;
using PhysicsDetail::ObjectInfo;
using PhysicsDetail::QueryBox;
using PhysicsDetail::ToBullet;

namespace {

// Touching counts: candidate boxes and ray lengths are widened by this much.
constexpr float kQuerySlack = 1e-4f;

// A QueryFilter with the world's trigger setting resolved.
struct ResolvedFilter {
    uint32_t layerMask = Physics::AllLayers;
    bool hitTriggers = true;

    // A layer passes when its bit is set: a node on layer 3 tests 1u << 3 = 8, so mask 8 accepts
    // it and mask 7 does not. The layer is read from the node at query time.
    bool Accepts(const ColliderEntry& entry) const {
        return (layerMask & (1u << entry.node->Layer())) != 0 && (hitTriggers || !entry.isTrigger);
    }
};

// Settles UseGlobal once per query, so the tree walk tests a plain bool. A filter that is neither
// Collide nor UseGlobal leaves triggers out whatever the world's setting.
ResolvedFilter Resolve(const PhysicsWorld& world, QueryFilter filter) {
    ResolvedFilter resolved;
    resolved.layerMask = filter.layers;
    resolved.hitTriggers =
        filter.triggers == QueryTriggerInteraction::Collide ||
        (filter.triggers == QueryTriggerInteraction::UseGlobal && world.QueriesHitTriggers());
    return resolved;
}

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Hands the colliders behind each broadphase leaf to a visitor: a body's solid colliders share its
// leaf; every other collider has its own.
template <typename Visit> class LeafVisitor : public btDbvt::ICollide {
public:
    // Both arguments are kept by reference, so they must outlive the tree walk; the ForEach
    // functions hold them for the whole call.
    LeafVisitor(const ResolvedFilter& filter, Visit& visit) : _filter(filter), _visit(visit) {}
    using btDbvt::ICollide::Process;
    // Bullet calls this for each leaf its walk reaches. Passing the leaf's box proves little: a
    // body's box spans all its solid colliders, so some visited here may lie far from the query,
    // and the exact test in the visitor has to reject them.
    void Process(const btDbvtNode* leaf) override {
        const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* info = static_cast<const ObjectInfo*>(object->getUserPointer());
        if (!info) {
            return;
        }
        if (info->kind == ObjectInfo::Kind::Body) {
            for (ColliderEntry* collider : info->body->colliders) {
                // A body's triggers have leaves of their own. Without this check they would be
                // visited twice, and the All forms would report them twice.
                if (!collider->isTrigger && _filter.Accepts(*collider)) {
                    _visit(*collider);
                }
            }
        } else if (_filter.Accepts(*info->collider)) {
            _visit(*info->collider);
        }
    }

private:
    const ResolvedFilter& _filter;
    Visit& _visit;
};

// Length of the part of the ray inside the box, from the origin, or a negative value when it misses.
float LengthInside(const Vec3& origin, const Vec3& direction, const btVector3& min, const btVector3& max,
                   float maxDistance) {
    // Clips the range of distances against one pair of planes per axis. From x = 0 along +x with a
    // box from 2 to 5 and a limit of 10, enter becomes 2 and exit 5, so 5 is returned; a limit of
    // 1 gives enter 2 > exit 1, a miss. Starting enter at 0 makes boxes behind the origin miss.
    float enter = 0.0f;
    float exit = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = static_cast<float>(min[axis]);
        const float high = static_cast<float>(max[axis]);
        // Dividing by a direction this close to zero could give infinity or NaN. The ray stays at
        // one coordinate on this axis, so it either lies between the planes all the way or misses.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < low || origin[axis] > high) {
                return -1.0f;
            }
            continue;
        }
        float t1 = (low - origin[axis]) / direction[axis];
        float t2 = (high - origin[axis]) / direction[axis];
        // A negative direction meets the high plane first; the swap keeps t1 as the entry.
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) {
            return -1.0f;
        }
    }
    // Finite even for an infinite limit, because a unit direction has at least one axis that is
    // not skipped above.
    return exit;
}

// What all casts share: a start point, a unit direction, a length and the half size of the swept shape's
// box (zero for rays).
struct Sweep {
    Vec3 origin;
    Vec3 direction;
    // May be infinity. ForEachAlongSweep clips it for the tree walk, while the exact tests get it
    // as given.
    float maxDistance = 0;
    Vec3 halfSize;
};

// Fills the sweep only when the input can be cast. Callers run it before Sync, so a rejected query
// does no world work. An infinite length is allowed, and so is zero; NaN needs its own test
// because NaN < 0 is false.
bool PrepareSweep(const Vec3& origin, const Vec3& direction, float maxDistance, const Vec3& halfSize,
                  Sweep& sweep) {
    if (!IsFinite(origin) || !IsFinite(direction) || !IsFinite(halfSize) || std::isnan(maxDistance) ||
        maxDistance < 0.0f) {
        return false;
    }
    // With a unit direction, the ray parameter is the distance itself. A direction that normalises
    // to zero has no heading and is refused.
    sweep.direction = direction.Normalized();
    if (sweep.direction.SqrMagnitude() == 0.0f) {
        return false;
    }
    sweep.origin = origin;
    sweep.maxDistance = maxDistance;
    sweep.halfSize = halfSize;
    return true;
}

// Runs `visit` on the filtered colliders whose broadphase boxes the sweep passes through.
template <typename Visit>
void ForEachAlongSweep(PhysicsWorld::Impl& impl, const Sweep& sweep, const ResolvedFilter& filter,
                       Visit visit) {
    btVector3 worldMin;
    btVector3 worldMax;
    impl.broadphase->getBroadphaseAabb(worldMin, worldMax);
    // Sweeping a box past a box equals casting a ray at the second box grown by the first one's
    // half size. For a sphere of radius 0.5, a box from 2 to 3 is tested as 1.4999 to 3.5001.
    const btVector3 grow = ToBullet(sweep.halfSize) + btVector3(kQuerySlack, kQuerySlack, kQuerySlack);
    // An endless cast ends where the world's box does.
    const float length =
        LengthInside(sweep.origin, sweep.direction, worldMin - grow, worldMax + grow, sweep.maxDistance);
    if (length < 0.0f) {
        return;
    }
    const btVector3 from = ToBullet(sweep.origin);
    const btVector3 to = ToBullet(sweep.origin + sweep.direction * length);
    btVector3 inverse;
    unsigned int signs[3];
    for (int axis = 0; axis < 3; ++axis) {
        const float d = sweep.direction[axis];
        // The large finite value stands in for 1/0: infinity times a zero offset would be NaN and
        // spoil the box test.
        inverse[axis] = d == 0.0f ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0f / d);
        // 1 for a negative component. Bullet uses it as an index to pick the box corner that the
        // ray meets first on that axis.
        signs[axis] = inverse[axis] < 0.0f;
    }
    LeafVisitor<Visit> visitor(filter, visit);
    const btScalar lambdaMax = length + kQuerySlack;
    // The broadphase keeps two trees, for moving and for settled objects. An object's leaf is in
    // one of them at a time, so walking both finds it once.
    for (const btDbvt& tree : impl.broadphase->m_sets) {
        // Bullet subtracts these bounds crosswise from each node's box, so -grow and grow enlarge
        // it on both sides. The walk keeps its pending nodes in the world's rayStack while it
        // calls the visitor, so a visitor must not start another cast on the same world.
        tree.rayTestInternal(tree.m_root, from, to, inverse, signs, lambdaMax, -grow, grow, impl.rayStack,
                             visitor);
    }
}

// Finds candidates by their broadphase boxes alone, with the slack added on both sides so that
// boxes that merely touch are included. The visitor still has to run the exact overlap test.
template <typename Visit>
void ForEachInBox(PhysicsWorld::Impl& impl, const Vec3& min, const Vec3& max, const ResolvedFilter& filter,
                  Visit visit) {
    const btVector3 slack(kQuerySlack, kQuerySlack, kQuerySlack);
    const btDbvtVolume volume = btDbvtVolume::FromMM(ToBullet(min) - slack, ToBullet(max) + slack);
    LeafVisitor<Visit> visitor(filter, visit);
    for (const btDbvt& tree : impl.broadphase->m_sets) {
        tree.collideTV(tree.m_root, volume, visitor);
    }
}

RaycastHit ToRaycastHit(const ColliderEntry& entry, const CastHit& cast) {
    RaycastHit hit;
    hit.collider = entry.collider;
    hit.point = cast.point;
    hit.normal = cast.normal;
    hit.distance = cast.distance;
    return hit;
}

// Equal distances are settled by collider id, so the result does not depend on the order in which
// the trees give up their leaves. Since a query visits a collider once, no two hits compare equal.
bool NearerHit(const RaycastHit& a, const RaycastHit& b) {
    return a.distance < b.distance || (a.distance == b.distance && a.collider->Id() < b.collider->Id());
}

void SortHits(std::vector<RaycastHit>& hits) {
    std::sort(hits.begin(), hits.end(), NearerHit);
}

// Overlaps have no distance to sort by; id order makes the result independent of the tree walk.
void SortColliders(std::vector<Collider*>& colliders) {
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); });
}

// One cast, nearest hit or all hits; `test` runs the exact test of the swept shape against a collider.
template <typename Test>
bool CastNearest(PhysicsWorld::Impl& impl, const Sweep& sweep, const ResolvedFilter& filter, Test test,
                 RaycastHit& best) {
    // A flag instead of a starting distance, so that `best` stays untouched on a miss and its old
    // contents are never compared.
    bool found = false;
    // Leaves do not come nearest first, so the walk runs to the end and each candidate is tested
    // over the full length. Hits at 4, then 2, then 2 with a lower id replace `best` twice.
    ForEachAlongSweep(impl, sweep, filter, [&](const ColliderEntry& entry) {
        CastHit cast;
        if (test(entry.geometry, cast)) {
            const RaycastHit hit = ToRaycastHit(entry, cast);
            if (!found || NearerHit(hit, best)) {
                best = hit;
                found = true;
            }
        }
    });
    return found;
}

// Appends without clearing, so callers must empty `results` first; leftovers would be sorted in
// and counted.
template <typename Test>
int CastAll(PhysicsWorld::Impl& impl, const Sweep& sweep, const ResolvedFilter& filter, Test test,
            std::vector<RaycastHit>& results) {
    ForEachAlongSweep(impl, sweep, filter, [&](const ColliderEntry& entry) {
        CastHit cast;
        if (test(entry.geometry, cast)) {
            results.push_back(ToRaycastHit(entry, cast));
        }
    });
    SortHits(results);
    return static_cast<int>(results.size());
}

// Zero extents are allowed and give a flat box, a line or a point. IsFinite has already ruled out
// NaN by the time the signs are compared.
bool ValidBox(const Vec3& halfExtents, const Quat& orientation) {
    return IsFinite(halfExtents) && halfExtents.x >= 0.0f && halfExtents.y >= 0.0f && halfExtents.z >= 0.0f &&
           std::isfinite(orientation.x) && std::isfinite(orientation.y) && std::isfinite(orientation.z) &&
           std::isfinite(orientation.w);
}

QueryBox MakeQueryBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation) {
    return {center, halfExtents, orientation.Normalized()};
}

// Half size of the world box around an oriented box.
Vec3 BoxReach(const QueryBox& box) {
    // The position is left at its default and the upper corner is read as the half size, which
    // relies on that default being the origin. A cube of half size 1 turned 45 degrees about y
    // reaches about 1.414 along x and z.
    ColliderGeometry geometry;
    geometry.shape = ColliderShape::Box;
    geometry.rotation = box.rotation;
    geometry.halfExtents = box.halfExtents;
    Vec3 min;
    Vec3 max;
    PhysicsDetail::WorldBox(geometry, min, max);
    return max;
}

} // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                           QueryFilter filter) {
    // Recorded before validation and with the direction as passed, so queries that are then
    // refused are recorded too.
    if (_queryRecorder) [[unlikely]] {
        _queryRecorder->Record(
            {RecordedQuery::Kind::Ray, origin, direction, maxDistance, 0, {}, {}, filter.layers});
    }
    Sweep sweep;
    if (!PrepareSweep(origin, direction, maxDistance, {}, sweep)) {
        return false;
    }
    // Has to come before the tree walk, which reads the boxes as Bullet holds them at that moment.
    _impl->Sync();
    // `hit` is written only when something is found; after a false return it holds what the caller
    // put there.
    return CastNearest(
        *_impl, sweep, Resolve(*this, filter),
        [&](const ColliderGeometry& shape, CastHit& cast) {
            return PhysicsDetail::Raycast(shape, sweep.origin, sweep.direction, sweep.maxDistance, cast);
        },
        hit);
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, std::vector<RaycastHit>& results,
                             float maxDistance, QueryFilter filter) {
    if (_queryRecorder) [[unlikely]] {
        _queryRecorder->Record(
            {RecordedQuery::Kind::Ray, origin, direction, maxDistance, 0, {}, {}, filter.layers});
    }
    // Cleared before validation, so a refused query leaves an empty vector rather than the
    // previous query's hits.
    results.clear();
    Sweep sweep;
    if (!PrepareSweep(origin, direction, maxDistance, {}, sweep)) {
        return 0;
    }
    _impl->Sync();
    return CastAll(
        *_impl, sweep, Resolve(*this, filter),
        [&](const ColliderGeometry& shape, CastHit& cast) {
            return PhysicsDetail::Raycast(shape, sweep.origin, sweep.direction, sweep.maxDistance, cast);
        },
        results);
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                              float maxDistance, QueryFilter filter) {
    if (_queryRecorder) [[unlikely]] {
        _queryRecorder->Record(
            {RecordedQuery::Kind::SphereCast, origin, direction, maxDistance, radius, {}, {}, filter.layers});
    }
    Sweep sweep;
    // The negated comparison also refuses a NaN radius. An infinite one is caught by PrepareSweep,
    // which wants a finite half size.
    if (!(radius >= 0.0f) || !PrepareSweep(origin, direction, maxDistance, {radius, radius, radius}, sweep)) {
        return false;
    }
    _impl->Sync();
    return CastNearest(
        *_impl, sweep, Resolve(*this, filter),
        [&](const ColliderGeometry& shape, CastHit& cast) {
            return PhysicsDetail::SphereCast(shape, sweep.origin, radius, sweep.direction, sweep.maxDistance,
                                             cast);
        },
        hit);
}

int PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                std::vector<RaycastHit>& results, float maxDistance, QueryFilter filter) {
    if (_queryRecorder) [[unlikely]] {
        _queryRecorder->Record(
            {RecordedQuery::Kind::SphereCast, origin, direction, maxDistance, radius, {}, {}, filter.layers});
    }
    results.clear();
    Sweep sweep;
    if (!(radius >= 0.0f) || !PrepareSweep(origin, direction, maxDistance, {radius, radius, radius}, sweep)) {
        return 0;
    }
    _impl->Sync();
    return CastAll(
        *_impl, sweep, Resolve(*this, filter),
        [&](const ColliderGeometry& shape, CastHit& cast) {
            return PhysicsDetail::SphereCast(shape, sweep.origin, radius, sweep.direction, sweep.maxDistance,
                                             cast);
        },
        results);
}

bool PhysicsWorld::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                           RaycastHit& hit, const Quat& orientation, float maxDistance, QueryFilter filter) {
    if (_queryRecorder) [[unlikely]] {
        _queryRecorder->Record({RecordedQuery::Kind::BoxCast, center, direction, maxDistance, 0, halfExtents,
                                orientation, filter.layers});
    }
    // Checked before the box is built, so that only finite numbers reach the normalisation of the
    // orientation.
    if (!ValidBox(halfExtents, orientation)) {
        return false;
    }
    const QueryBox box = MakeQueryBox(center, halfExtents, orientation);
    Sweep sweep;
    // The sweep carries the upright box around the turned one, which is enough to find candidates.
    // The exact test below uses the oriented box itself, whose centre is the start of the sweep.
    if (!PrepareSweep(center, direction, maxDistance, BoxReach(box), sweep)) {
        return false;
    }
    _impl->Sync();
    return CastNearest(
        *_impl, sweep, Resolve(*this, filter),
        [&](const ColliderGeometry& shape, CastHit& cast) {
            return PhysicsDetail::BoxCast(shape, box, sweep.direction, sweep.maxDistance, cast);
        },
        hit);
}

int PhysicsWorld::BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                             std::vector<RaycastHit>& results, const Quat& orientation, float maxDistance,
                             QueryFilter filter) {
    if (_queryRecorder) [[unlikely]] {
        _queryRecorder->Record({RecordedQuery::Kind::BoxCast, center, direction, maxDistance, 0, halfExtents,
                                orientation, filter.layers});
    }
    results.clear();
    if (!ValidBox(halfExtents, orientation)) {
        return 0;
    }
    const QueryBox box = MakeQueryBox(center, halfExtents, orientation);
    Sweep sweep;
    if (!PrepareSweep(center, direction, maxDistance, BoxReach(box), sweep)) {
        return 0;
    }
    _impl->Sync();
    return CastAll(
        *_impl, sweep, Resolve(*this, filter),
        [&](const ColliderGeometry& shape, CastHit& cast) {
            return PhysicsDetail::BoxCast(shape, box, sweep.direction, sweep.maxDistance, cast);
        },
        results);
}

int PhysicsWorld::OverlapSphere(const Vec3& position, float radius, std::vector<Collider*>& results,
                                QueryFilter filter) {
    if (_queryRecorder) [[unlikely]] {
        _queryRecorder->Record(
            {RecordedQuery::Kind::OverlapSphere, position, {}, 0, radius, {}, {}, filter.layers});
    }
    results.clear();
    // There is no PrepareSweep here to refuse an infinite radius, so it is tested directly.
    if (!IsFinite(position) || !(radius >= 0.0f) || !std::isfinite(radius)) {
        return 0;
    }
    _impl->Sync();
    const Vec3 reach{radius, radius, radius};
    // The search box has corners the sphere does not fill. With radius 1 at the origin, a tiny
    // collider at (0.9, 0.9, 0.9) is a candidate, but it is about 1.56 away and SphereOverlaps
    // drops it.
    ForEachInBox(*_impl, position - reach, position + reach, Resolve(*this, filter),
                 [&](const ColliderEntry& entry) {
                     if (PhysicsDetail::SphereOverlaps(entry.geometry, position, radius)) {
                         results.push_back(entry.collider);
                     }
                 });
    SortColliders(results);
    return static_cast<int>(results.size());
}

int PhysicsWorld::OverlapBox(const Vec3& center, const Vec3& halfExtents, std::vector<Collider*>& results,
                             const Quat& orientation, QueryFilter filter) {
    if (_queryRecorder) [[unlikely]] {
        _queryRecorder->Record(
            {RecordedQuery::Kind::OverlapBox, center, {}, 0, 0, halfExtents, orientation, filter.layers});
    }
    results.clear();
    if (!IsFinite(center) || !ValidBox(halfExtents, orientation)) {
        return 0;
    }
    _impl->Sync();
    const QueryBox box = MakeQueryBox(center, halfExtents, orientation);
    // Turns the oriented box into an upright search box; colliders found only in its spare corners
    // are dropped by BoxOverlaps.
    const Vec3 reach = BoxReach(box);
    ForEachInBox(*_impl, center - reach, center + reach, Resolve(*this, filter),
                 [&](const ColliderEntry& entry) {
                     if (PhysicsDetail::BoxOverlaps(entry.geometry, box)) {
                         results.push_back(entry.collider);
                     }
                 });
    SortColliders(results);
    return static_cast<int>(results.size());
}

} // namespace Engine

/*
 * Checks rays, sweeps and overlaps against a fixed row of colliders along +z, where the expected
 * distances can be worked out by hand. A table of cases runs through one test that calls both the
 * form returning a list of hits and the form returning the nearest, and requires them to agree.
 * Further tests cover starts inside a collider, hit points and normals, changes made between
 * steps, bad arguments and the recording of queries. The static Physics calls take no world
 * argument, so they depend on a current scene that has a physics world and find nothing without
 * one.
 */
#include "engine/physics/query_recorder.h"
#include "physics_fixture.h"

#include <cmath>
#include <functional>
#include <optional>

namespace {

using Engine::Collider;
using Engine::Physics;
using Engine::Quat;
using Engine::QueryTriggerInteraction;
using Engine::RaycastHit;
using Engine::Vec3;
using PhysicsTests::ExpectNear;
using Strings = std::vector<std::string>;

constexpr int kObstacleLayer = 8;
// A mask has one bit per layer, so layer 8 is 1 << 8 = 256 and the default layer 0 is 1.
constexpr uint32_t kObstacles = 1u << kObstacleLayer;
constexpr uint32_t kDefault = 1u << 0;

// Along +z from the origin: a wall (front face at 4.5), a ball (7.5) and a tree (10.5) on the obstacle
// layer, and a trigger zone (13).
class Queries : public PhysicsTests::PhysicsTest {
protected:
    // The wall and zone stay on layer 0, which lets the masks split the row in two. The tree is a
    // capsule of radius 0.5 and height 4 standing upright, so it spans y -2 to 2 and its round
    // caps begin at y = 1.5 and -1.5.
    Queries() {
        wall = MakeBox("wall", {0, 0, 5}, {4, 4, 1});
        ball = MakeNode("ball", {0, 0, 8})->AddComponent<Engine::SphereCollider>(0.5f);
        ball->GetNode().SetLayer(kObstacleLayer);
        tree = MakeNode("tree", {0, 0, 11})->AddComponent<Engine::CapsuleCollider>(0.5f, 4.0f);
        tree->GetNode().SetLayer(kObstacleLayer);
        zone = MakeBox("zone", {0, 0, 14}, {2, 2, 2}, true);
    }

    // Keeps the order of the hits, so comparing the result with a list of names checks the order
    // as well as the set, and a failure prints readable names.
    static Strings Names(const std::vector<RaycastHit>& hits) {
        Strings names;
        for (const RaycastHit& hit : hits) {
            names.push_back(hit.collider->GetNode().Name());
        }
        return names;
    }
    static Strings Names(const std::vector<Collider*>& colliders) {
        Strings names;
        for (const Collider* collider : colliders) {
            names.push_back(collider->GetNode().Name());
        }
        return names;
    }

    Engine::BoxCollider* wall;
    Engine::SphereCollider* ball;
    Engine::CapsuleCollider* tree;
    Engine::BoxCollider* zone;
};

enum class Kind { Ray, Sphere, Box, OverlapSphere, OverlapBox };

// One row of the query table. The kind decides which of the fields are read; the helpers below
// fill in those and leave the others at their defaults. Casts keep the default origin, from which
// the expected distances are measured.
struct QueryCase {
    const char* name = "";
    Kind kind = Kind::Ray;
    Vec3 origin;            // cast origin, or overlap centre
    Vec3 direction;         // casts
    float size = 0;         // sphere radius
    Vec3 halfExtents;       // boxes
    Quat orientation;       // boxes
    float maxDistance = 20; // casts
    uint32_t mask = Physics::AllLayers;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    bool globalHitsTriggers = true;
    Strings expected;
    // Needs one entry for each name in expected, since the test stops if the number of hits
    // differs from the number of distances.
    std::vector<float> distances; // casts, nearest first
};

// GoogleTest finds this overload by argument type and uses it to print the parameter. Without it,
// a failing case would be shown as raw bytes.
void PrintTo(const QueryCase& param, std::ostream* out) {
    *out << param.name;
}

// Only this helper exposes the world's global trigger setting, so the rows that turn it off are
// rays. The reach defaults to 20, past the far side of the zone at 15.
QueryCase Ray(const char* name, uint32_t mask, QueryTriggerInteraction triggers, bool global,
              Strings expected, std::vector<float> distances, float maxDistance = 20) {
    QueryCase c;
    c.name = name;
    c.kind = Kind::Ray;
    // The length of 2 is deliberate: distances must come back in world units whatever the length
    // of the direction. The wall is expected at 4.5, not at 2.25.
    c.direction = {0, 0, 2};
    c.mask = mask;
    c.triggers = triggers;
    c.globalHitsTriggers = global;
    c.expected = std::move(expected);
    c.distances = std::move(distances);
    c.maxDistance = maxDistance;
    return c;
}

const QueryTriggerInteraction UseGlobal = QueryTriggerInteraction::UseGlobal;
const QueryTriggerInteraction Ignore = QueryTriggerInteraction::Ignore;
const QueryTriggerInteraction Collide = QueryTriggerInteraction::Collide;

// A swept shape stops when its front touches, so its reach along z comes off the ray distance: for
// a radius of 0.25 the wall is met at 4.5 - 0.25 = 4.25. A box with half extents (1, 0.25, 0.25)
// turned by kAlongZ reaches 1 along z and stops at 3.5.
QueryCase Cast(const char* name, Kind kind, float radius, Vec3 halfExtents, Quat orientation, uint32_t mask,
               QueryTriggerInteraction triggers, Strings expected, std::vector<float> distances) {
    QueryCase c;
    c.name = name;
    c.kind = kind;
    c.direction = {0, 0, 1};
    c.size = radius;
    c.halfExtents = halfExtents;
    c.orientation = orientation;
    c.mask = mask;
    c.triggers = triggers;
    c.expected = std::move(expected);
    c.distances = std::move(distances);
    return c;
}

// Rows sit close to the limits. A sphere of radius 1 at z = 6.49 reaches 7.49 and misses the ball
// at 7.5, yet touches the wall's back at 5.5. A box of half extent 0.2 at x = 0.75 ends at 0.55,
// clear of the capsule's 0.5; turned by 45 degrees its edge reaches 0.75 - 0.283 = 0.467 and
// overlaps.
QueryCase Overlap(const char* name, Kind kind, Vec3 center, float radius, Vec3 halfExtents, Quat orientation,
                  uint32_t mask, QueryTriggerInteraction triggers, Strings expected) {
    QueryCase c;
    c.name = name;
    c.kind = kind;
    c.origin = center;
    c.size = radius;
    c.halfExtents = halfExtents;
    c.orientation = orientation;
    c.mask = mask;
    c.triggers = triggers;
    c.expected = std::move(expected);
    return c;
}

const Quat kAlongZ = Quat::Euler(0, 90, 0); // turns a box's x extent onto z

class QueryTable : public Queries, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(QueryTable, FindsTheExpectedCollidersNearestFirst) {
    const QueryCase& c = GetParam();
    // Set before the queries because UseGlobal reads this world setting when a query runs. Ignore
    // and Collide in a row must win over it.
    World().SetQueriesHitTriggers(c.globalHitsTriggers);
    std::vector<RaycastHit> hits;
    std::vector<Collider*> overlaps;
    RaycastHit first;
    bool any = false;
    // The list form and the nearest-hit form get the same arguments, so any difference between the
    // two results comes from the queries themselves. Overlaps have only a list form here.
    switch (c.kind) {
    case Kind::Ray:
        hits = Physics::RaycastAll(c.origin, c.direction, c.maxDistance, {c.mask, c.triggers});
        any = Physics::Raycast(c.origin, c.direction, first, c.maxDistance, {c.mask, c.triggers});
        break;
    case Kind::Sphere:
        hits = Physics::SphereCastAll(c.origin, c.size, c.direction, c.maxDistance, {c.mask, c.triggers});
        any = Physics::SphereCast(c.origin, c.size, c.direction, first, c.maxDistance, {c.mask, c.triggers});
        break;
    case Kind::Box:
        hits = Physics::BoxCastAll(c.origin, c.halfExtents, c.direction, c.orientation, c.maxDistance,
                                   {c.mask, c.triggers});
        any = Physics::BoxCast(c.origin, c.halfExtents, c.direction, first, c.orientation, c.maxDistance,
                               {c.mask, c.triggers});
        break;
    case Kind::OverlapSphere:
        overlaps = Physics::OverlapSphere(c.origin, c.size, {c.mask, c.triggers});
        break;
    case Kind::OverlapBox:
        overlaps = Physics::OverlapBox(c.origin, c.halfExtents, c.orientation, {c.mask, c.triggers});
        break;
    }
    // Overlaps yield colliders without a distance or normal, so the checks below do not apply to
    // them.
    if (c.kind == Kind::OverlapSphere || c.kind == Kind::OverlapBox) {
        EXPECT_EQ(Names(overlaps), c.expected);
        return;
    }
    EXPECT_EQ(Names(hits), c.expected);
    // Stops the test here on a mismatch, because the loop uses one index for both the hits and the
    // distances.
    ASSERT_EQ(hits.size(), c.distances.size());
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_NEAR(hits[i].distance, c.distances[i], 2e-3f) << c.expected[i];
        ExpectNear(hits[i].normal, {0, 0, -1}, 2e-3f); // every face and tip here faces the origin
    }
    // The nearest-hit form must succeed exactly when the list is not empty, and must then return
    // the list's first entry.
    ASSERT_EQ(any, !hits.empty());
    if (any) {
        EXPECT_EQ(first.collider, hits[0].collider);
        EXPECT_NEAR(first.distance, hits[0].distance, 1e-6f);
    }
}

// The ray rows vary one rule at a time. The mask picks layers, so kObstacles leaves ball and tree.
// The trigger mode decides about the zone: UseGlobal follows the world setting, and Collide finds
// it even with that setting off. A reach of 10 ends before the tree at 10.5. A mask of 0 finds
// nothing, even with Collide.
INSTANTIATE_TEST_SUITE_P(
    Kinds, QueryTable,
    ::testing::Values(
        Ray("RayAllLayersHitsEverything", Physics::AllLayers, UseGlobal, true,
            {"wall", "ball", "tree", "zone"}, {4.5f, 7.5f, 10.5f, 13}),
        Ray("RayObstacleMask", kObstacles, UseGlobal, true, {"ball", "tree"}, {7.5f, 10.5f}),
        Ray("RayIgnoringTriggers", Physics::AllLayers, Ignore, true, {"wall", "ball", "tree"},
            {4.5f, 7.5f, 10.5f}),
        Ray("RayGlobalSettingOff", Physics::AllLayers, UseGlobal, false, {"wall", "ball", "tree"},
            {4.5f, 7.5f, 10.5f}),
        Ray("RayCollideOverridesGlobalOff", kDefault, Collide, false, {"wall", "zone"}, {4.5f, 13}),
        Ray("RayShortStopsBeforeTheTree", Physics::AllLayers, UseGlobal, true, {"wall", "ball"}, {4.5f, 7.5f},
            10),
        Ray("RayEmptyMask", 0, Collide, true, {}, {}),
        Cast("SphereCast", Kind::Sphere, 0.25f, {}, {}, Physics::AllLayers, UseGlobal,
             {"wall", "ball", "tree", "zone"}, {4.25f, 7.25f, 10.25f, 12.75f}),
        Cast("SphereCastObstaclesWithoutTriggers", Kind::Sphere, 0.25f, {}, {}, kObstacles, Ignore,
             {"ball", "tree"}, {7.25f, 10.25f}),
        Cast("BoxCast", Kind::Box, 0, {0.25f, 0.25f, 0.25f}, {}, Physics::AllLayers, UseGlobal,
             {"wall", "ball", "tree", "zone"}, {4.25f, 7.25f, 10.25f, 12.75f}),
        Cast("BoxCastTurnedLengthwise", Kind::Box, 0, {1, 0.25f, 0.25f}, kAlongZ, Physics::AllLayers, Ignore,
             {"wall", "ball", "tree"}, {3.5f, 6.5f, 9.5f}),
        Overlap("OverlapSphere", Kind::OverlapSphere, {0, 0, 12.5f}, 1.05f, {}, {}, Physics::AllLayers,
                UseGlobal, {"tree", "zone"}),
        Overlap("OverlapSphereIgnoringTriggers", Kind::OverlapSphere, {0, 0, 12.5f}, 1.05f, {}, {},
                Physics::AllLayers, Ignore, {"tree"}),
        Overlap("OverlapSphereMissesByAHair", Kind::OverlapSphere, {0, 0, 6.49f}, 1, {}, {},
                Physics::AllLayers, UseGlobal, {"wall"}),
        Overlap("OverlapBox", Kind::OverlapBox, {0, 0, 6.5f}, 0, {0.5f, 0.5f, 1.2f}, {}, Physics::AllLayers,
                UseGlobal, {"wall", "ball"}),
        Overlap("OverlapBoxTurnedOntoTheObstacles", Kind::OverlapBox, {0, 0, 9.5f}, 0, {1.9f, 0.1f, 0.1f},
                kAlongZ, kObstacles, UseGlobal, {"ball", "tree"}),
        Overlap("OverlapBoxBesideTheCapsule", Kind::OverlapBox, {0.75f, 0, 11}, 0, {0.2f, 0.2f, 0.2f}, {},
                Physics::AllLayers, UseGlobal, {}),
        Overlap("OverlapBoxTurnedIntoTheCapsule", Kind::OverlapBox, {0.75f, 0, 11}, 0, {0.2f, 0.2f, 0.2f},
                Quat::Euler(0, 45, 0), Physics::AllLayers, UseGlobal, {"tree"}),
        Overlap("OverlapBoxTurnedIntoTheBall", Kind::OverlapBox, {0.75f, 0, 8}, 0, {0.2f, 0.2f, 0.2f},
                Quat::Euler(0, 0, 45), Physics::AllLayers, UseGlobal, {"ball"})),
    [](const auto& info) { return std::string(info.param.name); });

struct InsideCase {
    const char* name;
    Kind kind;
    Vec3 origin;
    const char* collider;
};

void PrintTo(const InsideCase& param, std::ostream* out) {
    *out << param.name;
}

class StartingInside : public Queries, public ::testing::WithParamInterface<InsideCase> {};

// A query that begins in contact has no entry surface to report. The agreed answer is a distance
// of exactly 0, the query's own origin as the point and the reversed direction as the normal,
// hence the comparisons without tolerance.
TEST_P(StartingInside, HitsAtDistanceZeroFacingBack) {
    const InsideCase& c = GetParam();
    const Vec3 direction{0, 0, 1};
    RaycastHit hit;
    bool found = false;
    if (c.kind == Kind::Ray) {
        found = Physics::Raycast(c.origin, direction, hit, 20);
    } else if (c.kind == Kind::Sphere) {
        found = Physics::SphereCast(c.origin, 0.3f, direction, hit, 20);
    } else {
        found = Physics::BoxCast(c.origin, {0.3f, 0.3f, 0.3f}, direction, hit, Quat::Euler(0, 20, 0), 20);
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(hit.collider->GetNode().Name(), c.collider);
    EXPECT_EQ(hit.distance, 0.0f);
    ExpectNear(hit.point, c.origin, 0);
    ExpectNear(hit.normal, -direction, 0);
}

// The origin itself need not be inside the collider. The sphere case starts 0.7 from the ball's
// centre, outside its radius of 0.5, but overlaps because 0.5 + 0.3 = 0.8 is larger. The tree case
// lies in the rounded cap: its centre is at y = 1.5, about 0.14 away from the origin used.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StartingInside,
    ::testing::Values(InsideCase{"RayInsideTheWall", Kind::Ray, {1, 1, 5}, "wall"},
                      InsideCase{"RayInsideTheTreeTip", Kind::Ray, {0, 1.6f, 11.1f}, "tree"},
                      InsideCase{"SphereOverlappingTheBall", Kind::Sphere, {0, 0.7f, 8}, "ball"},
                      InsideCase{"BoxOverlappingTheZone", Kind::Box, {0, 0, 12.8f}, "zone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, HitPointsAndNormalsLieOnTheSurfaces) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-3, 1, 11}, {1, 0, 0}, hit, 5, {kObstacles}));
    EXPECT_EQ(hit.collider, tree);
    ExpectNear(hit.point, {-0.5f, 1, 11});
    ExpectNear(hit.normal, {-1, 0, 0});
    ASSERT_TRUE(Physics::Raycast({0, 5, 11}, {0, -1, 0}, hit, 5, {kObstacles})); // onto the tree's top cap
    ExpectNear(hit.point, {0, 2, 11});
    ExpectNear(hit.normal, {0, 1, 0});
    // The sweep is off centre by 0.3, so it touches the ball at a slant. The two radii of 0.5 meet
    // when the centres are 1 apart, which happens after about 3 - sqrt(1 - 0.09) = 2.05. The
    // normal must run from the ball's centre to the sphere's, not straight up.
    ASSERT_TRUE(Physics::SphereCast({0.3f, 3, 8}, 0.5f, {0, -1, 0}, hit, 5, {kObstacles}));
    EXPECT_EQ(hit.collider, ball);
    const Vec3 centre{0.3f, 3 - hit.distance, 8}; // the swept sphere touches the ball
    EXPECT_NEAR(Vec3::Distance(centre, {0, 0, 8}), 1.0f, 1e-3f);
    EXPECT_NEAR(Vec3::Distance(hit.point, {0, 0, 8}), 0.5f, 1e-3f);
    ExpectNear(hit.normal, (centre - Vec3{0, 0, 8}).Normalized());
    ASSERT_TRUE(Physics::BoxCast({0, 5, 5}, {0.25f, 0.25f, 0.25f}, {0, -1, 0}, hit, Quat::Identity(), 5));
    EXPECT_EQ(hit.collider, wall);
    // The start at y = 5, less the wall's top at 2 and the box's half height of 0.25, gives 2.75.
    // Two flat faces meet here, so the contact has no single x and z, and only the point's height
    // is checked.
    EXPECT_NEAR(hit.distance, 2.75f, 1e-3f);
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-3f);
    ExpectNear(hit.normal, {0, 1, 0});
}

TEST_F(Queries, DisabledAndInactiveCollidersAreNeverHit) {
    // The ball is switched off through its component and the tree through its node; either way
    // must hide the collider from queries. Switching them back on must restore both, in rays and
    // overlaps alike.
    ball->SetEnabled(false);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20, {kObstacles})), (Strings{"tree"}));
    tree->GetNode().SetActive(false);
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20, {kObstacles}).empty());
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 9.5f}, 3, {kObstacles}).empty());
    ball->SetEnabled(true);
    tree->GetNode().SetActive(true);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 9.5f}, 3, {kObstacles})), (Strings{"ball", "tree"}));
}

TEST_F(Queries, SeePlacementsWrittenByCodeWithoutAStep) {
    // No frame runs between these writes and the query. The radius becomes 0.5 * 2 = 1, so the
    // ball at z = 2 is hit at distance 1; with the old radius it would be 1.5.
    ball->GetNode().SetPosition({0, 0, 2});
    ball->GetNode().SetLocalScale({2, 1, 1}); // radius follows the largest axis
    tree->GetNode().SetLayer(0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 20, {kObstacles})), (Strings{"ball"}));
}

// Queries and steps in which nothing moved leave the world's view as it was; the first change made by
// code after them, in whatever way, still reaches the next query.
TEST_F(Queries, AChangeAfterQuietStepsAndQueriesReachesTheNextQuery) {
    // At y = 10 the ray passes well above the fixture's own colliders, whose tops are at y = 2.
    const Vec3 origin{0, 10, 0};
    const Vec3 right{1, 0, 0};
    struct Setup {
        Engine::Node* holder;
        Engine::Node* ball;
        Engine::Node* other;     // at (-3, 10, 0)
        Engine::Rigidbody* body; // kinematic, without a collider of its own, at (1, 10, 0)
    };
    // The ball (radius 0.5) sits 6 along the ray, under a holder at the ray's origin.
    const struct {
        const char* change;
        std::function<void(Setup&)> apply;
        float distance;
        bool withBody;
        // The layer to query after the change. The masks name a single layer, so the ray can
        // succeed only if the world knows the ball's current layer.
        int layer;
    } cases[] = {
        {"the ball moved",
         [](Setup& s) {
             // The holder is at x = 0, so the ball's centre is now at 3 and its surface at 2.5.
             s.ball->SetLocalPosition({3, 0, 0});
         },
         2.5f, false, 1},
        {"its holder moved",
         [](Setup& s) {
             // The ball keeps its local offset of 6, which puts it at -2 + 6 = 4 and the hit at
             // 3.5.
             s.holder->SetPosition({-2, 10, 0});
         },
         3.5f, false, 1},
        {"its holder scaled",
         [](Setup& s) {
             // Scale applies to the offset and the radius alike: the centre moves to 12, the
             // radius grows to 1 and the hit is at 11. The two rows after this one change the
             // parent but keep the local offset, giving -3 + 6 - 0.5 = 2.5 and 1 + 6 - 0.5 = 6.5.
             s.holder->SetLocalScale({2, 2, 2});
         },
         11.0f, false, 1},
        {"moved to another holder", [](Setup& s) { s.ball->SetParent(s.other, false); }, 2.5f, false, 1},
        {"moved under a body", [](Setup& s) { s.ball->SetParent(&s.body->GetNode(), false); }, 6.5f, true, 1},
        {"its layer changed", [](Setup& s) { s.ball->SetLayer(kObstacleLayer); }, 5.5f, false,
         kObstacleLayer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        Setup s;
        s.holder = MakeNode("holder", origin);
        // The position is a world position even though a parent is given. The ball's offset from
        // the holder is therefore (6, 0, 0), which the expected distances build on.
        s.ball = MakeNode("ball", {6, 10, 0}, s.holder);
        auto* sphere = s.ball->AddComponent<Engine::SphereCollider>(0.5f);
        s.ball->SetLayer(1);
        s.other = MakeNode("other", {-3, 10, 0});
        s.body = MakeNode("body", {1, 10, 0})->AddComponent<Engine::Rigidbody>();
        // Being kinematic keeps the body at its place through the frames below, so the row that
        // moves the ball under it can count on x = 1.
        s.body->SetIsKinematic(true);
        RaycastHit hit;
        // Several steps and queries with nothing moving let the world settle into its unchanged
        // state, so the change that follows cannot profit from updates still pending from the
        // setup.
        for (int i = 0; i < 3; ++i) {
            Frame();
            ASSERT_TRUE(Physics::Raycast(origin, right, hit, 20, {1u << 1}));
            EXPECT_NEAR(hit.distance, 5.5f, 1e-4f);
        }

        c.apply(s);
        ASSERT_TRUE(Physics::Raycast(origin, right, hit, 20, {1u << c.layer}));
        EXPECT_EQ(hit.collider, sphere);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // Placing the ball under a node with a Rigidbody must attach its collider to that body; in
        // the other cases it belongs to none.
        EXPECT_EQ(hit.AttachedRigidbody(), c.withBody ? s.body : nullptr);
        // The cases share one scene and one ray, so a ball left behind could be hit in the next
        // round. The ball may have changed parent by now, which is why the nodes are named one by
        // one. The flush completes the removal before the next case starts.
        for (Engine::Node* node : {s.holder, s.ball, s.other, &s.body->GetNode()}) {
            GetScene().Destroy(node);
        }
        GetScene().FlushDestroyed();
    }
}

TEST_F(Queries, RaysCanBeGivenAsRays) {
    // Engine::Ray is written in full because plain Ray names the table helper above.
    const Engine::Ray ray{{0, 0, 0}, {0, 0, 1}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit, 20, {kObstacles}));
    EXPECT_EQ(hit.collider, ball);
    EXPECT_EQ(Names(Physics::RaycastAll(ray, 20, {kObstacles})), (Strings{"ball", "tree"}));
}

TEST_F(Queries, EqualDistancesComeInColliderIdOrder) {
    // Two boxes meeting along x = 0, created right one first: a ray down the seam hits both at once.
    MakeBox("right", {0.5f, 0, -3}, {1, 1, 1});
    MakeBox("left", {-0.5f, 0, -3}, {1, 1, 1});
    // The ray points to -z, away from the fixture's row. Both boxes have their front face at z =
    // -2.5.
    const auto hits = Physics::RaycastAll({0, 0, 0}, {0, 0, -1}, 10);
    EXPECT_EQ(Names(hits), (Strings{"right", "left"}));
    ASSERT_EQ(hits.size(), 2u);
    // The tie has to be exact. With the slightest difference, the distance would decide the order
    // and the test would say nothing about ids.
    EXPECT_EQ(hits[0].distance, hits[1].distance);
}

TEST_F(Queries, CollidersOfBodiesAreFoundWithTheirBody) {
    // The body is dynamic, so without this it would fall away from the ray during the frames
    // below.
    World().SetGravity({0, 0, 0});
    Engine::Rigidbody* body = MakeBody("racer", {0, 0, -3}, 0.5f, false);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    EXPECT_EQ(&hit.collider->GetNode(), &body->GetNode());
    EXPECT_EQ(hit.AttachedRigidbody(), body);
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    body->SetVelocity({0, 0, -1});
    Frames(5); // between steps, queries see the body where the last step left it
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));
    // At a speed of 1 the body moves 0.02 per frame, so five frames take its near side from 2.5 to
    // 2.6.
    EXPECT_NEAR(hit.distance, 2.6f, 1e-4f);
}

TEST_F(Queries, NonAllocFormsReuseTheCallersVector) {
    // Constructing sixteen entries and clearing them leaves an empty vector with room to spare, so
    // four hits fit without a new allocation.
    std::vector<RaycastHit> hits(16);
    hits.clear();
    const size_t capacity = hits.capacity();
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits, 20), 4);
    // A reach of 6 meets only the wall. The count of 1 shows that the earlier four results are
    // replaced and not added to.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, hits, 6), 1);
    EXPECT_EQ(hits.capacity(), capacity);
    // Starts with stale entries to show that the overlap form also discards the vector's previous
    // contents.
    std::vector<Collider*> found{wall, wall, wall};
    EXPECT_EQ(Physics::OverlapBoxNonAlloc({0, 0, 8}, {0.1f, 0.1f, 0.1f}, found), 1);
    EXPECT_EQ(found, (std::vector<Collider*>{ball}));
}

// Away from the fixture's line (x = 20): small balls beside a sweep of radius 1 along +z. A ball is met
// when its surface comes within the radius of the centre line; the sweep reaches it at the distance where
// the two spheres first touch.
TEST_F(Queries, SphereSweepsMeetCollidersBesideTheirCentreLineWithinTheirRadius) {
    struct Case {
        float offset;
        bool met;
    };
    // The limit is 1 + 0.25 = 1.25, so 1.2 is met and 1.3 is not. At 1.2 the ball's centre is
    // already outside the sweep's radius and only its surface comes within it. Both signs are
    // tried so that neither side is favoured.
    const Case cases[] = {{0.5f, true}, {1.2f, true}, {-1.2f, true}, {1.3f, false}};
    for (const Case& c : cases) {
        Engine::Node* node = MakeNode("beside", {20 + c.offset, 0, 6});
        node->AddComponent<Engine::SphereCollider>(0.25f);
        const std::vector<RaycastHit> hits = Physics::SphereCastAll({20, 0, 0}, 1.0f, {0, 0, 1}, 20);
        RaycastHit first;
        const bool any = Physics::SphereCast({20, 0, 0}, 1.0f, {0, 0, 1}, first, 20);
        // These checks do not end the test on failure, so the loop still reaches the cleanup below
        // and the next offset starts without this ball.
        EXPECT_EQ(hits.size(), c.met ? 1u : 0u) << "offset " << c.offset;
        EXPECT_EQ(any, c.met) << "offset " << c.offset;
        if (c.met && hits.size() == 1) {
            const float reach = 1.25f;
            // The centres are 1.25 apart at first touch, so Pythagoras gives the part of that
            // along z. For an offset of 1.2 it is sqrt(1.5625 - 1.44) = 0.35, and the distance is
            // 6 - 0.35 = 5.65.
            const float touch = 6.0f - std::sqrt(reach * reach - c.offset * c.offset);
            EXPECT_NEAR(hits[0].distance, touch, 2e-3f) << "offset " << c.offset;
        }
        GetScene().Destroy(node);
        GetScene().FlushDestroyed();
    }
}

TEST_F(Queries, BadArgumentsFindNothing) {
    // A direction of zero length, a negative reach, a NaN origin, a negative radius and a negative
    // half extent are each answered with no result. With valid values, the queries along +z would
    // hit the wall, and the overlap box is centred on it.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, std::nanf("")}, {0, 0, 1}));
    RaycastHit hit;
    EXPECT_FALSE(Physics::SphereCast({0, 0, 0}, -1, {0, 0, 1}, hit));
    EXPECT_TRUE(Physics::OverlapBox({0, 0, 5}, {-1, 1, 1}).empty());
}

// Uses no fixture, because the scene here must not have had its PhysicsWorld service requested. A
// scene alone provides no current world, and queries must then return empty results.
TEST(QueriesWithoutAWorld, FindNothing) {
    Engine::Scene scene;
    EXPECT_EQ(Physics::CurrentWorld(), nullptr);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 100).empty());
}

} // namespace

namespace {

// The development tools draw what the finders asked; the recorder must see each query in its own shape,
// through the static Physics forms the game uses, and nothing once detached.
TEST_F(Queries, RecorderSeesEachQueryAsAskedWhileAttached) {
    using Kind = Engine::RecordedQuery::Kind;
    // The world is given the address of this local, which is destroyed before the fixture's scene.
    // It has to be detached before the test ends.
    Engine::QueryRecorder recorder;
    Engine::PhysicsWorld& world = GetScene().Service<Engine::PhysicsWorld>();
    world.SetQueryRecorder(&recorder);
    std::vector<RaycastHit> hits;
    std::vector<Collider*> colliders;
    RaycastHit hit;
    const Quat turn = Quat::Euler({0, 30, 0});
    // Plain, nearest-hit and NonAlloc forms are mixed on purpose: whichever form is called, it
    // must leave one record of the underlying shape.
    Physics::Raycast(Vec3{0, 0, 0}, Vec3{0, 0, 1}, 20.0f, {kObstacles});
    Physics::SphereCastNonAlloc({1, 0, 0}, 0.25f, {0, 0, 1}, hits, 5.0f);
    Physics::BoxCast({2, 0, 0}, {1, 2, 3}, {0, 0, 1}, hit, turn, 6.0f);
    Physics::OverlapSphereNonAlloc({0, 0, 8}, 2.0f, colliders);
    Physics::OverlapBoxNonAlloc({0, 0, 5}, {1, 1, 1}, colliders, turn);

    const auto& queries = recorder.Queries();
    ASSERT_EQ(queries.size(), 5u);
    EXPECT_EQ(queries[0].kind, Kind::Ray);
    // The record holds the reach that was asked for. The ray itself stops at the ball after 7.5.
    EXPECT_EQ(queries[0].distance, 20.0f);
    EXPECT_EQ(queries[0].layerMask, kObstacles);
    EXPECT_EQ(queries[1].kind, Kind::SphereCast);
    EXPECT_EQ(queries[1].origin, Vec3(1, 0, 0));
    EXPECT_EQ(queries[1].radius, 0.25f);
    EXPECT_EQ(queries[2].kind, Kind::BoxCast);
    EXPECT_EQ(queries[2].halfExtents, Vec3(1, 2, 3));
    EXPECT_EQ(queries[2].orientation, turn);
    EXPECT_EQ(queries[3].kind, Kind::OverlapSphere);
    EXPECT_EQ(queries[3].radius, 2.0f);
    EXPECT_EQ(queries[4].kind, Kind::OverlapBox);
    EXPECT_EQ(queries[4].origin, Vec3(0, 0, 5));

    // Detaching ends the recording but keeps what was gathered, so the count stays at five after
    // one more ray.
    world.SetQueryRecorder(nullptr);
    Physics::Raycast(Vec3{0, 0, 0}, Vec3{0, 0, 1});
    EXPECT_EQ(recorder.Queries().size(), 5u);
}

} // namespace

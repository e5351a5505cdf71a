// Box casts and box overlaps against boxes and capsules, checked on seeded random placements against
// Bullet's own convex sweep and contact test and, for box against box, against an exact separating-axis
// computation written here independently of the engine's.
#include "physics_fixture.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

using Engine::Quat;
using Engine::RaycastHit;
using Engine::Vec3;

btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
btTransform ToBt(const Vec3& position, const Quat& rotation) {
    return btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w), ToBt(position));
}

// Bullet's answers for one collider solid and one query box.
class BulletReference {
public:
    BulletReference() : _dispatcher(&_config), _world(&_dispatcher, &_broadphase, &_config) {}

    // Distance along the unit direction to the first contact, or a negative value for none.
    float Sweep(const Engine::ColliderGeometry& solid, const Vec3& center, const Vec3& half,
                const Quat& rotation, const Vec3& direction, float length) {
        auto shape = MakeShape(solid);
        btCollisionObject object;
        object.setCollisionShape(shape.get());
        object.setWorldTransform(ToBt(solid.center, solid.rotation));
        _world.addCollisionObject(&object);
        btBoxShape query(ToBt(half));
        query.setMargin(kMargin);
        const btTransform from = ToBt(center, rotation);
        const btTransform to = ToBt(center + direction * length, rotation);
        btCollisionWorld::ClosestConvexResultCallback result(from.getOrigin(), to.getOrigin());
        _world.convexSweepTest(&query, from, to, result);
        _world.removeCollisionObject(&object);
        return result.hasHit() ? static_cast<float>(result.m_closestHitFraction) * length : -1.0f;
    }

    // The deepest contact distance Bullet reports (negative: penetration), or +infinity for none.
    float Contact(const Engine::ColliderGeometry& solid, const Vec3& center, const Vec3& half,
                  const Quat& rotation) {
        auto shape = MakeShape(solid);
        btCollisionObject object;
        object.setCollisionShape(shape.get());
        object.setWorldTransform(ToBt(solid.center, solid.rotation));
        btBoxShape query(ToBt(half));
        query.setMargin(kMargin);
        btCollisionObject queryObject;
        queryObject.setCollisionShape(&query);
        queryObject.setWorldTransform(ToBt(center, rotation));
        struct Deepest : btCollisionWorld::ContactResultCallback {
            float deepest = std::numeric_limits<float>::infinity();
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                                     const btCollisionObjectWrapper*, int, int) override {
                deepest = std::min(deepest, static_cast<float>(point.getDistance()));
                return 0;
            }
        } result;
        _world.contactPairTest(&object, &queryObject, result);
        return result.deepest;
    }

    // Bullet rounds a box's edges by its margin; a small one keeps its solid close to the exact box.
    static constexpr float kMargin = 0.002f;

private:
    static std::unique_ptr<btConvexShape> MakeShape(const Engine::ColliderGeometry& solid) {
        if (solid.shape == Engine::ColliderShape::Box) {
            auto box = std::make_unique<btBoxShape>(ToBt(solid.halfExtents));
            box->setMargin(kMargin);
            return box;
        }
        const btScalar height = 2.0f * solid.halfSegment;
        if (solid.axis == 0) {
            return std::make_unique<btCapsuleShapeX>(solid.radius, height);
        }
        if (solid.axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(solid.radius, height);
        }
        return std::make_unique<btCapsuleShape>(solid.radius, height);
    }

    btDefaultCollisionConfiguration _config;
    btCollisionDispatcher _dispatcher;
    btDbvtBroadphase _broadphase;
    btCollisionWorld _world;
};

// The exact separating-axis answer for two oriented boxes: the largest gap over the candidate axes,
// positive when they are apart. It is a convex function of the moving box's travel.
float GreatestAxisGap(const Engine::ColliderGeometry& solid, const Vec3& center, const Vec3& half,
                      const Quat& rotation) {
    const Vec3 a[3] = {solid.rotation * Vec3::Right(), solid.rotation * Vec3::Up(),
                       solid.rotation * Vec3::Forward()};
    const Vec3 b[3] = {rotation * Vec3::Right(), rotation * Vec3::Up(), rotation * Vec3::Forward()};
    std::vector<Vec3> axes(a, a + 3);
    axes.insert(axes.end(), b, b + 3);
    for (const Vec3& i : a) {
        for (const Vec3& j : b) {
            const Vec3 cross = Vec3::Cross(i, j);
            if (cross.Magnitude() > 1e-4f) {
                axes.push_back(cross.Normalized());
            }
        }
    }
    float gap = -std::numeric_limits<float>::infinity();
    for (const Vec3& axis : axes) {
        float reach = 0.0f;
        for (int k = 0; k < 3; ++k) {
            reach += std::abs(Vec3::Dot(axis, a[k])) * solid.halfExtents[k] +
                     std::abs(Vec3::Dot(axis, b[k])) * half[k];
        }
        gap = std::max(gap, std::abs(Vec3::Dot(axis, center - solid.center)) - reach);
    }
    return gap;
}

// First travel at which the boxes touch, from the convex gap: its minimum by ternary search, then the
// first root before it by bisection. Negative for none within `length`.
float ExactBoxSweep(const Engine::ColliderGeometry& solid, const Vec3& center, const Vec3& half,
                    const Quat& rotation, const Vec3& direction, float length) {
    const auto gapAt = [&](double t) {
        return GreatestAxisGap(solid, center + direction * static_cast<float>(t), half, rotation);
    };
    if (gapAt(0) <= 0) {
        return 0.0f;
    }
    double low = 0, high = length;
    for (int i = 0; i < 200; ++i) {
        const double m1 = low + (high - low) / 3, m2 = high - (high - low) / 3;
        if (gapAt(m1) < gapAt(m2)) {
            high = m2;
        } else {
            low = m1;
        }
    }
    const double nearest = 0.5 * (low + high);
    if (gapAt(nearest) > 0) {
        return -1.0f;
    }
    low = 0;
    high = nearest;
    for (int i = 0; i < 100; ++i) {
        const double middle = 0.5 * (low + high);
        (gapAt(middle) > 0 ? low : high) = middle;
    }
    return static_cast<float>(high);
}

class BoxQueries : public PhysicsTests::PhysicsTest {
protected:
    static Quat RandomRotation(std::mt19937& random) {
        std::normal_distribution<float> normal;
        const Quat q{normal(random), normal(random), normal(random), normal(random)};
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        return {q.x / length, q.y / length, q.z / length, q.w / length};
    }
    static Vec3 RandomVector(std::mt19937& random, float low, float high) {
        std::uniform_real_distribution<float> range(low, high);
        return {range(random), range(random), range(random)};
    }

    BulletReference bullet;
};

TEST_F(BoxQueries, ABoxCastNearARotatedBoxHitsAtTheExactDistance) {
    Engine::Node* node = MakeNode("crate", {-2.2782f, 0.1335f, 0.7861f});
    node->SetRotation(Quat{-0.71543f, -0.32739f, -0.21481f, -0.57865f});
    node->SetLocalScale({1.7143f, 1.7143f, 1.7143f});
    node->AddComponent<Engine::BoxCollider>(Vec3{2.3531f, 0.4349f, 2.3438f});
    RaycastHit hit;
    const Vec3 direction = Vec3{2.5008f, 0.2228f, 1.5977f}.Normalized();
    ASSERT_TRUE(Engine::Physics::BoxCast({-5.3524f, -1.9161f, -0.8860f}, {0.5212f, 0.7334f, 0.2346f},
                                         direction, hit));
    EXPECT_NEAR(hit.distance, 1.92276f, 1e-3f);
}

TEST_F(BoxQueries, CastsAndOverlapsAgreeWithBulletAndTheExactAnswerOnRandomPlacements) {
    Engine::Node* boxNode = MakeNode("box", {});
    auto* box = boxNode->AddComponent<Engine::BoxCollider>(Vec3{1, 1, 1});
    Engine::Node* capsuleNode = MakeNode("capsule", {});
    auto* capsule = capsuleNode->AddComponent<Engine::CapsuleCollider>(0.5f, 2.0f);
    std::mt19937 random(20261224);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    int boxHits = 0, capsuleHits = 0, overlaps = 0;
    constexpr float kLength = 12.0f;
    constexpr float kTolerance = 0.02f; // Bullet's margin rounds edges and its sweep stops short of contact

    for (int i = 0; i < 400; ++i) {
        const bool againstBox = i % 2 == 0;
        boxNode->SetActive(againstBox);
        capsuleNode->SetActive(!againstBox);
        Engine::Node& target = againstBox ? *boxNode : *capsuleNode;
        target.SetPosition(RandomVector(random, -2, 2));
        target.SetRotation(RandomRotation(random));
        if (againstBox) {
            box->SetSize(RandomVector(random, 0.2f, 3));
        } else {
            capsule->SetRadius(0.1f + unit(random));
            capsule->SetHeight(capsule->Radius() * 2 + 3 * unit(random));
            capsule->SetDirection(static_cast<int>(unit(random) * 2.999f));
        }
        const Engine::ColliderGeometry solid = againstBox ? box->WorldGeometry() : capsule->WorldGeometry();
        const Vec3 half = RandomVector(random, 0.1f, 1.0f);
        const Quat rotation = i % 4 < 2 ? Quat::Identity() : RandomRotation(random);
        // Aim near the solid so that many casts graze it.
        const Vec3 start =
            target.Position() + RandomVector(random, -1, 1).Normalized() * (4.0f + unit(random) * 2.0f);
        const Vec3 direction = (target.Position() + RandomVector(random, -1.8f, 1.8f) - start).Normalized();
        SCOPED_TRACE(testing::Message() << "placement " << i << (againstBox ? " box" : " capsule"));

        RaycastHit hit;
        const bool hitOurs = Engine::Physics::BoxCast(start, half, direction, hit, rotation, kLength);
        const float ours = hitOurs ? hit.distance : -1.0f;
        const float theirs = bullet.Sweep(solid, start, half, rotation, direction, kLength);
        if (againstBox) {
            const float exact = ExactBoxSweep(solid, start, half, rotation, direction, kLength);
            EXPECT_EQ(hitOurs, exact >= 0.0f) << "exact " << exact;
            if (hitOurs && exact >= 0.0f) {
                EXPECT_NEAR(ours, exact, 1e-3f);
            }
        }
        // Bullet's sweep may miss or stop short on a graze; where it finds a clear hit, so must we.
        if (theirs > 0.0f) {
            EXPECT_TRUE(hitOurs) << "Bullet " << theirs;
            EXPECT_NEAR(ours, theirs, kTolerance) << "Bullet " << theirs;
        }
        if (hitOurs && theirs < 0.0f) {
            // Only a graze may go unseen by Bullet: a slightly larger box must hit there too.
            const Vec3 grown = half + Vec3{kTolerance, kTolerance, kTolerance};
            const float grazed = bullet.Sweep(solid, start, grown, rotation, direction, kLength);
            EXPECT_GE(grazed, 0.0f) << "ours " << ours;
            EXPECT_NEAR(ours, grazed, 2 * kTolerance);
        }
        (againstBox ? boxHits : capsuleHits) += hitOurs ? 1 : 0;
        std::vector<RaycastHit> all = Engine::Physics::BoxCastAll(start, half, direction, rotation, kLength);
        EXPECT_EQ(all.size(), hitOurs ? 1u : 0u);
        if (!all.empty() && hitOurs) {
            EXPECT_FLOAT_EQ(all[0].distance, ours);
        }

        // An overlap test at a point along the same path: the first contact, a little short, a little in.
        const float along = ours >= 0.0f ? ours + (unit(random) - 0.5f) * 0.3f : unit(random) * kLength;
        const Vec3 center = start + direction * std::max(0.0f, along);
        const bool overlapOurs = !Engine::Physics::OverlapBox(center, half, rotation).empty();
        const float depth = bullet.Contact(solid, center, half, rotation);
        if (againstBox) {
            const float gap = GreatestAxisGap(solid, center, half, rotation);
            if (std::abs(gap) > 1e-4f) {
                EXPECT_EQ(overlapOurs, gap < 0.0f) << "gap " << gap;
            }
        }
        if (depth < -kTolerance) {
            EXPECT_TRUE(overlapOurs) << "Bullet depth " << depth;
        } else if (depth > kTolerance || std::isinf(depth)) {
            // Bullet reports only contacts within its threshold; a clear miss of it must be a miss of ours
            // unless the solids are closer than Bullet's margin.
            if (againstBox && GreatestAxisGap(solid, center, half, rotation) > kTolerance) {
                EXPECT_FALSE(overlapOurs);
            }
        }
        overlaps += overlapOurs ? 1 : 0;
    }
    // The placements exercise both answers of each query.
    EXPECT_GT(boxHits, 40);
    EXPECT_GT(capsuleHits, 40);
    EXPECT_GT(overlaps, 40);
}

} // namespace

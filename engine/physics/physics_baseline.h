#pragma once

#include "engine/core/vector3.h"
#include "engine/physics/physics_world.h"

#include <vector>

namespace Engine::PhysicsBaseline {

// For benchmarks: the number of hits Bullet's own all-hits rayTest finds from `from` to `to` in the world
// as it stands (no sync), so the overhead of RaycastAll can be measured against it in one run.
int BulletRayTestAllHits(PhysicsWorld& world, const Vec3& from, const Vec3& to);

// For tests: while set, each step walks every object and every broadphase pair the way Bullet's own passes
// do, instead of only the bodies and the pairs that can need a narrowphase. Both must simulate alike, bit
// for bit.
void UseFullPasses(PhysicsWorld& world, bool full);
// For tests: Bullet's broadphase pairs in the order it keeps them, each as its two objects' broadphase ids.
std::vector<int> BroadphasePairs(PhysicsWorld& world);

} // namespace Engine::PhysicsBaseline

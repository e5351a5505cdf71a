/*
 * Forwards placement and activation to the object's node and links the object to its pool. Push
 * goes to the current PoolManager under the node's present name, while LeavePool goes to the pool
 * recorded in _restingIn, which can be a different one if another was created since.
 */
#include "game/pool/pool_object.h"

#include "engine/core/log.h"
#include "game/pool/pool_manager.h"

#include <string>

namespace Pool {

void PoolObject::OnCreate() {
    _transform = &GetNode();
    _gameObject = &GetNode();
}

Engine::Vec3 PoolObject::Position() const {
    return GetNode().Position();
}

void PoolObject::SetPosition(const Engine::Vec3& position) {
    GetNode().SetPosition(position);
}

Engine::Quat PoolObject::Rotation() const {
    return GetNode().Rotation();
}

void PoolObject::SetRotation(const Engine::Quat& rotation) {
    GetNode().SetRotation(rotation);
}

void PoolObject::OnPop() {
    GetNode().SetActive(true);
}

void PoolObject::OnPush() {
    GetNode().SetActive(false);
}

void PoolObject::Push() {
    PoolManager* pool = PoolManager::Instance();
    if (!pool) {
        Engine::Log::Error("PoolObject: no pool to take '" + Group() + "'; it stays where it is");
        return;
    }
    pool->Push(Group(), *this);
}

void PoolObject::SetTransform(const Engine::Vec3& position, const Engine::Quat& rotation,
                              Engine::Node* parent) {
    Engine::Node& node = GetNode();
    // With the new parent set first, the world values that follow are final whatever that parent's
    // placement is.
    node.SetParent(parent);
    node.SetPosition(position);
    node.SetRotation(rotation);
}

bool PoolObject::IsResting() const {
    // Once the pool is destroyed its handle reads as absent, so the object counts as not resting
    // and another pool can accept it.
    return Engine::IsPresent(_restingIn);
}

void PoolObject::LeavePool() {
    if (PoolManager* pool = _restingIn.Get()) {
        pool->Remove(*this);
    }
}

} // namespace Pool

#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/pool/pool_object.h"

namespace Pool {

// Hands out pooled copies of one designer-chosen template (or of a template given), placed with the
// identity rotation. Every form goes through PoolManager::Instance(); null when there is no pool or the
// template is missing (logged).
class PoolObjectCreator : public Engine::Component {
public:
    // Designer-set: the template copied by the forms without an item.
    Engine::Ref<PoolObject> poolObject;
    // Designer-set: parent of copies made by the forms without a container.
    Engine::Ref<Engine::Node> holder;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // poolObject under container at the world origin.
    PoolObject* Create(Engine::Node* container);
    // poolObject under holder at position.
    PoolObject* Create(const Engine::Vec3& position);
    // poolObject under container at position.
    PoolObject* Create(Engine::Node* container, const Engine::Vec3& position);
    // item under container at the world origin.
    PoolObject* Create(const PoolObject* item, Engine::Node* container);
    // item under holder at position.
    PoolObject* Create(const PoolObject* item, const Engine::Vec3& position);
    // item under container at position.
    PoolObject* Create(const PoolObject* item, Engine::Node* container, const Engine::Vec3& position);
};

} // namespace Pool

#pragma once

#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

#include <string>

namespace Pool {

class PoolManager;

// Base of everything the pool can hold, and of scene objects that only want its cached node (racers,
// trees). An object is in use (active, under whoever took it) or resting (inactive, under the pool's free
// container, in the queue of its name). The name of its node is its group key, so a copy made by the pool
// keeps exactly its template's name.
class PoolObject : public Engine::Component {
public:
    // Caches the node. Derived classes that override it call it first.
    void OnCreate() override;

    // The node cached at creation (its placement and its activation handle: one node here); null before.
    Engine::Node* Transform() const { return _transform.Get(); }
    Engine::Node* GameObject() const { return _gameObject.Get(); }

    // The key the object rests under: its node's name.
    const std::string& Group() const { return GetNode().Name(); }

    // World placement of the node.
    virtual Engine::Vec3 Position() const;
    virtual void SetPosition(const Engine::Vec3& position);
    Engine::Quat Rotation() const;
    void SetRotation(const Engine::Quat& rotation);

    // Taken from the pool: activates the node.
    virtual void OnPop();
    // Given back to the pool: deactivates the node.
    virtual void OnPush();
    // Gives the object to the pool in use under its current name. Also for objects placed in the scene
    // rather than made by the pool: they rest under their own name from then on.
    virtual void Push();
    // Back to the starting state between races; nothing to do here.
    virtual void Reset() {}

    // Re-parents under parent (keeping the world placement), then sets the world position and rotation.
    void SetTransform(const Engine::Vec3& position, const Engine::Quat& rotation, Engine::Node* parent);

    // Between a push and the next take (while the pool it rests in exists).
    bool IsResting() const;

protected:
    // Takes a resting object out of its queue and leaves its node as it is: for objects that show
    // themselves again (effects, one-shot animations) and then push themselves once more.
    void LeavePool();

private:
    friend class PoolManager;

    Engine::Ref<Engine::Node> _transform;
    Engine::Ref<Engine::Node> _gameObject;
    // The pool whose queue holds the object; null while it is in use.
    Engine::Ref<PoolManager> _restingIn;
};

} // namespace Pool

#pragma once

#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/physics/rigidbody.h"
#include "game/pool/pool_object.h"

#include <vector>

namespace Engine {
class Material;
}

namespace Packages::Explosion {

// A pooled object made of loose pieces, each a rigid body, that can fly apart and be put together again.
// The assembled layout is captured once, when the shatter is created, and every push restores it: a
// shatter always rests in the pool assembled and kinematic, however far its pieces flew.
class Shatter : public Pool::PoolObject {
public:
    // One piece and where it sits in the assembled shatter (relative to its parent).
    class PartInfo {
    public:
        explicit PartInfo(Engine::Rigidbody* body);
        // Kinematic, at rest, back in its captured place.
        void Reset();

    private:
        Engine::Ref<Engine::Rigidbody> _body;
        Engine::Vec3 _localPosition;
        Engine::Quat _localRotation;
    };

    // Designer-set: the pieces, child nodes of the shatter, in a fixed order.
    std::vector<Engine::Ref<Engine::Rigidbody>> parts;

    void Reflect(Engine::FieldVisitor& visitor) override;
    // Caches the node, then captures the layout of every piece.
    void OnCreate() override;
    // Deactivates, then assembles the pieces again.
    void OnPush() override;

    const std::vector<Engine::Ref<Engine::Rigidbody>>& Parts() const { return parts; }

    // Every piece becomes dynamic, so gravity and contacts move it.
    void Activate();
    // Every piece's renderer draws with material.
    void SetMaterial(Engine::Material* material);
    // Every piece back in place, kinematic and at rest. Not the pool's between-races reset.
    void Reset();

private:
    std::vector<PartInfo> _infos;
};

} // namespace Packages::Explosion

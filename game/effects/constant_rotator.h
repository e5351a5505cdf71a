#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"

namespace Others {

// Keeps the own node turning about a local axis at speed degrees per second of scaled time. A zero axis
// does not turn it.
class ConstantRotator : public Engine::Component {
public:
    float speed = 0.0f;
    Engine::Vec3 rotateAxis = Engine::Vec3::Up();

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::Node> _transform;
};

} // namespace Others

#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"

namespace Others {

// Keeps the own node at the target's world position + offset, after every physics step and again after
// all per-frame updates; its rotation is left alone. Without a target it stays where it is.
class FollowTarget : public Engine::Component {
public:
    Engine::Vec3 offset;
    Engine::Ref<Engine::Node> target;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnLateUpdate() override;

private:
    void Follow();

    Engine::Ref<Engine::Node> _transform;
};

} // namespace Others

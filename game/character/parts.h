#pragma once

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/physics/collider.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Gameplay::Character {

// Designer-set references to a body: its head and centre markers, its main collider and material.
class Parts : public Engine::Component {
public:
    Engine::Ref<Engine::Node> head;
    Engine::Ref<Engine::Node> center;
    Engine::Ref<Engine::Collider> mainCollider;
    Engine::AssetRef<Engine::Material> material;

    Engine::Collider* MainCollider() const { return mainCollider.Get(); }
    Engine::Material* Material() const { return material.Get(); }
    // World positions of the markers; the body's own position when a marker is missing.
    Engine::Vec3 HeadPosition() const;
    Engine::Vec3 CenterPosition() const;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Gameplay::Character

#pragma once

#include "engine/content/asset.h"
#include "engine/core/vector3.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace Engine {
class Node;
}

namespace Packages::Cam::Scripts {

// A camera zoom on tweens: the node moves additionalDistance along a direction, as settings shared by
// every launcher that names the file.
class ZoomTween : public Engine::Asset {
public:
    // duration is then a speed in units per second.
    bool isSpeedBased = false;
    float duration = 0.4f;
    float additionalDistance = 1.5f;
    Engine::Ease ease = Engine::Ease::OutQuad;

    // From the node's local position along direction.
    Engine::Tween Run(Engine::Node& node, Engine::Vec3 direction) const;
    // A pull-back: against the node's world forward.
    Engine::Tween Run(Engine::Node& node) const;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Packages::Cam::Scripts

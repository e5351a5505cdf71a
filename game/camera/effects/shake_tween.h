#pragma once

#include "engine/content/asset.h"
#include "engine/tween/tween.h"

namespace Engine {
class Node;
}

namespace Packages::Cam::Scripts {

// A camera shake on tweens, as settings shared by every launcher that names the file.
class ShakeTween : public Engine::Asset {
public:
    float shakeDuration = 0.3f;
    float shakeStrength = 0.5f;
    int shakeVibrato = 10;

    // Shakes node's position (fading out) and, when the shake completes, puts it back at the world position
    // it had here. A shake killed before it completes leaves the node where it was at that moment.
    Engine::Tween Play(Engine::Node& node) const;

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Packages::Cam::Scripts

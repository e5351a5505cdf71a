#pragma once

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Engine {
class Node;
}

namespace Packages::Cam::Scripts {

// A camera shake without tweens: every frame for duration seconds the node is put at a random offset of
// up to power on X and Y from where it stood when the shake began, then back there. Shakes started while
// one runs run side by side, each going back to the position it began from.
class ShakeCoroutine : public Engine::Component {
public:
    float power = 0.2f;
    float duration = 0.25f;

    // Starts the shake on this component; the first offset is applied at once.
    void Play(Engine::Node& node);

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Routine Shake(Engine::Ref<Engine::Node> node);
};

} // namespace Packages::Cam::Scripts

#pragma once

#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace Engine {
class Image;
}

namespace Ui::Components {

// The two-layer fill the bars share: the health image's fill jumps to target, then the damage image's
// fill moves towards it by at most speed × frame time each frame until it arrives. Ends early when the
// damage image is gone.
Engine::Routine DrainFill(Engine::Ref<Engine::Image> healthImage, Engine::Ref<Engine::Image> damageImage,
                          float target, float speed);

} // namespace Ui::Components

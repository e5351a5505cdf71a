#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
}

namespace Gameplay::Character {

// The on-screen aim marker: its colour tells whether the player has a tree targeted. The player holds it
// as a designer-set reference; the marker itself stays where the canvas puts it.
class Aim : public Engine::Component {
public:
    Engine::ColorRGBA8 activatedColor{255, 255, 255, 255};
    Engine::ColorRGBA8 deactivatedColor{255, 255, 255, 128};
    Engine::Ref<Engine::Image> image;

    void Reflect(Engine::FieldVisitor& visitor) override;

    void Activate();
    void Deactivate();
};

} // namespace Gameplay::Character

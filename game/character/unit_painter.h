#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"

namespace Gameplay::Character {

// Gives a racer's model its colour: the main colour of every material of its renderer (the renderer's
// own copies, so racers sharing a material asset still differ).
class UnitPainter : public Engine::Component {
public:
    Engine::Ref<Engine::Renderer> renderer;

    void Paint(Engine::ColorRGBA8 color);

    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Gameplay::Character

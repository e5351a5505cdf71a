#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/render/renderer.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

namespace Gameplay::Character {

// Colours one renderer's own material for scene wiring (designer-bound calls; the racers' code does not
// call it): a zone colour, a counter colour, and a smooth fade from the default to the dead colour.
class Painter : public Engine::Component {
public:
    float smoothPaintDuration = 0.5f;
    Engine::ColorRGBA8 defaultColor;
    Engine::ColorRGBA8 counterColor;
    Engine::ColorRGBA8 deadColor;
    Engine::ColorRGBA8 inZoneColor;
    Engine::Ref<Engine::Renderer> renderer;

    void PaintInObstacleZone();
    void PaintOutObstacleZone();
    void Reset();
    void Paint();
    // Fades from defaultColor to deadColor over smoothPaintDuration seconds of scaled time, one colour
    // per frame; the last colour written is exactly deadColor. A duration of 0 or less writes deadColor
    // at once.
    void PaintSmooth();

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    Engine::Routine PaintWaiter();
    void SetColor(Engine::ColorRGBA color);
};

} // namespace Gameplay::Character

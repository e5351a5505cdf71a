/*
 * Tints the renderer's material with a preset colour, either at once or as a fade run by a
 * routine. Every path ends in SetColor, which does nothing without a renderer or material.
 */
#include "game/character/painter.h"

#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/time/time.h"

namespace Gameplay::Character {

void Painter::PaintInObstacleZone() {
    SetColor(inZoneColor.ToColor());
}

void Painter::PaintOutObstacleZone() {
    SetColor(defaultColor.ToColor());
}

void Painter::Reset() {
    SetColor(defaultColor.ToColor());
}

void Painter::Paint() {
    SetColor(counterColor.ToColor());
}

void Painter::PaintSmooth() {
    StartRoutine(PaintWaiter());
}

Engine::Routine Painter::PaintWaiter() {
    // Also keeps the division below from meeting a zero duration.
    if (smoothPaintDuration <= 0.0f) {
        SetColor(deadColor.ToColor());
        co_return;
    }
    float t = 0.0f;
    while (true) {
        // With a duration of 0.5 s and frames of 0.125 s, t grows by 0.25 and the fourth write is
        // fully deadColor.
        t += Engine::Time::DeltaTime() / smoothPaintDuration;
        // The fade starts from defaultColor, whatever colour the material shows at that moment.
        // Clamping makes the last write exactly the end colour when t overshoots 1.
        SetColor(
            Engine::ColorRGBA::Lerp(defaultColor.ToColor(), deadColor.ToColor(), Engine::Mathf::Clamp01(t)));
        co_await Engine::NextFrame();
        if (t >= 1.0f) {
            co_return;
        }
    }
}

void Painter::SetColor(Engine::ColorRGBA color) {
    if (Engine::Renderer* target = renderer.Get()) {
        if (Engine::Material* material = target->GetMaterial()) {
            material->SetColor(Engine::Material::ColorProperty, color);
        }
    }
}

void Painter::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("smoothPaintDuration", smoothPaintDuration);
    visitor.Field("defaultColor", defaultColor);
    visitor.Field("counterColor", counterColor);
    visitor.Field("deadColor", deadColor);
    visitor.Field("inZoneColor", inZoneColor);
    visitor.Field("renderer", renderer);
}

} // namespace Gameplay::Character

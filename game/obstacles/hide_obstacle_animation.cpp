/*
 * Fades a renderer by stepping the alpha of its material's colour once per frame. OnCreate finds
 * the renderer, Hide and Reset each start Animate with their own target, and UpdateAlpha writes a
 * value directly. OwnMaterial is the shared way to the material and gives null once the renderer
 * is gone, which turns the other methods into no-ops.
 */
#include "game/obstacles/hide_obstacle_animation.h"

#include "engine/content/field_visitor.h"
#include "engine/core/mathf.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/time/time.h"

namespace Gameplay::Obstacles {

void HideObstacleAnimation::Reflect(Engine::FieldVisitor& visitor) {
    // A negative speed would give negative steps, and the fade would never close on its target.
    visitor.Field("speed", speed).Min(0.0f);
    visitor.Field("hideValue", hideValue).Range(0.0f, 1.0f);
    visitor.Field("rendererContainer", rendererContainer);
}

void HideObstacleAnimation::OnCreate() {
    if (Engine::Node* container = rendererContainer.Get()) {
        _renderer = container->GetComponentInChildren<Engine::Renderer>(true);
    }
    if (Engine::Material* material = OwnMaterial()) {
        material->SetRenderQueue(TransparentQueue);
    }
}

void HideObstacleAnimation::Hide() {
    // Without this, an older fade towards the other target would keep running and the two would
    // pull the alpha against each other.
    StopAllRoutines();
    StartRoutine(Animate(hideValue));
}

void HideObstacleAnimation::Reset() {
    StopAllRoutines();
    StartRoutine(Animate(1.0f));
}

void HideObstacleAnimation::UpdateAlpha(float value) {
    if (Engine::Material* material = OwnMaterial()) {
        // Reads the whole colour first so that only the alpha changes and the tint is kept.
        Engine::ColorRGBA color = material->GetColor(_transparencyHash);
        color.a = value;
        material->SetColor(_transparencyHash, color);
    }
}

float HideObstacleAnimation::Alpha() const {
    const Engine::Material* material = OwnMaterial();
    return material ? material->GetColor(_transparencyHash).a : 1.0f;
}

Engine::Routine HideObstacleAnimation::Animate(float targetAlpha) {
    Engine::Material* material = OwnMaterial();
    if (!material) {
        co_return;
    }
    Engine::ColorRGBA color = material->GetColor(_transparencyHash);
    // The exact comparison can end the loop because MoveTowards returns the target itself once it
    // is within one step. From 1 to 0.3 at speed 1, the fade takes about 0.7 seconds.
    while (color.a != targetAlpha) {
        color.a = Engine::Mathf::MoveTowards(color.a, targetAlpha, speed * Engine::Time::DeltaTime());
        // Writes the routine's own copy of the colour, so a value set through UpdateAlpha during a
        // fade is overwritten on the next step.
        material->SetColor(_transparencyHash, color);
        co_await Engine::NextFrame();
        // The renderer may be gone with its node while the fade waited.
        material = OwnMaterial();
        if (!material) {
            co_return;
        }
    }
}

Engine::Material* HideObstacleAnimation::OwnMaterial() const {
    Engine::Renderer* renderer = _renderer.Get();
    return renderer ? renderer->GetMaterial() : nullptr;
}

} // namespace Gameplay::Obstacles

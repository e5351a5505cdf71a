#pragma once

#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"

#include <cstdint>

namespace Gameplay::Obstacles {

// Fades a tree's mesh out and back in through the alpha of its material's "_AlbedoColor", at `speed`
// opacity per second of scaled time. The tree's own material instance goes to render queue 3001 when the
// component is created, so it draws in the transparent range. A new Hide or Reset cancels the fade in
// progress and goes on from the current alpha.
class HideObstacleAnimation : public Engine::Component {
public:
    static constexpr int TransparentQueue = 3001;

    float speed = 1.0f;
    float hideValue = 0.3f;
    Engine::Ref<Engine::Node> rendererContainer;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;

    // Fade to hideValue.
    void Hide();
    // Fade back to opaque.
    void Reset();
    // Opaque at once; a fade in progress goes on.
    void ResetInstant() { UpdateAlpha(1.0f); }
    void UpdateAlpha(float value);
    // Alpha of the material now; 1 without a renderer.
    float Alpha() const;

    Engine::Routine Animate(float targetAlpha);

private:
    Engine::Material* OwnMaterial() const;

    Engine::Ref<Engine::Renderer> _renderer;
    int32_t _transparencyHash = Engine::Material::PropertyToId("_AlbedoColor");
};

} // namespace Gameplay::Obstacles

/*
 * Recolours a racer's model by writing one colour into the materials its renderer returns; with no
 * renderer set, Paint does nothing.
 */
#include "game/character/unit_painter.h"

#include "engine/content/field_visitor.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace Gameplay::Character {

void UnitPainter::Paint(Engine::ColorRGBA8 color) {
    Engine::Renderer* target = renderer.Get();
    if (!target) {
        return;
    }
    for (Engine::Material* material : target->GetMaterials()) {
        // An empty material slot is skipped, so the remaining slots still take the colour.
        if (material) {
            material->SetColor(Engine::Material::ColorProperty, color.ToColor());
        }
    }
}

void UnitPainter::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("renderer", renderer);
}

} // namespace Gameplay::Character

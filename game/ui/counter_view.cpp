/*
 * Writes a counter's text and, for an animated change, plays the pulse from its beginning; a
 * missing label or animator just leaves that half out.
 */
#include "game/ui/counter_view.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"

namespace Ui::Components {

void CounterView::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("count", count);
    visitor.Field("animator", animator);
}

void CounterView::Show(std::string text) {
    // The text goes in before activation, so the node does not appear with its previous value.
    UpdateCount(std::move(text));
    GetNode().SetActive(true);
}

void CounterView::UpdateCount(std::string text) {
    if (Engine::Text* label = count.Get()) {
        label->SetText(std::move(text));
    }
}

void CounterView::UpdateCountAnimated(std::string text) {
    UpdateCount(std::move(text));
    if (Engine::Animator* pulse = animator.Get()) {
        pulse->Play(_updateValueHash, 0, 0.0f);
    }
}

} // namespace Ui::Components

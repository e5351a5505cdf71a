/*
 * Places a marker along one axis, either from a progress value mapped onto a range or from a ready
 * x position.
 */
#include "game/ui/progress_part_move.h"

#include "engine/content/field_visitor.h"
#include "engine/ui/rect_transform.h"
#include "game/utilities/range.h"

namespace Ui::Components {

void ProgressPartMove::Move(float percent) {
    // With a range of -100 to 100, progress 0.25 gives x = -50.
    MovePosition(Others::Range::Lerp(widthAnchoredMoveRange, percent));
}

// Takes x as given, without limiting it to the range, and writes y back unchanged.
void ProgressPartMove::MovePosition(float x) {
    if (Engine::RectTransform* rect = part.Get()) {
        Engine::Vec2 position = rect->AnchoredPosition();
        position.x = x;
        rect->SetAnchoredPosition(position);
    }
}

void ProgressPartMove::Reset() {
    MovePosition(widthAnchoredMoveRange.min);
}

void ProgressPartMove::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("part", part);
    visitor.Field("widthAnchoredMoveRange", widthAnchoredMoveRange);
}

} // namespace Ui::Components

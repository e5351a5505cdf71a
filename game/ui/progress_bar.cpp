/*
 * Forwards progress, level numbers and visibility to components found on its own node at creation,
 * and keeps the separately assigned marker in line with the fill. Before OnCreate those components
 * are unknown, and calls that need them do nothing.
 */
#include "game/ui/progress_bar.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"

namespace Ui::Components {

void ProgressBar::OnCreate() {
    _gameObject = &GetNode();
    _fillBar = GetNode().GetComponent<FillBar>();
    _levels = GetNode().GetComponent<ProgressLevels>();
}

void ProgressBar::Tick(float percent) {
    FillBar* bar = _fillBar.Get();
    if (!bar) {
        return;
    }
    bar->UpdateFill(percent);
    // The position is read back from the fill bar rather than computed from percent, so the
    // marker's anchored x must share the fill's coordinates.
    if (ProgressPartMove* marker = partMove.Get()) {
        marker->MovePosition(bar->FillPosition());
    }
}

void ProgressBar::UpdateFill(float percent) {
    if (FillBar* bar = _fillBar.Get()) {
        bar->UpdateFill(percent);
    }
}

void ProgressBar::UpdateLevels(int current) {
    if (ProgressLevels* levels = _levels.Get()) {
        levels->UpdateLevels(current);
    }
}

// The marker returns to the start of its own range, without asking the fill bar for a position.
void ProgressBar::Reset() {
    if (FillBar* bar = _fillBar.Get()) {
        bar->Reset();
    }
    if (ProgressPartMove* marker = partMove.Get()) {
        marker->Reset();
    }
}

void ProgressBar::Show() {
    if (Engine::Node* node = _gameObject.Get()) {
        node->SetActive(true);
    }
}

void ProgressBar::Hide() {
    if (Engine::Node* node = _gameObject.Get()) {
        node->SetActive(false);
    }
}

void ProgressBar::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("partMove", partMove);
}

} // namespace Ui::Components

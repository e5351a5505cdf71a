/*
 * Switches the cached node's own active flag, and IsShown reads that same flag back, so a panel
 * under an inactive parent still counts as shown.
 */
#include "game/ui/a_panel.h"

#include "engine/scene/node.h"

namespace Ui::Panels {

void APanel::Initialize() {
    _node = &GetNode();
}

void APanel::Show() {
    if (Engine::Node* node = _node.Get()) {
        node->SetActive(true);
    }
}

void APanel::Hide() {
    if (Engine::Node* node = _node.Get()) {
        node->SetActive(false);
    }
}

bool APanel::IsShown() const {
    const Engine::Node* node = _node.Get();
    return node && node->ActiveSelf();
}

} // namespace Ui::Panels

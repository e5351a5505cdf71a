#pragma once

#include "engine/content/initializable.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Engine {
class Node;
}

namespace Ui::Panels {

// Base of the screen's panels: a panel is shown while its own node is active. The game states show and
// hide panels; the composition root initializes each one once, which caches the node the panel toggles.
// Show and Hide before Initialize do nothing.
class APanel : public Engine::Component, public Engine::IInitializable {
public:
    void Initialize() override;
    virtual void Show();
    virtual void Hide();

    // The cached node; null before Initialize.
    Engine::Node* PanelNode() const { return _node.Get(); }
    bool IsShown() const;

private:
    Engine::Ref<Engine::Node> _node;
};

} // namespace Ui::Panels

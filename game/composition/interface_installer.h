#pragma once

namespace Game::Composition {

struct SceneBindings;

// Binds the panels, in this order: MenuPanel, GamePanel, CompletePanel, GameOverPanel, SharedPanel,
// TransitionFadePanel.
class InterfaceInstaller {
public:
    static void InstallBindings(SceneBindings& bindings);
};

} // namespace Game::Composition

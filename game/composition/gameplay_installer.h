#pragma once

namespace Game::Composition {

struct SceneBindings;

// Binds the race's single instances, in this order: UnitsController, LeftGroundSequence,
// GameplayController, TransparencyMaker.
class GameplayInstaller {
public:
    static void InstallBindings(SceneBindings& bindings);
};

} // namespace Game::Composition

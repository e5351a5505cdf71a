/*
 * Binds the race's single instances, all of them components found in the scene; the container
 * creates none here. Compose runs this between the game and interface installers, so these come
 * after the game flow's bindings and before the panels.
 */
#include "game/composition/gameplay_installer.h"

#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/composition/scene_bindings.h"
#include "game/level/gameplay_controller.h"
#include "game/obstacles/left_ground_sequence.h"
#include "game/obstacles/transparency_maker.h"

namespace Game::Composition {

void GameplayInstaller::InstallBindings(SceneBindings& bindings) {
    bindings.BindFromScene<Gameplay::Character::UnitsController>();
    bindings.BindFromScene<Gameplay::LeftGroundSequence>();
    bindings.BindFromScene<Gameplay::GameplayController>();
    bindings.BindFromScene<Gameplay::Obstacles::TransparencyMaker>();
}

} // namespace Game::Composition

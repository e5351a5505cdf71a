#pragma once

#include <string>
#include <vector>

namespace Engine {
class Container;
class Node;
class Scene;
} // namespace Engine

namespace Game::Composition {

// Wires a loaded race scene: the game, gameplay and interface installers bind the scene's single
// instances in that order, the container fills every declared dependency, then initializes in binding
// order the objects that ask for it (the level progression, the win/lose checker, the state manager, the
// audio switches and the panels). Runs before the scene's first frame, so the state manager's start finds its
// states.
//
// Returns the problems that stopped it (instances the scene lacks, dependencies left unfilled); empty
// when the game is wired. On a problem nothing is initialized.
std::vector<std::string> Compose(Engine::Container& container, Engine::Scene& scene);

// The single instances the installers would find missing in a scene document made of `roots` (built in
// `scene`, among other documents): "the scene has no X" for each. Binds into a container of its own that
// goes with the call; nothing is initialized.
std::vector<std::string> MissingSceneInstances(const std::vector<Engine::Node*>& roots, Engine::Scene& scene);

} // namespace Game::Composition

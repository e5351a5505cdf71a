#pragma once

#include "engine/core/vector3.h"

#include <string>
#include <vector>

namespace Engine {
class AssetDatabase;
class Node;
class Scene;
} // namespace Engine
namespace Gameplay::Character {
class Enemy;
class UnitsController;
} // namespace Gameplay::Character
namespace Level {
class LevelInfo;
class LevelsLoader;
class LevelsManager;
} // namespace Level
namespace Gameplay::Obstacles {
class Obstacle;
}
namespace States {
class GameStatesManager;
}

namespace DevTools {

// What the window's tools do to the running game, each through the game's own objects: the level
// selector and restart through the progression and the level loader, the spawners through the game's
// effects, the rival's win through the finish trigger's own event. The overlay's buttons call these, and
// so do the tests.
class GameCommands {
public:
    GameCommands(Engine::Scene& scene, Engine::AssetDatabase& assets) : _scene(scene), _assets(assets) {}

    struct CatalogueLevel {
        int setIndex = 0;
        int levelIndex = 0;
        std::string location; // the location asset's name ("forest")
        std::string level;    // the level template's root name ("Forest01")
    };
    // Every level of every location, in play order.
    std::vector<CatalogueLevel> Catalogue() const;

    // Makes the catalogue's level the current one and plays it from the menu, as a finished race would:
    // the active state goes back to the menu, the level loader copies the template and wires it, the
    // racers stand at its spawn points. False when the game has no such level.
    bool SelectLevel(int setIndex, int levelIndex);
    // The progression's reset (first level, counter 1, saved), then the same from the menu.
    bool Restart();
    // The current level again, from its template as it is now (after a content reload).
    bool RebuildCurrentLevel();

    Engine::Scene& Scene() const { return _scene; }
    Engine::AssetDatabase& Assets() const { return _assets; }
    // The live level copy; null before one is loaded.
    Level::LevelInfo* CurrentLevel() const;
    Level::LevelsManager* Levels() const;
    States::GameStatesManager* States() const;
    Gameplay::Character::UnitsController* Units() const;
    // The live level's trees, in scene order.
    std::vector<Gameplay::Obstacles::Obstacle*> Trees() const;

    // Spawners, at a world point.
    bool SpawnShatterExplosion(const Engine::Vec3& position);
    bool SpawnHitEffect(const Engine::Vec3& position, bool critical = false);
    bool SpawnFlyingText(const Engine::Vec3& position);
    // The tree's health to `value` within [0, its maximum]; false without a health.
    static bool SetTreeHealth(Gameplay::Obstacles::Obstacle& tree, int value);
    // The rival crosses the finish now: the level's finish trigger reports it as the physics contact
    // would, so the game decides the race as it always does. Only during a race (false otherwise).
    bool MakeRivalWin(Gameplay::Character::Enemy& rival);

private:
    bool PlayFromMenu();
    Level::LevelsLoader* Loader() const;

    Engine::Scene& _scene;
    Engine::AssetDatabase& _assets;
};

} // namespace DevTools

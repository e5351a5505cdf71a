/*
 * Carries out the development tools' actions on the running game by finding its own controllers in
 * the scene and calling them. Level changes follow one order: back to the menu state, set the
 * progression, load the level, then reset the gameplay controller so the racers belong to the new
 * copy. The finders return null when the scene lacks a component, and the actions answer that with
 * false. No pointer is kept between calls, since a level load may replace what it pointed to.
 */
#include "apps/lumberlane/devtools/game_commands.h"

#include "engine/content/asset_database.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/character/enemy.h"
#include "game/character/health.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/effects/animated_text_feedback.h"
#include "game/effects/effect_feedback.h"
#include "game/effects/explosion_controller.h"
#include "game/effects/shatter_explosion.h"
#include "game/effects/shatters_creator.h"
#include "game/level/finish_trigger.h"
#include "game/level/gameplay_controller.h"
#include "game/level/level_info.h"
#include "game/level/levels_loader.h"
#include "game/level/levels_manager.h"
#include "game/level/levels_set.h"
#include "game/obstacles/obstacle.h"
#include "game/states/game_states_manager.h"

#include <algorithm>

namespace DevTools {

namespace {

// The shatter spawner is a tool's prefab: the race scene has none, so the first explosion places one.
constexpr const char* kShatterSpawner = "prefabs/effects/shatter_spawner.json";

} // namespace

// Searches the scene on each call, as the finders below do, so callers must expect null and should
// not hold the result across a level change.
Level::LevelsManager* GameCommands::Levels() const {
    return _scene.FindComponent<Level::LevelsManager>(true);
}

States::GameStatesManager* GameCommands::States() const {
    return _scene.FindComponent<States::GameStatesManager>(true);
}

Gameplay::Character::UnitsController* GameCommands::Units() const {
    return _scene.FindComponent<Gameplay::Character::UnitsController>(true);
}

Level::LevelsLoader* GameCommands::Loader() const {
    return _scene.FindComponent<Level::LevelsLoader>(true);
}

Level::LevelInfo* GameCommands::CurrentLevel() const {
    Level::LevelsLoader* loader = Loader();
    return loader ? loader->CurrentLevel() : nullptr;
}

// Flattens the sets into one list while keeping the manager's own indices, which SelectLevel
// needs. An empty set slot is skipped but still counts: with sets A, empty and C, the entries
// carry set indices 0 and 2.
std::vector<GameCommands::CatalogueLevel> GameCommands::Catalogue() const {
    std::vector<CatalogueLevel> levels;
    const Level::LevelsManager* manager = Levels();
    if (!manager) {
        return levels;
    }
    const auto& sets = manager->GetSettings().sets;
    for (size_t s = 0; s < sets.size(); ++s) {
        const Level::LevelsSet* set = sets[s].Get();
        if (!set) {
            continue;
        }
        for (size_t l = 0; l < set->levels.size(); ++l) {
            const Level::LevelInfo* info = set->levels[l].Get();
            // A level that can't be resolved still gets an entry, so the list shows the gap and
            // the later levels keep their indices.
            levels.push_back({static_cast<int>(s), static_cast<int>(l), set->Name(),
                              info ? info->GetNode().Name() : std::string("(missing)")});
        }
    }
    return levels;
}

// Expects the game to be in the menu already, which SelectLevel sees to. Success is judged by
// whether the loader holds a level afterwards.
bool GameCommands::PlayFromMenu() {
    Level::LevelsLoader* loader = Loader();
    if (!loader) {
        Engine::Log::Error("Development tools: the scene has no LevelsLoader");
        return false;
    }
    loader->LoadLevel();
    // As the menu does on entering: the racers back on the spawn points, now of the new copy.
    if (auto* gameplay = _scene.FindComponent<Gameplay::GameplayController>(true)) {
        gameplay->Reset();
    }
    return CurrentLevel() != nullptr;
}

bool GameCommands::SelectLevel(int setIndex, int levelIndex) {
    Level::LevelsManager* manager = Levels();
    States::GameStatesManager* states = States();
    if (!manager || !states) {
        return false;
    }
    // Leave the race first: a state's exit may move the progression (a won race goes to the next level).
    if (const States::AState* top = states->TopState(); top && top->Name() != States::State::Menu) {
        states->ToMenu();
    }
    // The menu has been entered by now, so a refused index returns false with the race already
    // left.
    if (!manager->SelectLevel(setIndex, levelIndex)) {
        Engine::Log::Error("Development tools: the catalogue has no level " + std::to_string(levelIndex) +
                           " in location " + std::to_string(setIndex));
        return false;
    }
    return PlayFromMenu();
}

// Doesn't go through PlayFromMenu, because the loader's Reset already loads the level. The loader
// is looked up only after the return to the menu, so false can also mean that the race was left
// and nothing was loaded.
bool GameCommands::Restart() {
    States::GameStatesManager* states = States();
    if (!states) {
        return false;
    }
    if (const States::AState* top = states->TopState(); top && top->Name() != States::State::Menu) {
        states->ToMenu();
    }
    Level::LevelsLoader* loader = Loader();
    if (!loader) {
        return false;
    }
    // The loader's restart: the progression's reset, then the level loaded.
    loader->Reset();
    if (auto* gameplay = _scene.FindComponent<Gameplay::GameplayController>(true)) {
        gameplay->Reset();
    }
    return CurrentLevel() != nullptr;
}

bool GameCommands::RebuildCurrentLevel() {
    Level::LevelsManager* manager = Levels();
    if (!manager) {
        return false;
    }
    // Both indices are read before SelectLevel runs. Its return to the menu may advance the
    // progression after a won race, and reading them later could then rebuild the next level
    // instead of this one.
    return SelectLevel(manager->SetIndex(), manager->LevelIndex());
}

// The overlay's tree index is a position in this list, so the order matters to its callers.
// Without a level the list is empty.
std::vector<Gameplay::Obstacles::Obstacle*> GameCommands::Trees() const {
    Level::LevelInfo* level = CurrentLevel();
    if (!level) {
        return {};
    }
    return level->GetNode().GetComponentsInChildren<Gameplay::Obstacles::Obstacle>(false);
}

// Uses the spawner already in the scene or places one; a placed spawner stays there and is found
// by the next call. The result depends on the shatter alone: the two explosion components are
// optional, and the controller still runs when no shatter was created.
bool GameCommands::SpawnShatterExplosion(const Engine::Vec3& position) {
    auto* creator = _scene.FindComponent<Packages::Explosion::ShattersCreator>(true);
    if (!creator) {
        Engine::Node* spawner = _assets.Instantiate(kShatterSpawner, _scene);
        creator = spawner ? spawner->GetComponent<Packages::Explosion::ShattersCreator>() : nullptr;
        if (!creator) {
            return false;
        }
    }
    Engine::Node& node = creator->GetNode();
    // The spawner itself is moved to the spot before its components create and explode the pieces
    // there.
    node.SetPosition(position);
    Packages::Explosion::Shatter* shatter = creator->Create(nullptr, position);
    if (auto* explosion = node.GetComponent<Packages::Explosion::ShatterExplosion>(); explosion && shatter) {
        explosion->Explode(shatter, position);
    }
    if (auto* controller = node.GetComponent<Packages::Explosion::ExplosionController>()) {
        controller->Explode(position);
    }
    return shatter != nullptr;
}

bool GameCommands::SpawnHitEffect(const Engine::Vec3& position, bool critical) {
    // The effect is found by its node path in the scene, so renaming or moving these nodes makes
    // the call return false.
    Engine::Node* holder = _scene.Find(critical ? "Feedbacks/CritHit" : "Feedbacks/NormalHit");
    auto* feedback = holder ? holder->GetComponent<Gameplay::Feedbacks::EffectFeedback>() : nullptr;
    if (!feedback) {
        return false;
    }
    feedback->Execute(position);
    return true;
}

bool GameCommands::SpawnFlyingText(const Engine::Vec3& position) {
    auto* feedback = _scene.FindComponent<Gameplay::Feedbacks::AnimatedTextFeedback>(true);
    return feedback && feedback->Spawn(position) != nullptr;
}

bool GameCommands::SetTreeHealth(Gameplay::Obstacles::Obstacle& tree, int value) {
    Gameplay::Character::Health* health = tree.Health();
    if (!health) {
        return false;
    }
    // The limits come from the tree itself: with a maximum of 100, a value of 120 becomes 100 and
    // -5 becomes 0.
    health->Set(std::clamp(value, 0, health->Max()), false);
    return true;
}

bool GameCommands::MakeRivalWin(Gameplay::Character::Enemy& rival) {
    // Only a race can be won: outside one the win/lose checker would disarm and leave the next race
    // without a verdict.
    const States::GameStatesManager* states = States();
    const States::AState* top = states ? states->TopState() : nullptr;
    if (!top || top->Name() != States::State::Game) {
        Engine::Log::Warning("Development tools: a rival can only win during a race");
        return false;
    }
    Level::LevelInfo* level = CurrentLevel();
    Level::FinishTrigger* trigger = level ? level->FinishTrigger() : nullptr;
    if (!trigger) {
        return false;
    }
    // Raises the finish trigger's event directly with the rival as the one who entered, so its
    // listeners react without the rival being moved to the finish.
    trigger->Entered.Raise(&rival);
    return true;
}

} // namespace DevTools

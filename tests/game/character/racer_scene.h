/*
 * Builds a live race roster inside a test scene: constructing the fixture registers the types,
 * applies the layers, spawns the racers and hands them to a UnitsController and a
 * UnitsProgressionCalculator that share one node. Tests derive from RacerScene, drive the
 * controller and read the results back through the stored pointers. The two state helpers look at
 * different animators, since a racer has one for its logic and another for its model.
 */
#pragma once
// The racers as the game ships them: the player and the two rivals copied from their prefabs in
// content/, with a roster that knows all three.

#include "engine/app/engine_types.h"
#include "engine/content/asset_database.h"
#include "engine/content/layer_settings.h"
#include "engine/content/type_registry.h"
#include "engine/scene/node.h"
#include "game/character/enemy.h"
#include "game/character/player.h"
#include "game/character/units_controller.h"
#include "game/character/units_progression_calculator.h"
#include "game/composition/game_types.h"

#include "test_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace RacerTest {

class RacerScene : public TestSupport::SceneTest {
protected:
    RacerScene() {
        // Both sets of types go in before the first asset is loaded, so that loading finds them in
        // the registry.
        Engine::RegisterEngineTypes(Engine::TypeRegistry::Shared());
        Game::RegisterGameTypes(Engine::TypeRegistry::Shared());
        // The prefabs put racers on the game's named layers.
        if (auto* layers = assets.Load<Engine::LayerSettings>("settings/layers.json")) {
            layers->Apply();
        }
        player = Spawn<Gameplay::Character::Player>("prefabs/racers/player.json");
        bjorn = Spawn<Gameplay::Character::Enemy>("prefabs/racers/rival_bjorn.json");
        greta = Spawn<Gameplay::Character::Enemy>("prefabs/racers/rival_greta.json");

        holder = GetScene().CreateNode("Racers");
        Engine::Node* roster = GetScene().CreateNode("Gameplay");
        calculator = roster->AddComponent<Gameplay::Character::UnitsProgressionCalculator>();
        controller = roster->AddComponent<Gameplay::Character::UnitsController>();
        controller->player = player;
        controller->enemies = {bjorn, greta};
        // Tests rely on this order: index 0 is the player, 1 is Bjorn and 2 is Greta, here and in
        // the controller's Progression(). Rival numbers count from enemies instead, so there Greta
        // is rival 1.
        controller->units = {player, bjorn, greta};
        controller->holder = holder;
    }

    // Returns null after a non-fatal failure naming the prefab if the copy or its component is
    // missing. EXPECT is used because gtest's ASSERT macros need a function that returns void.
    template <typename T> T* Spawn(const std::string& prefab) {
        Engine::Node* node = assets.Instantiate(prefab, GetScene());
        EXPECT_NE(node, nullptr) << prefab;
        T* racer = node ? node->GetComponent<T>() : nullptr;
        EXPECT_NE(racer, nullptr) << prefab;
        return racer;
    }

    // Where a racer's logic animator is, by state name.
    static bool InLogicState(const Gameplay::Character::Unit& racer, const char* state) {
        return racer.StateMachine()->Animator()->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    static bool InModelState(const Gameplay::Character::Unit& racer, const char* state) {
        return racer.Animation()->Animator()->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    Engine::AssetDatabase assets{std::string(LUMBERLANE_SOURCE_DIR) + "/content"};
    Gameplay::Character::Player* player;
    Gameplay::Character::Enemy* bjorn;
    Gameplay::Character::Enemy* greta;
    Engine::Node* holder;
    Gameplay::Character::UnitsProgressionCalculator* calculator;
    Gameplay::Character::UnitsController* controller;
};

} // namespace RacerTest

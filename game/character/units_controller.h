#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/character/enemy.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/character/player.h"
#include "game/character/unit.h"

#include <array>
#include <vector>

namespace Engine {
class ContentCheck;
} // namespace Engine

namespace Gameplay::Character {

class UnitsProgressionCalculator;

// The race's roster of three racers: the game flow and the level loading reach every racer through it.
// Entry i of `units` goes with spawn point i, with Progression()[i] and with progress bar i. Loops over
// two lists (spawn points, patterns, progress) run to the shorter one, so a level with fewer entries
// leaves the remaining racers as they are instead of reading past its list.
class UnitsController : public Engine::Component {
public:
    static constexpr size_t UnitCount = 3;

    Engine::Ref<Character::Player> player;
    // The rivals, in a fixed order.
    std::vector<Engine::Ref<Enemy>> enemies;
    // All racers, in a fixed order.
    std::vector<Engine::Ref<Unit>> units;
    // Placed racers are put under it.
    Engine::Ref<Engine::Node> holder;

    Character::Player* Player() const { return player.Get(); }
    const std::vector<Engine::Ref<Unit>>& Units() const { return units; }
    const std::array<float, UnitCount>& Progression() const { return _progression; }
    UnitsProgressionCalculator* ProgressionCalculator() const { return _progressionCalculator.Get(); }

    void OnCreate() override;

    // Racer i on spawn point i (enemies warp their agents there too), then under `holder`.
    void Place(const std::vector<Engine::Ref<Engine::Node>>& points);
    // With at least one pattern, rival i is shown and takes pattern i; without any, both rivals are
    // hidden and the player races alone. A rival with no pattern of its own is hidden as well.
    void SetupEnemiesBehaviours(const std::vector<Engine::Ref<EnemyBehaviourAiPattern>>& behaviours,
                                bool waitForPlayer);
    void Activate();
    void Deactivate();
    // Once per race frame: every racer's progress from its z.
    void UpdateProgressions();
    void Reset();
    // "Win" for the winner, "Lose" for every other racer; no winner (or a stranger) makes all lose.
    void SetFinishState(const Unit* winner);

    void Reflect(Engine::FieldVisitor& visitor) override;
    // A roster that can race: distinct racers, the player and the rivals among them, and a spawn point
    // for each on every level of the catalogue in the same document.
    void CheckContent(Engine::ContentCheck& check) const;

private:
    Engine::Ref<UnitsProgressionCalculator> _progressionCalculator;
    std::array<float, UnitCount> _progression{};
};

} // namespace Gameplay::Character

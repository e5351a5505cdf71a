#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/character/enemy_behaviour_ai_pattern.h"
#include "game/level/finish_trigger.h"
#include "game/level/level_difficult.h"
#include "game/level/level_type.h"

#include <vector>

namespace Engine {
class ContentCheck;
} // namespace Engine

namespace Level {

// Sits on the root of a level template (and so on every live copy of it): names the pieces of the level
// and carries its metadata. All fields are designer-set; the game only reads them.
class LevelInfo : public Engine::Component {
public:
    LevelDifficult difficult = LevelDifficult::Easy;
    LevelType type = LevelType::Normal;
    // Makes rivals that are ahead of the player take their longest delays.
    bool waitForPlayer = false;
    // One pattern per rival, in roster order; none at all and the player races alone.
    std::vector<Engine::Ref<Gameplay::Character::EnemyBehaviourAiPattern>> enemiesBehaviours;
    // The node of the raft the winner boards.
    Engine::Ref<Engine::Node> raft;
    Engine::Ref<Level::FinishTrigger> finishTrigger;
    // Where the finish camera looks.
    Engine::Ref<Engine::Node> cameraFinishPoint;
    // Its z is where the racers' progress is 0 and where the start transition ends.
    Engine::Ref<Engine::Node> startPoint;
    // Its z is where the racers' progress is 1.
    Engine::Ref<Engine::Node> finishPoint;
    // One start place per racer, matched by index to the roster.
    std::vector<Engine::Ref<Engine::Node>> spawnPoints;

    LevelDifficult Difficult() const { return difficult; }
    LevelType Type() const { return type; }
    bool WaitForPlayer() const { return waitForPlayer; }
    const std::vector<Engine::Ref<Gameplay::Character::EnemyBehaviourAiPattern>>& EnemiesBehaviours() const {
        return enemiesBehaviours;
    }
    Engine::Node* Raft() const { return raft.Get(); }
    Level::FinishTrigger* FinishTrigger() const { return finishTrigger.Get(); }
    Engine::Node* CameraFinishPoint() const { return cameraFinishPoint.Get(); }
    Engine::Node* StartPoint() const { return startPoint.Get(); }
    Engine::Node* FinishPoint() const { return finishPoint.Get(); }
    const std::vector<Engine::Ref<Engine::Node>>& SpawnPoints() const { return spawnPoints; }

    void Reflect(Engine::FieldVisitor& visitor) override;
    // What a race needs of a level (one spawn point per racer, a finish ahead of the start that the
    // racers can reach and cross); the roster's size is checked against the catalogue by the roster.
    void CheckContent(Engine::ContentCheck& check) const;
    // A new copy shows its trees standing: no hidden pose is carried over from the template.
    void OnStart() override;
};

} // namespace Level

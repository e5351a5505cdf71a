#pragma once

#include "engine/core/event.h"
#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Level {
class WinLoseChecker;
}

namespace Gameplay::Character {
class Unit;
}

namespace Gameplay {

class GameplayController;
class Raft;

// The closing scene of a race, once it has a winner: the winner walks onto the level's raft (turning to
// each of its two points, then walking to it), logs fly from the winner's centre onto the raft from one
// second after Launch on, the winner rides the raft, turns about and cheers, and the raft shows its sail
// and sails off. `Finished` is raised a quarter second after the raft starts sailing; it sails on.
//
//   sequence.Finished.Add(...);
//   sequence.Launch();   // once per shown winner
//
// Turning is clockwise only: a facing more than a degree away clockwise is turned to over frames (720
// degrees a second towards a point, 360 when turning about); any other facing is taken at once. Whoever
// wins walks at the player's movement speed, writing its position directly; a speed of zero or less puts
// it on the point at once instead of never arriving. Every step holds the winner and the raft by handle:
// a step whose winner, raft or point is gone ends, and the scene goes on to `Finished`. Without a winner
// or a raft at Launch the error is logged and `Finished` follows on the next frame.
class LeftGroundSequence : public Engine::Component {
public:
    Engine::Event<> Finished;

    void Launch();

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;

    static constexpr float TurnSpeed = 720.0f;
    static constexpr float TurnAboutSpeed = 360.0f;
    // Degrees: a clockwise difference up to this is taken at once.
    static constexpr float TurnTolerance = 1.0f;
    // The winner turns about to face this far back along the course.
    static constexpr float LookBackDistance = 3.0f;

private:
    Engine::Routine IterateSteps();
    Engine::Routine MoveToRaft(Engine::Ref<Character::Unit> winner, Engine::Ref<Raft> raft);
    Engine::Routine RotateToPoint(Engine::Ref<Character::Unit> unit, Engine::Ref<Engine::Node> point);
    Engine::Routine RotateToPosition(Engine::Ref<Character::Unit> unit, Engine::Vec3 position);
    Engine::Routine RotateTo(Engine::Ref<Character::Unit> unit, Engine::Quat wanted, float degreesPerSecond);
    Engine::Routine MoveToPoint(Engine::Ref<Character::Unit> unit, Engine::Ref<Engine::Node> point);
    // Awaited as `co_await Engine::Wait(Run(...))`: the step runs on this component.
    Engine::RoutineHandle Run(Engine::Routine step) { return StartRoutine(std::move(step)); }
    Raft* CurrentRaft() const;
    float WalkSpeed() const;

    Engine::Ref<Level::WinLoseChecker> _winLoseChecker;
    Engine::Ref<GameplayController> _gameplayController;
};

} // namespace Gameplay

/*
 * Plays a race's closing scene as nested routines on one component. Launch starts IterateSteps,
 * which takes the winner from the checker and the raft from the level, then awaits the walk and
 * the raft's departure in that order, while filling the raft and the final turn run alongside.
 * Objects can vanish during a wait, so the routines hold handles by value and check them again
 * after resuming.
 */
#include "game/obstacles/left_ground_sequence.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"
#include "engine/time/time.h"
#include "game/character/move_controller.h"
#include "game/character/player.h"
#include "game/character/unit.h"
#include "game/character/unit_points.h"
#include "game/level/gameplay_controller.h"
#include "game/level/level_info.h"
#include "game/level/win_lose_checker.h"
#include "game/obstacles/raft.h"
#include "game/utilities/quaternion_extension.h"

#include <utility>

namespace Gameplay {

namespace {

// Null once the unit is gone. The per-frame loops use this as their condition, so a unit destroyed
// during a wait ends them.
Engine::Node* NodeOf(const Engine::Ref<Character::Unit>& unit) {
    Character::Unit* present = unit.Get();
    return Engine::IsPresent(present) ? present->Transform() : nullptr;
}

} // namespace

void LeftGroundSequence::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Dependency("winLoseChecker", _winLoseChecker);
    visitor.Dependency("gameplayController", _gameplayController);
}

void LeftGroundSequence::OnCreate() {
    // The winner screen subscribes at the finish; room for it now keeps that frame from allocating.
    constexpr size_t kFinishedListenersExpected = 2;
    Finished.Reserve(kFinishedListenersExpected);
}

void LeftGroundSequence::Launch() {
    StartRoutine(IterateSteps());
}

Raft* LeftGroundSequence::CurrentRaft() const {
    const GameplayController* controller = _gameplayController.Get();
    const Level::LevelInfo* level = controller ? controller->Level() : nullptr;
    Engine::Node* raftNode = level ? level->Raft() : nullptr;
    Raft* raft = Engine::IsPresent(raftNode) ? raftNode->GetComponent<Raft>() : nullptr;
    return Engine::IsPresent(raft) ? raft : nullptr;
}

// Reads the player's speed even when a rival won. Any absent link gives 0, which makes MoveToPoint
// jump straight to the point.
float LeftGroundSequence::WalkSpeed() const {
    const GameplayController* controller = _gameplayController.Get();
    const Character::Player* player = controller ? controller->Player() : nullptr;
    const Character::MoveController* move = player ? player->MoveController() : nullptr;
    return move ? move->Speed() : 0.0f;
}

Engine::Routine LeftGroundSequence::IterateSteps() {
    const Level::WinLoseChecker* checker = _winLoseChecker.Get();
    // Copied into a handle once, so a later change in the checker does not swap the actor
    // mid-scene.
    const Engine::Ref<Character::Unit> winner = checker ? checker->Winner() : nullptr;
    const Engine::Ref<Raft> raft = CurrentRaft();
    if (!Engine::IsPresent(winner) || !Engine::IsPresent(raft)) {
        Engine::Log::Error(
            std::string("LeftGroundSequence: ") +
            (Engine::IsPresent(winner) ? "the level in play has no raft" : "the race has no winner") +
            "; the closing scene is skipped");
        // The wait keeps Finished from being raised inside the Launch call itself.
        co_await Engine::NextFrame();
        Finished.Raise();
        co_return;
    }

    const Character::UnitPoints* points = winner->Points();
    const Engine::Ref<Engine::Node> centre = points ? (*points)[Character::UnitPointType::Center] : nullptr;
    // Not awaited, so the raft is filled while the winner is still walking.
    StartRoutine(raft->Fill(centre));

    co_await Engine::Wait(Run(MoveToRaft(winner, raft)));

    if (Engine::Node* winnerNode = NodeOf(winner)) {
        if (Engine::IsPresent(raft)) {
            raft->Place(*winnerNode);
        }
        // Computed after Place, which may have moved the winner: standing at z = 50 it turns to
        // face z = 47. The turn is not awaited and overlaps the cheer and the raft's start.
        StartRoutine(
            RotateToPosition(winner, winnerNode->Position() + Engine::Vec3{0, 0, -LookBackDistance}));
        if (Character::PlayerAnimationController* animation = winner->Animation()) {
            animation->Victory();
        }
    }

    if (Engine::IsPresent(raft)) {
        co_await Engine::Wait(Run(raft->StartMove()));
    }
    Finished.Raise();
}

// The raft must be present on entry; it is read before the first wait and not touched afterwards,
// so it may vanish during the walk.
Engine::Routine LeftGroundSequence::MoveToRaft(Engine::Ref<Character::Unit> winner, Engine::Ref<Raft> raft) {
    const Raft::FinishPointList finishPoints = raft->FinishPoints();
    for (const Engine::Ref<Engine::Node>& point : finishPoints) {
        co_await Engine::Wait(Run(RotateToPoint(winner, point)));
        co_await Engine::Wait(Run(MoveToPoint(winner, point)));
    }
    if (Engine::IsPresent(winner)) {
        if (Character::PlayerAnimationController* animation = winner->Animation()) {
            animation->StopMove();
        }
    }
    co_await Engine::NextFrame();
}

Engine::Routine LeftGroundSequence::RotateToPoint(Engine::Ref<Character::Unit> unit,
                                                  Engine::Ref<Engine::Node> point) {
    const Engine::Node* node = NodeOf(unit);
    if (!node || !Engine::IsPresent(point)) {
        co_return;
    }
    co_await Engine::Wait(
        Run(RotateTo(unit, Extensions::QuaternionExtension::LookAtY(*node, *point), TurnSpeed)));
}

Engine::Routine LeftGroundSequence::RotateToPosition(Engine::Ref<Character::Unit> unit,
                                                     Engine::Vec3 position) {
    const Engine::Node* node = NodeOf(unit);
    if (!node) {
        co_return;
    }
    co_await Engine::Wait(Run(RotateTo(
        unit, Extensions::QuaternionExtension::LookAtY(node->Position(), position), TurnAboutSpeed)));
}

Engine::Routine LeftGroundSequence::RotateTo(Engine::Ref<Character::Unit> unit, Engine::Quat wanted,
                                             float degreesPerSecond) {
    const float wantedYaw = wanted.EulerAngles().y;
    while (Engine::Node* node = NodeOf(unit)) {
        // Signed shortest angle on the yaw alone. From 350 to 10 it is +20 and the turn runs over
        // frames; from 10 to 350 it is -20, under the tolerance, so the rotation is set at once.
        const float difference = Engine::Mathf::DeltaAngle(node->Rotation().EulerAngles().y, wantedYaw);
        if (difference <= TurnTolerance) {
            node->SetRotation(wanted);
            co_return;
        }
        // At 720 degrees a second and a frame of 1/60 s a step is 12 degrees, so a turn of 90
        // takes eight steps, the last one shortened to 6.
        node->SetRotation(Engine::Quat::RotateTowards(node->Rotation(), wanted,
                                                      degreesPerSecond * Engine::Time::DeltaTime()));
        co_await Engine::NextFrame();
    }
}

Engine::Routine LeftGroundSequence::MoveToPoint(Engine::Ref<Character::Unit> unit,
                                                Engine::Ref<Engine::Node> point) {
    const float speed = WalkSpeed();
    while (Engine::Node* node = NodeOf(unit)) {
        const Engine::Node* target = point.Get();
        // Equality can end the loop because MoveTowards yields the target itself once it is within
        // one step. The target is read again each frame, so a point that moves is followed.
        if (!Engine::IsPresent(target) || node->Position() == target->Position()) {
            co_return;
        }
        if (speed <= 0.0f) {
            node->SetPosition(target->Position());
            co_return;
        }
        node->SetPosition(Engine::Vec3::MoveTowards(node->Position(), target->Position(),
                                                    speed * Engine::Time::DeltaTime()));
        co_await Engine::NextFrame();
    }
}

} // namespace Gameplay

#pragma once

#include "game/character/player_state_machine_state.h"
#include "game/utilities/finders/sphere_overlap_finder.h"

#include <vector>

namespace Controllers {
struct InputResult;
}
namespace Engine {
class CameraBrain;
struct RaycastHit;
} // namespace Engine
namespace Gameplay::Obstacles {
class Obstacle;
}

namespace Gameplay::Character::PlayerStates {

// The player's control during the race, driven by one finger through InputHandler's events. Finger down:
// the target search runs after every camera update. Each drag sample: with the target in reach the racer
// stops and swings, otherwise it runs; the aim follows the drag either way. Physics steps turn the racer
// towards the tree it chops or towards the camera pivot's yaw. Damage lands at the model's impact event;
// the killing hit waits for its swing to end, clears the player's trees around the racer, and the end of
// the swing decides between the next tree, running on and standing. Finger up stops everything.
//
// Every handler is added on entering the state and removed on leaving it, when its animator is disabled
// and when the behaviour is discarded. The camera-update handler is added once however many downs arrive
// without an up (a tap reports its down only): adding a handler already present does nothing.
class JoystickMoveState : public PlayerStateMachineState {
public:
    // Room for a hit ray's and a kill's results, made with the behaviour at load.
    JoystickMoveState() {
        _hits.reserve(16);
        _around.reserve(16);
    }

    // Around the racer after a kill: the player's trees in it can no longer be chopped or targeted.
    Engine::Ref<Utilities::Finders::SphereOverlapFinder> obstaclesInRadiusFinder;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& stateInfo,
                     int layerIndex) override;
    void OnAnimatorDisable(Engine::Animator& animator) override;
    void OnBehaviourDestroy(Engine::Animator& animator) override;
    void FixedTick() override;

private:
    void Subscribe();
    void Unsubscribe();
    void TryStart();

    void StartMove(const Controllers::InputResult& inputResult);
    void Tick(const Controllers::InputResult& inputResult);
    void StopMove(const Controllers::InputResult& inputResult);
    void DealDamage();
    void StopWaitForAttackFinish();
    void TargetFound(Obstacles::Obstacle* obstacle);
    void TargetLost(Obstacles::Obstacle* obstacle);
    void OnCameraUpdated(Engine::CameraBrain& brain);

    bool TargetInReach() const;
    void DeactivateAroundTrees();

    void StartAttack();
    void StopAttack();
    void StartMove();
    void StopMove();
    // StartAttack, then StopMove.
    void Attack();
    // StartMove, then StopAttack.
    void Move();
    // StopAttack, then StopMove.
    void Stop();

    std::vector<Engine::RaycastHit> _hits;
    std::vector<Obstacles::Obstacle*> _around;
};

} // namespace Gameplay::Character::PlayerStates

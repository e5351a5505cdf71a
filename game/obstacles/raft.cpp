/*
 * Carries the raft through a level's closing. OnCreate finds the Fillable and Animator that Fill,
 * StartMove and Reset work with, so it has to run before them. Both routines can outlast the raft,
 * so after a wait they continue only through a checked handle.
 */
#include "game/obstacles/raft.h"

#include "engine/animation/animator.h"
#include "engine/content/field_visitor.h"
#include "engine/tween/tween.h"
#include "game/obstacles/fillable.h"

namespace Gameplay {

void Raft::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("enterPoint", enterPoint);
    visitor.Field("playerPoint", playerPoint);
}

void Raft::OnCreate() {
    _fillable = GetNode().GetComponent<Gameplay::Fillable>();
    _animator = GetNode().GetComponentInChildren<Engine::Animator>();
    // Copied once: a point assigned after creation does not reach FinishPoints().
    _finishPoints = {{enterPoint, playerPoint}, 2};
}

Engine::Routine Raft::Fill(Engine::Ref<Engine::Node> from) {
    const Engine::Ref<Raft> self = this;
    co_await Engine::WaitForSeconds(FillDelay);
    if (!Engine::IsPresent(self)) {
        co_return;
    }
    Gameplay::Fillable* fillable = self->Fillable();
    if (!Engine::IsPresent(fillable)) {
        co_return;
    }
    co_await Engine::Wait(fillable->StartRoutine(fillable->FillWaiter(from)));
}

Engine::Routine Raft::StartMove() {
    const Engine::Ref<Raft> self = this;
    if (Engine::Animator* animator = _animator.Get()) {
        animator->Play(_showSailHash, 0, 0.0f);
    }
    // The animator enters the played state on its next update; read earlier, the length could be
    // the previous state's.
    co_await Engine::NextFrame();
    if (!Engine::IsPresent(self)) {
        co_return;
    }
    const Engine::Animator* animator = self->_animator.Get();
    // Without an animator the wait is 0 seconds and the raft still sails.
    const float sailShowLength = animator ? animator->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    co_await Engine::WaitForSeconds(sailShowLength);
    if (!Engine::IsPresent(self)) {
        co_return;
    }
    Engine::Node& node = self->GetNode();
    // SetSpeedBased makes the third argument units per second instead of seconds: 50 units at 5
    // take 10 seconds.
    Engine::Tween::MoveZ(&node, node.Position().z + SailDistance, SailSpeed).SetSpeedBased();
    co_await Engine::WaitForSeconds(AfterSailStartDelay);
}

void Raft::Place(Engine::Node& objectToPlace) {
    objectToPlace.SetParent(&GetNode(), true);
}

void Raft::Reset() {
    Engine::Tween::KillTweensOf(&GetNode());
    if (Gameplay::Fillable* fillable = _fillable.Get()) {
        fillable->Reset();
    }
}

} // namespace Gameplay

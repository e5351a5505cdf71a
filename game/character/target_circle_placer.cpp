/*
 * Keeps the target circle on the player's selected tree, driven by the obstacle event channel.
 * Selection only stores the tree; the circle appears with a hit that asks for a refresh, at once
 * when it is ready or through a routine that waits for it to finish hiding. Deselecting and
 * felling clear the stored tree, which also leaves a waiting routine with nothing to show.
 */
#include "game/character/target_circle_placer.h"

#include "engine/animation/animator.h"
#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/character/deal_damage_info.h"
#include "game/character/unit.h"
#include "game/obstacles/obstacle.h"
#include "game/ui/target_circle.h"

namespace Gameplay::Character {

using Obstacles::Obstacle;
using Obstacles::ObstacleAffiliation;
using Ui::Components::TargetCircle;

void TargetCirclePlacer::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("targetCircle", targetCircle);
    visitor.Field("obstacleEventChannel", obstacleEventChannel);
}

void TargetCirclePlacer::OnCreate() {
    // The circle waits inactive until the first hit; its animator's state is made room for now, at load.
    if (TargetCircle* circle = targetCircle.Get()) {
        if (Engine::Animator* animator = circle->GetNode().GetComponent<Engine::Animator>()) {
            animator->ReserveState();
        }
    }
}

void TargetCirclePlacer::OnEnable() {
    if (Obstacles::ObstacleEventChannel* channel = obstacleEventChannel.Get()) {
        Subscribe(channel->Selected, &TargetCirclePlacer::SetTarget);
        Subscribe(channel->TakeDamage, &TargetCirclePlacer::PlaceCircle);
        Subscribe(channel->Deselected, &TargetCirclePlacer::HideCircleInstant);
        Subscribe(channel->Destroyed, &TargetCirclePlacer::HideCircle);
    }
}

void TargetCirclePlacer::SetTarget(Obstacle& obstacle) {
    _target = &obstacle;
}

void TargetCirclePlacer::PlaceCircle(const DealDamageInfo& info) {
    const Obstacle* hit = info.TakeDamageObject.Get();
    TargetCircle* circle = targetCircle.Get();
    // The hit tree only decides whether to react; the circle itself is placed on the selected tree
    // in _target.
    if (!Engine::IsPresent(_target) || !hit || hit->BelongsTo() == ObstacleAffiliation::Enemy || !circle) {
        return;
    }
    // A hit without a refresh leaves the circle and the stored dealer as they are and at most
    // brings up the arrows.
    if (!info.RefreshTargetCircle) {
        if (!circle->ArrowsActive()) {
            circle->ShowArrows();
        }
        return;
    }
    // Kept in a field because Show may run frames later, from the routine, when info is gone.
    _damageDealer = info.Dealer;
    switch (circle->CurrentState()) {
    case TargetCircle::State::Ready:
        Show();
        break;
    case TargetCircle::State::Active:
        // A circle already showing has to hide and become Ready again before it can appear at its
        // new point.
        circle->Hide();
        StartRoutine(ShowWhenReady());
        break;
    case TargetCircle::State::Hide:
        // Already hiding, so only the wait is needed.
        StartRoutine(ShowWhenReady());
        break;
    }
}

void TargetCirclePlacer::HideCircleInstant(Obstacle& obstacle) {
    // A felled tree is deselected too; its destruction hides the circle with the animation instead.
    if (obstacle.BelongsTo() != ObstacleAffiliation::Player || !obstacle.IsAlive()) {
        return;
    }
    _target = nullptr;
    if (TargetCircle* circle = targetCircle.Get()) {
        circle->HideInstant();
    }
}

void TargetCirclePlacer::HideCircle(Obstacle& obstacle) {
    if (obstacle.BelongsTo() != ObstacleAffiliation::Player) {
        return;
    }
    // Cleared before hiding, so Show finds no target unless another tree is selected first.
    _target = nullptr;
    if (TargetCircle* circle = targetCircle.Get()) {
        circle->Hide();
    }
}

void TargetCirclePlacer::Show() {
    Obstacle* target = _target.Get();
    TargetCircle* circle = targetCircle.Get();
    // Checked again here because the target can change between the hit and a delayed Show.
    if (!Engine::IsPresent(target) || !circle) {
        return;
    }
    // The point moves before SetSnapPoint reads it below; without a dealer the circle uses the
    // point where it already is.
    if (const Unit* dealer = _damageDealer.Get()) {
        target->MoveMultiplyPoint(dealer->GetNode().Position());
    }
    circle->Show();
    circle->SetSnapPoint(target->MultiplyPoint());
}

Engine::Routine TargetCirclePlacer::ShowWhenReady() {
    co_await Engine::WaitWhile([this] {
        const TargetCircle* circle = targetCircle.Get();
        // A missing circle ends the wait too, and Show then returns without doing anything.
        return circle && circle->CurrentState() != TargetCircle::State::Ready;
    });
    co_await Engine::WaitForEndOfFrame();
    // The tree may have been deselected or felled meanwhile: then there is nothing to show the circle on.
    Show();
}

} // namespace Gameplay::Character

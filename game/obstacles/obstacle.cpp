/*
 * Carries one tree of the course through being selected, hit, faded and felled. OnCreate looks up
 * the tree's components once, and later calls skip whichever is absent. Damage runs from
 * TakeDamage into Health, whose Ended event comes back through OnHealthEnded and goes out on the
 * event channel; Hide is left to whoever answers that announcement. The felled effect has room
 * reserved in the pool at creation, and OnDestroy settles that according to where the effect ended
 * up.
 */
#include "game/obstacles/obstacle.h"

#include "engine/animation/animator.h"
#include "engine/content/content_check.h"
#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/render/outline.h"
#include "engine/render/renderer.h"

#include "game/character/health.h"
#include "game/obstacles/hide_obstacle_animation.h"
#include "game/obstacles/obstacle_event_channel.h"
#include "game/pool/pool_effect.h"
#include "game/pool/pool_manager.h"
#include "game/utilities/finders/navigation.h"
#include <algorithm>

namespace Gameplay::Obstacles {

using Utilities::Finders::Navigation;

void Obstacle::Reflect(Engine::FieldVisitor& visitor) {
    PoolObject::Reflect(visitor);
    visitor.Field("belongsTo", belongsTo);
    visitor.Field("rendererContainer", rendererContainer);
    visitor.Field("effect", effect);
    visitor.Field("healthPoint", healthPoint);
    visitor.Field("multiplyPoint", multiplyPoint);
    visitor.Field("positionPoints", positionPoints);
    visitor.Field("collider", collider);
    visitor.Field("boundsColliders", boundsColliders);
    visitor.Field("objectsToDestroy", objectsToDestroy);
    visitor.Field("eventChannel", eventChannel).Required();
}

// Climbs from each solid collider's node up to the tree's own node, looking for an entry of
// objectsToDestroy on the way. A collider two levels below a listed node therefore passes, since
// switching off the ancestor takes it along. Triggers are skipped, and the first collider that
// fails ends the check.
void Obstacle::CheckContent(Engine::ContentCheck& check) const {
    // A felled tree leaves the lane: every solid collider of it goes with objectsToDestroy, or the stump
    // would block the racer for ever.
    for (const auto* solid : GetNode().GetComponentsInChildren<Engine::Collider>(true)) {
        if (solid->IsTrigger()) {
            continue;
        }
        bool destroyed = false;
        for (const Engine::Node* step = &solid->GetNode(); step && !destroyed; step = step->Parent()) {
            destroyed =
                std::any_of(objectsToDestroy.begin(), objectsToDestroy.end(),
                            [&](const Engine::Ref<Engine::Node>& node) { return node.Get() == step; });
            // The tree's own node has been compared by now; going higher would accept nodes
            // outside the tree.
            if (step == &GetNode()) {
                break;
            }
        }
        if (!destroyed) {
            check.Fail("objectsToDestroy",
                       "the solid collider on '" + solid->GetNode().Name() +
                           "' is not among them: a felled tree would still block its lane");
            return;
        }
    }
}

void Obstacle::OnCreate() {
    PoolObject::OnCreate();
    // The felled effect comes to rest in the pool without being taken from it: room for it now, at load.
    if (const Pool::PoolEffect* felled = effect.Get()) {
        if (Pool::PoolManager* pool = Pool::PoolManager::Instance()) {
            pool->MakeRoom(felled->Group(), 1);
        }
    }
    if (Engine::Node* container = rendererContainer.Get()) {
        _renderer = container->GetComponentInChildren<Engine::Renderer>(true);
    }
    _animator = GetNode().GetComponent<Engine::Animator>();
    _hideAnimation = GetNode().GetComponent<HideObstacleAnimation>();
    _outlinable = GetNode().GetComponent<Engine::Outline>();
    // The renderer has to be looked up before this point, as the outline is given whatever was
    // found.
    if (Engine::Outline* outline = _outlinable.Get()) {
        outline->AddTarget(_renderer.Get(), 0);
    }
    _health = GetNode().GetComponent<Character::Health>();
    if (!_health) {
        Engine::Log::Error("Obstacle '" + GetNode().Path() + "': no Health on the tree; it can never fall");
    }
}

// The health-ended handler follows the tree's enabled state, so a tree switched off and on again still
// falls (a handler added only at creation would be gone after the first disable).
void Obstacle::OnEnable() {
    if (Character::Health* health = _health.Get()) {
        // Relies on OnCreate having filled _health. OnDisable removes the same object and method
        // pair, so repeated switching does not stack handlers.
        health->Ended.Add(this, &Obstacle::OnHealthEnded);
    }
}

void Obstacle::OnDisable() {
    if (Character::Health* health = _health.Get()) {
        health->Ended.Remove(this, &Obstacle::OnHealthEnded);
    }
}

float Obstacle::Radius() const {
    const Engine::CapsuleCollider* trunk = collider.Get();
    return trunk ? trunk->Radius() : 0.0f;
}

// A tree without Health counts as not alive, so TakeDamage answers false for it.
bool Obstacle::IsAlive() const {
    const Character::Health* health = _health.Get();
    return health && health->Value() > 0;
}

// Health goes first, so when a hit of 3 meets a health of 3, OnHealthEnded announces the fall
// before the hit itself is announced below. Listeners to the hit may thus find the tree already
// hidden. The answer is read last, from the health left after both.
bool Obstacle::TakeDamage(const Character::DealDamageInfo& info) {
    if (Character::Health* health = _health.Get()) {
        health->TakeDamage(info.Damage);
    }
    if (const ObstacleEventChannel* channel = eventChannel.Get()) {
        channel->CallTakeDamage(info);
    }
    return IsAlive();
}

void Obstacle::Select() {
    if (Engine::Outline* outline = _outlinable.Get()) {
        outline->SetEnabled(true);
    }
    if (const ObstacleEventChannel* channel = eventChannel.Get()) {
        channel->CallSelected(*this);
    }
}

void Obstacle::Deselect() {
    if (Engine::Outline* outline = _outlinable.Get()) {
        outline->SetEnabled(false);
    }
    if (const ObstacleEventChannel* channel = eventChannel.Get()) {
        channel->CallDeselected(*this);
    }
}

Engine::Vec3 Obstacle::GetNearestPosition(const Engine::Vec3& position) const {
    if (const Engine::Node* spot = Navigation::GetNearest(positionPoints, position)) {
        return spot->Position();
    }
    return GetNode().Position();
}

// Extents are half sizes: with a centre of (2, 3, 10) and extents of (0.5, 1, 0.2) the point lands
// at x 1.5 to 2.5, y 2 to 4 and z exactly 10. Both offsets follow the world axes, not the face's
// own rotation.
void Obstacle::MoveMultiplyPoint(const Engine::Vec3& dealerPosition) {
    Engine::Node* point = multiplyPoint.Get();
    const Engine::Collider* face = Navigation::GetNearest(boundsColliders, dealerPosition);
    if (!point || !face) {
        return;
    }
    const Engine::Bounds bounds = face->Bounds();
    const Engine::Vec3 center = bounds.center;
    const Engine::Vec3 extents = bounds.extents;
    Engine::Random& random = Engine::Random::Shared();
    const float rx = random.Range(-extents.x, extents.x);
    const float ry = random.Range(-extents.y, extents.y);
    point->SetPosition({center.x + rx, center.y + ry, center.z});
}

void Obstacle::PlayScaleAnimation() {
    if (Engine::Animator* animator = _animator.Get()) {
        animator->Play(HitTreeHash, 0, 0.0f);
    }
}

// The carve is switched off by itself, so the path opens even if its node is not listed in
// objectsToDestroy. The parts are deactivated rather than destroyed, which keeps the handles to
// them valid.
void Obstacle::Hide() {
    if (Pool::PoolEffect* destroyEffect = effect.Get()) {
        destroyEffect->Show();
    }
    if (auto* carve = GetNode().GetComponentInChildren<Engine::NavMeshObstacle>(true)) {
        carve->SetEnabled(false);
    }
    for (const Engine::Ref<Engine::Node>& part : objectsToDestroy) {
        if (Engine::Node* node = part.Get()) {
            node->SetActive(false);
        }
    }
}

void Obstacle::OnDestroy() {
    Pool::PoolEffect* felled = effect.Get();
    Pool::PoolManager* pool = Pool::PoolManager::Instance();
    if (!felled || !pool) {
        return;
    }
    // The effect's parent tells the two cases apart. The amount given back must match the 1
    // reserved in OnCreate, or the group's room drifts with every level.
    if (felled->GetNode().IsChildOf(&GetNode())) {
        // Still under the tree: it goes with it and never comes to rest.
        pool->GiveBackRoom(felled->Group(), 1);
    } else {
        // Resting in the pool since the tree fell: nothing takes it again, so it goes with its tree too
        // rather than piling up under the free container race after race.
        pool->Discard(*felled);
    }
}

// Fading is optional: a tree without HideObstacleAnimation keeps its look, here and in both resets
// below.
void Obstacle::HideWithTransparency() {
    if (HideObstacleAnimation* fade = _hideAnimation.Get()) {
        fade->Hide();
    }
}

void Obstacle::ResetTransparency() {
    if (HideObstacleAnimation* fade = _hideAnimation.Get()) {
        fade->Reset();
    }
}

void Obstacle::ResetTransparencyInstant() {
    if (HideObstacleAnimation* fade = _hideAnimation.Get()) {
        fade->ResetInstant();
    }
}

// Runs inside Health's own event, so listeners act while the damage call is still on the stack.
void Obstacle::OnHealthEnded() {
    if (const ObstacleEventChannel* channel = eventChannel.Get()) {
        channel->CallDestroyed(*this);
    }
}

} // namespace Gameplay::Obstacles

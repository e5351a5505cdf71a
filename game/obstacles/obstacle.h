#pragma once

#include "engine/core/name_hash.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "game/character/deal_damage_info.h"
#include "game/character/health.h"
#include "game/obstacles/obstacle_affiliation.h"
#include "game/pool/pool_object.h"

#include <cstdint>
#include <vector>

namespace Engine {
class ContentCheck;
class Animator;
class CapsuleCollider;
class Collider;
class Outline;
class Renderer;
} // namespace Engine
namespace Pool {
class PoolEffect;
}

namespace Gameplay::Obstacles {

class HideObstacleAnimation;
class ObstacleEventChannel;

// A tree of the course. Racers chop it from its standing spots; every hit takes from its Health and is
// announced on the shared channel, and a hit that leaves no health announces Destroyed first, from the
// middle of TakeDamage. The scene's ObstaclesManager answers Destroyed with Hide: the effect plays, the
// navigation carve is given back and the parts listed to destroy (the trunk collider among them, so
// finders stop seeing the tree) disappear. The tree's own node, health and IsActive stay as they are.
// Trees live and die with their level copy; they derive from PoolObject only for its cached node.
class Obstacle : public Pool::PoolObject {
public:
    ObstacleAffiliation belongsTo = ObstacleAffiliation::Enemy;
    Engine::Ref<Engine::Node> rendererContainer;
    Engine::Ref<Pool::PoolEffect> effect;
    Engine::Ref<Engine::Node> healthPoint;
    Engine::Ref<Engine::Node> multiplyPoint;
    // Where a racer stands to chop the tree; at least one.
    std::vector<Engine::Ref<Engine::Node>> positionPoints;
    Engine::Ref<Engine::CapsuleCollider> collider;
    // The faces the multiplier target may appear on; at least one.
    std::vector<Engine::Ref<Engine::Collider>> boundsColliders;
    std::vector<Engine::Ref<Engine::Node>> objectsToDestroy;
    Engine::Ref<ObstacleEventChannel> eventChannel;

    static constexpr int32_t HitTreeHash = Engine::HashName("HitTree");

    void Reflect(Engine::FieldVisitor& visitor) override;
    // A felled tree clears its lane: its solid colliders go with objectsToDestroy.
    void CheckContent(Engine::ContentCheck& check) const;
    void OnCreate() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    ObstacleAffiliation BelongsTo() const { return belongsTo; }
    Character::Health* Health() const { return _health.Get(); }
    Engine::Node* HealthPoint() const { return healthPoint.Get(); }
    Engine::Node* MultiplyPoint() const { return multiplyPoint.Get(); }
    // The trunk's radius; 0 without a trunk.
    float Radius() const;
    bool IsAlive() const;
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool active) { _isActive = active; }

    // Takes the hit's damage from Health, announces the hit and answers whether the tree still stands.
    bool TakeDamage(const Character::DealDamageInfo& info);
    void Select();
    void Deselect();
    // World position of the standing spot nearest to position (the earlier of equal ones); the tree's own
    // position when it has none.
    Engine::Vec3 GetNearestPosition(const Engine::Vec3& position) const;
    // Moves the multiply point to a random spot across and up the face nearest to the dealer, at the depth
    // of that face's centre. Without faces it stays where it is.
    void MoveMultiplyPoint(const Engine::Vec3& dealerPosition);
    // "HitTree" from its start, restarting it when it plays.
    void PlayScaleAnimation();
    void Hide();
    void HideWithTransparency();
    void ResetTransparency();
    void ResetTransparencyInstant();
    void Deactivate() { _isActive = false; }

private:
    void OnHealthEnded();

    Engine::Ref<Engine::Renderer> _renderer;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<Engine::Outline> _outlinable;
    Engine::Ref<HideObstacleAnimation> _hideAnimation;
    Engine::Ref<Character::Health> _health;
    bool _isActive = true;
};

} // namespace Gameplay::Obstacles

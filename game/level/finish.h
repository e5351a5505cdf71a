#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/pool/pool_effect.h"

#include <vector>

namespace Level {

// The celebration at a level's finish line: every time the player's body enters its trigger, its effects
// play in list order. Rivals pass through it unnoticed.
class Finish : public Engine::Component {
public:
    std::vector<Engine::Ref<Pool::PoolEffect>> effects;

    void OnTriggerEnter(Engine::Collider& other) override;
    void Reflect(Engine::FieldVisitor& visitor) override;
};

} // namespace Level

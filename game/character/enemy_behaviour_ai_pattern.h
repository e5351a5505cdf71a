#pragma once

#include "engine/content/asset.h"
#include "game/character/behaviour_step.h"

#include <string>
#include <vector>

namespace Gameplay::Character {

// A rival's authored behaviour over the course (content/patterns/): the steps it goes through, in order,
// as its progress grows. Shared by every level and rival that names it, and never changed at run time.
class EnemyBehaviourAiPattern : public Engine::Asset {
public:
    std::vector<BehaviourStep> steps;

    // Designer field: "steps".
    void Reflect(Engine::FieldVisitor& visitor) override;
    // A pattern needs at least one step and every step at least one picking rule.
    std::string Validate() const override;
};

} // namespace Gameplay::Character

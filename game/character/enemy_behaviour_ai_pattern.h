#pragma once

#include "engine/content/asset.h"

namespace Gameplay::Character {

// A rival's authored behaviour over the course (content/patterns/): the steps it goes through as its
// progress grows. The steps and their rules extend this asset.
class EnemyBehaviourAiPattern : public Engine::Asset {};

} // namespace Gameplay::Character

#pragma once

#include "engine/content/asset.h"
#include "engine/core/vector3.h"

namespace Packages::Cam::Scripts {

// How a following camera gets from where it is to its goal in one step. A settings asset: every follow
// action that names the same file shares one object, running state included.
class FollowTranslationPattern : public Engine::Asset {
public:
    // The camera's new position, from its current position and its goal.
    virtual Engine::Vec3 Use(Engine::Vec3 position, Engine::Vec3 target) = 0;
    virtual void Reset() {}
};

} // namespace Packages::Cam::Scripts

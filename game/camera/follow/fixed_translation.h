#pragma once

#include "game/camera/follow/follow_translation_pattern.h"

namespace Packages::Cam::Scripts {

// The camera jumps to its goal.
class FixedTranslation : public FollowTranslationPattern {
public:
    Engine::Vec3 Use(Engine::Vec3 /*position*/, Engine::Vec3 target) override { return target; }
};

} // namespace Packages::Cam::Scripts

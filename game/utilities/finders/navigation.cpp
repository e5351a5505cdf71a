/*
 * Tests a node against a view cone around another node's forward.
 */
#include "game/utilities/finders/navigation.h"

#include <algorithm>
#include <cmath>

namespace Utilities::Finders {

bool Navigation::InView(const Engine::Node& current, const Engine::Node& target, float viewAngle) {
    const Engine::Vec3 direction = (target.Position() - current.Position()).Normalized();
    // Rounding can push the dot slightly past 1, where acos gives NaN and the comparison is false.
    const float dot = std::clamp(Engine::Vec3::Dot(current.Forward(), direction), -1.0f, 1.0f);
    return std::acos(dot) < viewAngle;
}

} // namespace Utilities::Finders

/*
 * Registers each concrete finder class with the type registry under a fixed name.
 */
#include "game/utilities/finders/finder_types.h"

#include "engine/content/type_registry.h"
#include "game/utilities/finders/box_cast_finder.h"
#include "game/utilities/finders/box_overlap_finder.h"
#include "game/utilities/finders/in_radius_finder.h"
#include "game/utilities/finders/in_view_finder.h"
#include "game/utilities/finders/ray_direction_finder.h"
#include "game/utilities/finders/ray_finder.h"
#include "game/utilities/finders/sphere_cast_finder.h"
#include "game/utilities/finders/sphere_overlap_finder.h"

namespace Utilities::Finders {

// The strings are the names content uses, so they are independent of the C++ class names: renaming
// a class leaves content valid, while changing a string breaks content that uses the old one. A
// new finder needs its own line here before content can name it. The two overlap finders are
// registered individually.
void RegisterFinderTypes(Engine::TypeRegistry& registry) {
    registry.Register<RayFinder>("RayFinder");
    registry.Register<RayDirectionFinder>("RayDirectionFinder");
    registry.Register<SphereCastFinder>("SphereCastFinder");
    registry.Register<BoxCastFinder>("BoxCastFinder");
    registry.Register<InRadiusFinder>("InRadiusFinder");
    registry.Register<InViewFinder>("InViewFinder");
    registry.Register<BoxOverlapFinder>("BoxOverlapFinder");
    registry.Register<SphereOverlapFinder>("SphereOverlapFinder");
}

} // namespace Utilities::Finders

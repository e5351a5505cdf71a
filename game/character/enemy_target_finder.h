#pragma once

#include "engine/content/asset.h"
#include "engine/core/ref.h"
#include "game/character/target_finder.h"
#include "game/utilities/finders/in_view_finder.h"
#include "game/utilities/finders/sorted_finds.h"
#include "game/utilities/finders/sphere_cast_finder.h"

namespace Gameplay::Character {

class Enemy;

// A rival's finder a designer may pick instead of EnemyStepTargetFinder: no pattern step, just the tree
// nearest to straight ahead. Looking along world forward from the rival's lane centre (at the rival's
// height and z), it takes the tree with the smallest view angle that is not in the player's lane and
// stands at least MinAhead further on in z, then sweeps a sphere from the rival's centre point towards
// it; the tree that sweep meets first (it may be one in the way) becomes the target and Found is raised.
// When there is no such tree, or the sweep meets none, nothing changes.
class EnemyTargetFinder : public TargetFinder {
public:
    static constexpr float MinAhead = 1.5f;

    Engine::AssetRef<Utilities::Finders::InViewFinder> treesFinder;
    Engine::AssetRef<Utilities::Finders::SphereCastFinder> directionFinder;

    void Reflect(Engine::FieldVisitor& visitor) override;

    void Find() override;

private:
    // The rival on the same node, looked up when first needed.
    Enemy* Controller();

    Engine::Ref<Enemy> _controller;
    Utilities::Finders::SortedFinds<Obstacles::Obstacle> _byAngle;
};

} // namespace Gameplay::Character

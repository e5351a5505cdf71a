#pragma once

#include "engine/core/ref.h"
#include "game/character/target_finder.h"
#include "game/utilities/finders/sorted_finds.h"

namespace Utilities::Finders {
class RayDirectionFinder;
}

namespace Gameplay::Character {

// The player's finder: the nearest active tree of the player's lane on the main camera's centre line,
// not behind the racer. Find runs after every camera update while the finger is down; every change it
// makes is announced, Lost for the old tree before Found for the new one, and a target found again
// raises nothing.
class PlayerTargetFinder : public TargetFinder {
public:
    Engine::Ref<Utilities::Finders::RayDirectionFinder> treeFinder;

    void OnCreate() override;
    void Reflect(Engine::FieldVisitor& visitor) override;

    void Find() override;

    // The player's pick along a sight line: the first tree, nearest first, of the player's lane that is
    // active and not behind racerZ; null when there is none.
    static Obstacles::Obstacle*
    FirstPlayerTreeAhead(const Utilities::Finders::SortedFinds<Obstacles::Obstacle>& found, float racerZ);

private:
    Engine::Node* CameraNode();

    Engine::Ref<Engine::Node> _camera;
    Utilities::Finders::SortedFinds<Obstacles::Obstacle> _found;
};

} // namespace Gameplay::Character

#pragma once

#include "engine/scene/component.h"
#include "game/character/unit_point.h"

#include <map>
#include <vector>

namespace Gameplay::Character {

// The attachment points of a racer's model by name. The lookup is built once, at the racer's creation;
// a point listed twice keeps its first node (the later entry is reported and skipped).
class UnitPoints : public Engine::Component {
public:
    std::vector<UnitPoint> points;

    // Builds the lookup from `points`, in list order.
    UnitPoints* Initialize();
    // The node registered for the point, or null when the model has none.
    Engine::Node* operator[](UnitPointType pointType) const;

    void Reflect(Engine::FieldVisitor& visitor) override;

private:
    std::map<UnitPointType, Engine::Ref<Engine::Node>> _pointsDictionary;
};

} // namespace Gameplay::Character

#pragma once

#include "engine/physics/query_trigger_interaction.h"

#include <string>
#include <string_view>

namespace Engine {
class FieldVisitor;
}

namespace Utilities::Finders {

// A query's trigger mode as content writes it: "UseGlobal", "Ignore" or "Collide". Any other text fails
// the load at the field. The finder keeps one beside its mode, the way a layer mask keeps its names.
class TriggerInteractionField {
public:
    void Visit(Engine::FieldVisitor& visitor, std::string_view name, Engine::QueryTriggerInteraction& mode);

    static std::string_view ToName(Engine::QueryTriggerInteraction mode);
    static bool FromName(std::string_view name, Engine::QueryTriggerInteraction& mode);

private:
    std::string _name;
};

} // namespace Utilities::Finders

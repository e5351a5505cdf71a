/*
 * Converts a trigger mode to and from its content text through one table, letting a field visitor
 * read or replace the text in between.
 */
#include "game/utilities/finders/trigger_interaction_field.h"

#include "engine/content/field_visitor.h"

#include <array>
#include <utility>

namespace Utilities::Finders {

namespace {
using Mode = Engine::QueryTriggerInteraction;
constexpr std::array<std::pair<Mode, std::string_view>, 3> kNames = {{
    {Mode::UseGlobal, "UseGlobal"},
    {Mode::Ignore, "Ignore"},
    {Mode::Collide, "Collide"},
}};
} // namespace

std::string_view TriggerInteractionField::ToName(Mode mode) {
    for (const auto& [value, name] : kNames) {
        if (value == mode) {
            return name;
        }
    }
    // A mode missing from the table is named UseGlobal, the first entry.
    return kNames[0].second;
}

bool TriggerInteractionField::FromName(std::string_view name, Mode& mode) {
    for (const auto& [value, known] : kNames) {
        if (known == name) {
            mode = value;
            return true;
        }
    }
    // mode is left untouched here, so unknown text keeps the previous value.
    return false;
}

void TriggerInteractionField::Visit(Engine::FieldVisitor& visitor, std::string_view name, Mode& mode) {
    // Filled from the current mode first, so a visitor that leaves the text alone gives the same
    // mode back.
    _name = std::string(ToName(mode));
    visitor.Field(name, _name);
    if (!FromName(_name, mode)) {
        visitor.RejectField(name,
                            "expected one of \"UseGlobal\", \"Ignore\", \"Collide\", got \"" + _name + "\"");
    }
}

} // namespace Utilities::Finders

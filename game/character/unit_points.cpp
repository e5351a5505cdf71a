/*
 * Turns the designer's list of attachment points into a lookup by point type. Reflect fills
 * `points`, Initialize copies them into the map, and operator[] reads only that map, so a lookup
 * before Initialize finds nothing.
 */
#include "game/character/unit_points.h"

#include "engine/content/enum_names.h"
#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

#include <string>

namespace Gameplay::Character {

void UnitPoint::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("name", name);
    visitor.Field("transform", transform);
}

UnitPoints* UnitPoints::Initialize() {
    _pointsDictionary.clear();
    for (const UnitPoint& point : points) {
        // emplace leaves an existing key alone: if Center is listed with node A and then with node
        // B, A stays, even when A is unset.
        if (!_pointsDictionary.emplace(point.name, point.transform).second) {
            Engine::Log::Warning("UnitPoints on '" + GetNode().Name() + "': point " +
                                 std::string(Engine::EnumToName(point.name)) +
                                 " is listed twice; the first one is kept");
        }
    }
    return this;
}

Engine::Node* UnitPoints::operator[](UnitPointType pointType) const {
    // Unlike std::map's own operator[], find adds no entry for an unknown point.
    auto found = _pointsDictionary.find(pointType);
    return found == _pointsDictionary.end() ? nullptr : found->second.Get();
}

void UnitPoints::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("points", points);
}

} // namespace Gameplay::Character

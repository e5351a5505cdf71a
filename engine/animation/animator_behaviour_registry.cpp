/*
 * Keeps a map from type name to behaviour factory, along with the one field reader in force, which
 * is ReadNoFields until another is set. A type must be registered before a graph that names it is
 * loaded, because the loader looks the name up then and fails the load if it is absent.
 */
#include "engine/animation/animator_behaviour_registry.h"

#include "engine/content/json_values.h"

namespace Engine {

AnimatorBehaviourRegistry::AnimatorBehaviourRegistry()
    : _fieldReader(&AnimatorBehaviourRegistry::ReadNoFields) {}

// Made on the first call, so code that runs before main can already register into it.
AnimatorBehaviourRegistry& AnimatorBehaviourRegistry::Shared() {
    static AnimatorBehaviourRegistry registry;
    return registry;
}

void AnimatorBehaviourRegistry::Register(std::string typeName, Factory factory) {
    _factories[std::move(typeName)] = std::move(factory);
}

void AnimatorBehaviourRegistry::Unregister(std::string_view typeName) {
    if (auto it = _factories.find(typeName); it != _factories.end()) {
        _factories.erase(it);
    }
}

// The pointer leads into the map and ends with Unregister, so a caller that needs the factory for
// longer copies it.
const AnimatorBehaviourRegistry::Factory* AnimatorBehaviourRegistry::Find(std::string_view typeName) const {
    auto it = _factories.find(typeName);
    return it == _factories.end() ? nullptr : &it->second;
}

void AnimatorBehaviourRegistry::SetFieldReader(FieldReader reader) {
    _fieldReader = reader ? std::move(reader) : FieldReader(&AnimatorBehaviourRegistry::ReadNoFields);
}

bool AnimatorBehaviourRegistry::ReadNoFields(StateMachineBehaviour& /*behaviour*/,
                                             const nlohmann::json& fields, std::string& error) {
    if (fields.is_null()) {
        return true;
    }
    if (!fields.is_object()) {
        error = "expected an object";
        return false;
    }
    if (!fields.empty()) {
        const std::string& key = fields.begin().key();
        // Only the first key is reported, pointer first, as the loader expects: "/speed: unknown
        // field "speed"".
        JsonValues::AppendPointerToken(error, key);
        error += ": unknown field \"" + key + "\"";
        return false;
    }
    return true;
}

} // namespace Engine

/*
 * Reads a behaviour's designer fields through the content system's reader. The asset database it
 * resolves references with is a single static pointer, which BehaviourFieldAssets sets and puts
 * back.
 */
#include "engine/animation/behaviour_field_reader.h"

#include "engine/content/json_field_reader.h"
#include "engine/content/type_registry.h"

namespace Engine {

namespace {
AssetDatabase*& CurrentAssets() {
    static AssetDatabase* assets = nullptr;
    return assets;
}
} // namespace

// The previous pointer is saved before the new one is set, so nested scopes must end in reverse
// order.
BehaviourFieldAssets::BehaviourFieldAssets(AssetDatabase& assets) : _previous(CurrentAssets()) {
    CurrentAssets() = &assets;
}

BehaviourFieldAssets::~BehaviourFieldAssets() {
    CurrentAssets() = _previous;
}

AssetDatabase* BehaviourFieldAssets::Current() {
    return CurrentAssets();
}

bool ReadBehaviourFields(StateMachineBehaviour& behaviour, const nlohmann::json& fields, std::string& error) {
    const TypeRegistry& registry = TypeRegistry::Shared();
    const ReadContext context{"", &registry, CurrentAssets(), nullptr};
    JsonFieldReader reader(context);
    // The lookup uses the object's dynamic type; an unregistered type is only labelled
    // "behaviour".
    const TypeInfo* info = registry.FindByType(typeid(behaviour));
    if (reader.Read(fields, "", info ? std::string_view(info->name) : "behaviour", behaviour)) {
        return true;
    }
    const ContentError& problem = *reader.Error();
    error = problem.pointer.empty() ? problem.problem : problem.pointer + ": " + problem.problem;
    return false;
}

} // namespace Engine

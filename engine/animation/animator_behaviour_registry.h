#pragma once

#include "engine/animation/state_machine_behaviour.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

// The behaviour types graph files may name: type name -> factory. Graphs take the factory and the field
// reader at load time, so a loaded graph keeps working whatever is registered later.
//
// The field reader fills a new behaviour's designer fields from the "fields" object of its placement
// (an empty object when the file has none). On failure it returns false and sets the error to the
// problem, optionally led by a JSON pointer relative to "fields" ("/speed: expected a number"); the
// loader puts the file and the placement's pointer in front. The loader reads the fields once, into the
// placement's prototype; animators copy them from it through Reflect, so what a reader fills must be
// declared there. The default reader accepts only an empty or missing "fields"; the content system
// installs one that reads Reflect fields.
class AnimatorBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    using FieldReader = std::function<bool(StateMachineBehaviour& behaviour, const nlohmann::json& fields,
                                           std::string& error)>;

    AnimatorBehaviourRegistry();

    // The registry the loader uses unless it is given another.
    static AnimatorBehaviourRegistry& Shared();

    template <typename T> void Register(std::string typeName) {
        Register(std::move(typeName), [] { return std::make_unique<T>(); });
    }
    // Registering a name again replaces its factory.
    void Register(std::string typeName, Factory factory);
    void Unregister(std::string_view typeName);
    // The factory for a name, or null.
    const Factory* Find(std::string_view typeName) const;

    // An empty reader restores the default.
    void SetFieldReader(FieldReader reader);
    const FieldReader& GetFieldReader() const { return _fieldReader; }

    static bool ReadNoFields(StateMachineBehaviour& behaviour, const nlohmann::json& fields,
                             std::string& error);

private:
    std::map<std::string, Factory, std::less<>> _factories;
    FieldReader _fieldReader;
};

} // namespace Engine

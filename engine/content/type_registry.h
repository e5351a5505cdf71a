#pragma once

#include "engine/content/asset.h"
#include "engine/content/content_check.h"
#include "engine/content/content_error.h"
#include "engine/content/type_name.h"
#include "engine/scene/node.h"

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

class AssetDatabase;
class TypeRegistry;

// A type that content files can name: a component, an asset, a record or a polymorphic object such as a
// state behaviour.
struct TypeInfo {
    std::string name;
    const std::type_info* type = nullptr;
    // Components: attaches a new default T to the node with its hook mask.
    Component* (*addComponent)(Node& node) = nullptr;
    // Assets: a new default T.
    std::unique_ptr<Asset> (*createAsset)() = nullptr;
    // A new default T as a pointer to each base it was registered under (T itself, Component or Asset,
    // and the extra bases named at registration), as void*.
    std::vector<std::pair<const std::type_info*, void* (*)()>> factories;
    // Assets whose file has a format of its own instead of {"type", "fields"} (an animator graph): reads
    // the whole document (its "type" key included) into a new asset; false with the error set. Taken
    // from a static member of the type at registration:
    //   static bool ReadDocument(T& asset, const nlohmann::json& document, const std::string& path,
    //                            AssetDatabase& assets, ContentError& error);
    // `assets` is the database loading it, for references to other assets inside the document.
    bool (*readDocument)(Asset& asset, const nlohmann::json& document, const std::string& path,
                         AssetDatabase& assets, ContentError& error) = nullptr;
    // Assets with a format of their own also describe it for `lumberlane schema`: a whole JSON Schema
    // document, from a static member of the type taken at registration:
    //   static void DocumentSchema(const TypeRegistry& registry, nlohmann::json& schema);
    void (*documentSchema)(const TypeRegistry& registry, nlohmann::json& schema) = nullptr;
    // The type's own content rule (see ContentCheck), from a member of the type taken at registration:
    //   void CheckContent(ContentCheck& check) const;
    // The loader calls it on every component a document builds and every asset file it loads.
    void (*checkContent)(const Object& object, ContentCheck& check) = nullptr;

    bool IsComponent() const { return addComponent != nullptr; }
    bool IsAsset() const { return createAsset != nullptr; }
};

// Types by content name. Registration is explicit: every module has a registration function
// (Register<Module>Types, called from RegisterEngineTypes or the game's own) that the app and tests call,
// so nothing depends on static initialisers surviving the static libraries' link. A type is named after
// itself, without its namespaces, unless given another name.
//
//   registry.Register<Health>();                                        // component "Health"
//   registry.Register<Gameplay::FogSettings>();                         // asset "FogSettings"
//   registry.Register<IdleState, StateMachineState>();                  // creatable as a StateMachineState
//   registry.Register<AnimatorGraphAsset>("AnimatorGraph");             // a name of its own
class TypeRegistry {
public:
    // The registry the app fills at start-up and that copies use by default.
    static TypeRegistry& Shared();

    // Registers T (default-constructible) under a name. Registering the same type under the same name
    // again does nothing; a name taken by another type, or a type already named otherwise, is refused
    // with a logged error.
    template <typename T, typename... Bases> bool Register(std::string name);
    template <typename T, typename... Bases> bool Register() {
        return Register<T, Bases...>(UnqualifiedTypeName<T>());
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* FindByType(const std::type_info& type) const;
    template <typename T> const TypeInfo* FindByType() const { return FindByType(typeid(T)); }

    // A new default object of the type, as a pointer to the base (as void*); null when the type was not
    // registered under that base. The caller owns the object.
    static void* CreateAs(const TypeInfo& info, const std::type_info& base);
    template <typename Base> std::unique_ptr<Base> Create(std::string_view name) const {
        const TypeInfo* info = Find(name);
        return std::unique_ptr<Base>(info ? static_cast<Base*>(CreateAs(*info, typeid(Base))) : nullptr);
    }
    // Attaches a new component of the named type; null when the name is not a component type.
    Component* AddComponent(Node& node, std::string_view name) const;

    // A document the program starts from, which must hold a component of the named type: `validate`
    // refuses a content folder without the file, or whose document holds none ("scenes/race.json" and
    // the game's states manager).
    struct RequiredDocument {
        std::string path;
        std::string componentType;
    };
    void RequireDocument(std::string path, std::string componentType);
    const std::vector<RequiredDocument>& RequiredDocuments() const { return _requiredDocuments; }

    size_t Count() const { return _types.size(); }
    // Every registered type, by name.
    std::vector<const TypeInfo*> Types() const;

private:
    bool Add(TypeInfo info);

    std::deque<TypeInfo> _types;
    std::map<std::string, const TypeInfo*, std::less<>> _byName;
    std::unordered_map<std::type_index, const TypeInfo*> _byType;
    std::vector<RequiredDocument> _requiredDocuments;
};

template <typename T, typename... Bases> bool TypeRegistry::Register(std::string name) {
    static_assert(std::default_initializable<T>, "registered types are default-constructible");
    static_assert((std::derived_from<T, Bases> && ...), "T derives from every extra base");
    TypeInfo info;
    info.name = std::move(name);
    info.type = &typeid(T);
    info.factories.emplace_back(&typeid(T), []() -> void* { return new T(); });
    if constexpr (std::derived_from<T, Component>) {
        info.addComponent = [](Node& node) -> Component* {
            return node.AttachComponent(std::make_unique<T>(), HookMaskOf<T>());
        };
        info.factories.emplace_back(&typeid(Component),
                                    []() -> void* { return static_cast<Component*>(new T()); });
    }
    if constexpr (std::derived_from<T, Asset>) {
        info.createAsset = []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); };
        info.factories.emplace_back(&typeid(Asset), []() -> void* { return static_cast<Asset*>(new T()); });
        if constexpr (requires(T & asset, const nlohmann::json& document, const std::string& path,
                               AssetDatabase& assets, ContentError& error) {
                          T::ReadDocument(asset, document, path, assets, error);
                      }) {
            info.readDocument = [](Asset& asset, const nlohmann::json& document, const std::string& path,
                                   AssetDatabase& assets, ContentError& error) -> bool {
                return T::ReadDocument(static_cast<T&>(asset), document, path, assets, error);
            };
        }
        if constexpr (requires(const TypeRegistry& registry, nlohmann::json& schema) {
                          T::DocumentSchema(registry, schema);
                      }) {
            info.documentSchema = [](const TypeRegistry& registry, nlohmann::json& schema) {
                T::DocumentSchema(registry, schema);
            };
        }
    }
    if constexpr (requires(const T& object, ContentCheck& check) { object.CheckContent(check); }) {
        info.checkContent = [](const Object& object, ContentCheck& check) {
            static_cast<const T&>(object).CheckContent(check);
        };
    }
    (info.factories.emplace_back(&typeid(Bases), []() -> void* { return static_cast<Bases*>(new T()); }),
     ...);
    return Add(std::move(info));
}

} // namespace Engine

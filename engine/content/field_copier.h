#pragma once

#include "engine/content/field_visitor.h"
#include "engine/content/type_registry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// Copies designer values between two objects of the same type through their Reflect: one visit records
// the source's fields on a tape, a second plays them onto the destination. Values are copied, lists
// resized, owned objects re-created by type, and every reference goes through an optional remap (tree
// copies point references into the copy). The tape is kept between copies, so a copier reused for many
// objects allocates only for the values themselves.
class FieldCopier {
public:
    // Maps a reference's target to the copy's; returns the source target to keep it.
    using RemapFunction = Object* (*)(const void* context, Object* source);

    explicit FieldCopier(const TypeRegistry& registry = TypeRegistry::Shared()) : _registry(registry) {}

    // The source is only read; Reflect is non-const because the same declaration also writes.
    template <typename T>
    bool Copy(const T& source, T& destination, RemapFunction remap = nullptr, const void* context = nullptr) {
        return CopyWith(
            [](void* object, FieldVisitor& visitor) { static_cast<T*>(object)->Reflect(visitor); },
            const_cast<T*>(&source), &destination, remap, context);
    }

    // Why the last copy failed (an owned object of an unregistered type, or a Reflect that visits different
    // fields on two objects of one type).
    const std::string& Problem() const { return _problem; }

    // One visited field of the source: a kind (checked on replay), a plain value stored inline, or what
    // the kind needs (a string's address, a list's size, a reference's target, an owned object's type).
    struct TapeEntry {
        enum class Kind : uint8_t {
            Bool,
            Int,
            Float,
            String,
            Vec2,
            Vec3,
            Vec2Int,
            Vec3Int,
            Quat,
            Color,
            Color8,
            Double,
            Integer,
            Enum,
            List,
            Ref,
            Owned,
            Dependency
        };
        Kind kind;
        alignas(8) unsigned char value[16];
        const void* pointer = nullptr;
        int64_t number = 0;
    };

private:
    using ReflectFunction = void (*)(void*, FieldVisitor&);
    bool CopyWith(ReflectFunction reflect, void* source, void* destination, RemapFunction remap,
                  const void* context);

    const TypeRegistry& _registry;
    std::vector<TapeEntry> _tape;
    std::string _problem;
};

// A copy of an object of a registered type derived from Base, made through the registry and Reflect (the
// dynamic type's fields are copied when Reflect is virtual); null when the type is not registered under
// Base.
template <typename Base>
std::unique_ptr<Base> Clone(const Base& source, const TypeRegistry& registry = TypeRegistry::Shared()) {
    const TypeInfo* info = registry.FindByType(typeid(source));
    if (!info) {
        return nullptr;
    }
    std::unique_ptr<Base> copy(static_cast<Base*>(TypeRegistry::CreateAs(*info, typeid(Base))));
    if (!copy) {
        return nullptr;
    }
    FieldCopier copier(registry);
    if (!copier.Copy(source, *copy)) {
        return nullptr;
    }
    return copy;
}

} // namespace Engine

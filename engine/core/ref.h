#pragma once

#include "engine/core/object.h"

#include <concepts>
#include <type_traits>

namespace Engine {

// A non-owning handle to an Object that answers null once the object is destroyed. This is what "present"
// means in the game: set, and not destroyed. Resolving is a table lookup and allocates nothing.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) {
            _slot = static_cast<const Object*>(object)->Slot();
        }
    }
    template <typename U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : _slot(other.Slot()) {}

    T* Get() const { return static_cast<T*>(Object::Resolve(_slot)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the handle was ever set, even if its object is gone since.
    bool IsSet() const { return _slot.generation != 0; }
    void Reset() { _slot = {}; }
    ObjectSlot Slot() const { return _slot; }

    // Checked downcast: null when the object is gone or not a U.
    template <typename U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(Get())); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectSlot _slot;
};

// The game's "present": set and not destroyed, and false from the moment destruction is requested, so
// a test right after a Destroy in the same frame already answers false.
template <typename T> bool IsPresent(const T* object) {
    return object && !static_cast<const Object*>(object)->IsDestroying();
}
template <typename T> bool IsPresent(const Ref<T>& ref) {
    return IsPresent(ref.Get());
}

} // namespace Engine

#pragma once

#include "engine/core/object.h"

#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace Engine {

// Identifies a handler so it can be removed: an object and a member function, or a caller-chosen key.
struct HandlerKey {
    const void* owner = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};

    friend bool operator==(const HandlerKey& a, const HandlerKey& b) {
        return a.owner == b.owner && std::memcmp(a.method, b.method, sizeof(a.method)) == 0;
    }

    template <typename T, typename M> static HandlerKey Of(const T* owner, M method) {
        static_assert(sizeof(M) <= sizeof(HandlerKey::method), "member pointer too large for a handler key");
        HandlerKey key;
        key.owner = owner;
        std::memcpy(key.method, &method, sizeof(M));
        return key;
    }
    static HandlerKey Of(const void* key) {
        HandlerKey result;
        result.owner = key;
        return result;
    }
};

// A list of handlers raised synchronously. Raising calls the handlers in subscription order over the list
// as it stood when the raise began: a handler removed during the raise still runs this time, one added
// during it does not. The list is shared copy-on-write, so a raise that changes nothing allocates nothing.
// A handler bound to an Object is skipped once that object is destroyed.
template <typename... Args> class Event {
public:
    // obj->method(args...), removable by the same object and method.
    template <typename T> void Add(T* object, void (T::*method)(Args...)) {
        Append(
            HandlerKey::Of(object, method), [object, method](Args... args) { (object->*method)(args...); },
            AsObject(object));
    }
    template <typename T> void Remove(T* object, void (T::*method)(Args...)) {
        RemoveKey(HandlerKey::Of(object, method));
    }
    // Any callable, removable by the key.
    template <typename F> void Add(const void* key, F&& handler) {
        Append(HandlerKey::Of(key), std::function<void(Args...)>(std::forward<F>(handler)), {});
    }
    void Remove(const void* key) { RemoveKey(HandlerKey::Of(key)); }

    bool HasListeners() const { return _handlers && !_handlers->empty(); }
    size_t ListenerCount() const { return _handlers ? _handlers->size() : 0; }
    bool Contains(const HandlerKey& key) const {
        if (_handlers) {
            for (const auto& handler : *_handlers) {
                if (handler.key == key) {
                    return true;
                }
            }
        }
        return false;
    }
    template <typename T> bool Contains(T* object, void (T::*method)(Args...)) const {
        return Contains(HandlerKey::Of(object, method));
    }
    void Clear() { _handlers.reset(); }

    void Raise(Args... args) const {
        if (!HasListeners()) {
            return;
        }
        std::shared_ptr<const List> snapshot = _handlers; // keeps this raise's list alive through changes
        for (const Handler& handler : *snapshot) {
            if (handler.owner.generation != 0 && !Object::Resolve(handler.owner)) {
                continue;
            }
            handler.call(args...);
        }
    }

private:
    struct Handler {
        HandlerKey key;
        std::function<void(Args...)> call;
        ObjectSlot owner;
    };
    using List = std::vector<Handler>;

    template <typename T> static ObjectSlot AsObject(T* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return object ? static_cast<const Object*>(object)->Slot() : ObjectSlot{};
        } else {
            return {};
        }
    }

    // A raise in progress holds another reference to the list; copy it before changing it.
    List& Writable() {
        if (!_handlers) {
            _handlers = std::make_shared<List>();
        } else if (_handlers.use_count() > 1) {
            _handlers = std::make_shared<List>(*_handlers);
        }
        return *_handlers;
    }

    void Append(HandlerKey key, std::function<void(Args...)> call, ObjectSlot owner) {
        Writable().push_back(Handler{key, std::move(call), owner});
    }

    void RemoveKey(const HandlerKey& key) {
        if (!Contains(key)) {
            return;
        }
        List& list = Writable();
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->key == key) {
                list.erase(it);
                return;
            }
        }
    }

    std::shared_ptr<List> _handlers;
};

} // namespace Engine

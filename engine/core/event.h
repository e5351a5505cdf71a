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
// A handler whose key is an Object is bound to it: once that object is destroyed the handler is neither
// called nor counted, and it is dropped from the list at the next point no raise is running. Adding a
// handler under a key already present does nothing, so subscribing twice still calls once.
template <typename... Args> class Event {
public:
    Event() = default;
    // A copy takes the handlers but not the lifetime scoped subscriptions watch.
    Event(const Event& other) : _handlers(other._handlers) {}
    Event& operator=(const Event& other) {
        _handlers = other._handlers;
        return *this;
    }

    // obj->method(args...), removable by the same object and method.
    template <typename T> void Add(T* object, void (T::*method)(Args...)) {
        // The key already holds the object and the method, so the handler calls through it and no
        // std::function is made (an object with a member pointer does not fit in its inline buffer).
        Append(Handler{HandlerKey::Of(object, method), {}, &CallMember<T>, AsObject(object)});
    }
    template <typename T> void Remove(T* object, void (T::*method)(Args...)) {
        RemoveKey(HandlerKey::Of(object, method));
    }
    // Any callable, removable by the key. A key that is an Object (a component passing `this`) binds the
    // handler to that object's lifetime.
    template <typename K, typename F>
    requires(!std::is_member_function_pointer_v<std::decay_t<F>>) void Add(const K* key, F&& handler) {
        Append(Handler{HandlerKey::Of(static_cast<const void*>(key)),
                       std::function<void(Args...)>(std::forward<F>(handler)), nullptr, AsObject(key)});
    }
    void Remove(const void* key) { RemoveKey(HandlerKey::Of(key)); }

    // Live handlers only: one whose owner is gone does not count.
    bool HasListeners() const { return ListenerCount() > 0; }
    size_t ListenerCount() const {
        if (!_handlers) {
            return 0;
        }
        size_t live = 0;
        for (const auto& handler : *_handlers) {
            live += IsLive(handler) ? 1 : 0;
        }
        if (live != _handlers->size()) {
            DropDead();
        }
        return live;
    }
    bool Contains(const HandlerKey& key) const {
        if (_handlers) {
            for (const auto& handler : *_handlers) {
                if (handler.key == key && IsLive(handler)) {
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
    // Makes room for `count` handlers now, so subscribing up to that many later allocates nothing (an
    // object made at load time whose listeners come and go while it plays), from inside a raise too: the
    // spare list a change during a raise copies into gets the same room.
    void Reserve(size_t count) {
        Writable().reserve(count);
        if (!_spare) {
            _spare = std::make_shared<List>();
        }
        if (_spare.use_count() == 1) {
            _spare->reserve(count);
        }
    }

    void Raise(Args... args) const {
        if (!_handlers || _handlers->empty()) {
            return;
        }
        bool sawDead = false;
        {
            std::shared_ptr<const List> snapshot = _handlers; // keeps this raise's list alive through changes
            for (const Handler& handler : *snapshot) {
                if (!IsLive(handler)) {
                    sawDead = true;
                    continue;
                }
                handler.Call(args...);
            }
        }
        if (sawDead) {
            DropDead();
        }
    }

    // Watched by scoped subscriptions, so one that outlives its event does not reach into it.
    std::weak_ptr<const void> Lifetime() const {
        if (!_lifetime) {
            _lifetime = std::make_shared<char>();
        }
        return _lifetime;
    }

private:
    struct Handler {
        HandlerKey key;
        // A callable added under a key; empty for an object's member function, which `member` calls.
        std::function<void(Args...)> call;
        void (*member)(const HandlerKey& key, Args... args) = nullptr;
        ObjectSlot owner;

        void Call(Args... args) const {
            if (member != nullptr) {
                member(key, args...);
            } else {
                call(args...);
            }
        }
    };

    // The object and member function HandlerKey::Of stored in the key, called.
    template <typename T> static void CallMember(const HandlerKey& key, Args... args) {
        void (T::*method)(Args...);
        std::memcpy(&method, key.method, sizeof method);
        (static_cast<T*>(const_cast<void*>(key.owner))->*method)(args...);
    }
    using List = std::vector<Handler>;

    template <typename T> static ObjectSlot AsObject(const T* object) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return object ? static_cast<const Object*>(object)->Slot() : ObjectSlot{};
        } else {
            return {};
        }
    }
    static bool IsLive(const Handler& handler) {
        return handler.owner.generation == 0 || Object::Resolve(handler.owner) != nullptr;
    }

    // A raise in progress holds another reference to the list; copy it before changing it. The copy goes
    // into the list an earlier change left behind once no raise holds that one any more, so handlers that
    // subscribe from inside a raise (objects enabled by the event they then listen to) allocate nothing
    // after the first time: the two lists take turns.
    List& Writable() {
        if (!_handlers) {
            _handlers = std::make_shared<List>();
        } else if (_handlers.use_count() > 1) {
            if (_spare && _spare.use_count() == 1) {
                *_spare = *_handlers;
            } else {
                _spare = std::make_shared<List>(*_handlers);
            }
            _spare.swap(_handlers);
        }
        return *_handlers;
    }

    // Only when no raise holds the list: dropping then cannot change what a running raise sees.
    void DropDead() const {
        if (_handlers && _handlers.use_count() == 1) {
            std::erase_if(*_handlers, [](const Handler& handler) { return !IsLive(handler); });
        }
    }

    void Append(Handler added) {
        if (Contains(added.key)) {
            return;
        }
        List& list = Writable();
        std::erase_if(list, [&](const Handler& handler) { return handler.key == added.key; }); // a dead one
        list.push_back(std::move(added));
    }

    void RemoveKey(const HandlerKey& key) {
        if (!_handlers) {
            return;
        }
        bool present = false;
        for (const auto& handler : *_handlers) {
            present = present || handler.key == key;
        }
        if (!present) {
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

    mutable std::shared_ptr<List> _handlers;
    // The list replaced by the last copy-on-write, kept for the next one (see Writable).
    std::shared_ptr<List> _spare;
    mutable std::shared_ptr<char> _lifetime;
};

} // namespace Engine

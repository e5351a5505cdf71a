#pragma once

#include "engine/core/quat.h"
#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/pool/pool_object.h"
#include "game/pool/pool_queue.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Pool {

// The scene's object pool. Resting objects wait deactivated under FreeContainer(), in one first-in
// first-out queue per group key (the template's name); taking one for a key with nothing resting makes a
// new copy of the template. The pool never refuses, and destroys only what it is told to Discard.
//
// Users reach it through Instance(). Lists handed to it are lists of handles, so an element destroyed
// meanwhile reads as absent.
class PoolManager : public Engine::Component {
public:
    // The pool created most recently; null once that pool is destroyed.
    static PoolManager* Instance();

    // Designer-set: where resting objects wait; may be empty.
    Engine::Ref<Engine::Node> freeContainer;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;
    void OnDestroy() override;

    // freeContainer when present, otherwise this component's own node.
    Engine::Node* FreeContainer() const;

    // An object for the template under parent (null: a scene root), at the world origin with the identity
    // rotation: the oldest one resting under the template's name, re-parented, or a new copy. Activated
    // (OnPop) either way. Null only when there is no template or it cannot be copied (both logged).
    template <std::derived_from<PoolObject> T> T* PopOrCreate(const T* templateObject, Engine::Node* parent) {
        return PopOrCreate(templateObject, Engine::Vec3::Zero(), Engine::Quat::Identity(), parent);
    }
    // The same at a world position and rotation.
    template <std::derived_from<PoolObject> T>
    T* PopOrCreate(const T* templateObject, const Engine::Vec3& position, const Engine::Quat& rotation,
                   Engine::Node* parent);

    // Puts an object in use to rest: OnPush (deactivates it), under FreeContainer(), at the back of the
    // queue of groupKey. An object already resting is left where it is.
    void Push(std::string_view groupKey, PoolObject& value);

    // Pushes every present element (through its own Push), from the first on, then empties the list.
    // No list: nothing happens.
    template <std::derived_from<PoolObject> T> void ClearList(std::vector<Engine::Ref<T>>* list);

    // With a list and a present item: removes the item's first occurrence from the list and pushes the
    // item. Otherwise nothing happens (the item stays as it is).
    template <std::derived_from<PoolObject> T>
    void HideObject(const std::type_identity_t<Engine::Ref<T>>& item, std::vector<Engine::Ref<T>>* list);

    // Pre-fills the pool with count new copies of the template, made under parent at the world origin
    // and pushed at once. A count of 0 or less does nothing.
    void Load(const PoolObject* templateObject, int count, Engine::Node* parent);
    // Makes copies of the template as Load does until this pool has made count copies under its name in
    // all, so that taking up to count at once later copies nothing (a user's designer-set prewarm, at the
    // start). Users sharing a template share the copies: each asks for the number it needs, not on top of
    // the others.
    void Prewarm(const PoolObject* templateObject, int count, Engine::Node* parent);

    // Room for count more objects to come to rest under the key without growing anything (its queue, the
    // free container's children): for objects pushed without ever being taken, such as a tree's felled
    // effect, announced when they are made so a race's pushes allocate nothing. Each push under the key
    // takes one of the room; GiveBackRoom returns room for an object that will never come (destroyed).
    void MakeRoom(std::string_view groupKey, size_t count);
    void GiveBackRoom(std::string_view groupKey, size_t count);

    // Destroys a resting object for good: out of its queue at once, its node at the end of the frame. For
    // objects no user will take again, such as a felled tree's effect once its tree is gone, which would
    // otherwise wait under FreeContainer() for the rest of the session. An object in use is left alone.
    void Discard(PoolObject& value);

    // Entries in the queue of a key (destroyed ones included until they are reached).
    size_t RestingCount(std::string_view groupKey) const;

private:
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using KindCheck = bool (*)(const PoolObject&);

    // Takes the front entry of the key's queue when it is of the kind asked for. Null when there is no
    // entry, when the entry's object was destroyed or is being destroyed (the entry is dropped) or when it
    // is of another kind (logged; the entry stays for a caller asking for its kind).
    template <std::derived_from<PoolObject> T> T* Pop(std::string_view groupKey) {
        return static_cast<T*>(PopFront(groupKey, [](const PoolObject& object) {
            if constexpr (std::is_same_v<T, PoolObject>) {
                return true;
            } else {
                return Engine::ComponentCast<T>(&object) != nullptr;
            }
        }));
    }
    PoolObject* PopFront(std::string_view groupKey, KindCheck isKind);

    // A copy of the template's node tree under parent at the world placement, named exactly as the
    // template; its component matching the template. Null when the copy fails (logged).
    template <std::derived_from<PoolObject> T>
    T* CreateObject(const T& templateObject, const Engine::Vec3& position, const Engine::Quat& rotation,
                    Engine::Node* parent) {
        return dynamic_cast<T*>(CopyObject(templateObject, position, rotation, parent));
    }
    PoolObject* CopyObject(const PoolObject& templateObject, const Engine::Vec3& position,
                           const Engine::Quat& rotation, Engine::Node* parent);

    // Takes a resting object out of its queue without touching its node.
    void Remove(PoolObject& value);
    friend class PoolObject;

    static void ReportMissingTemplate(std::string_view operation);

    PoolQueue& QueueOf(std::string_view groupKey);

    std::unordered_map<std::string, PoolQueue, KeyHash, std::equal_to<>> _objects;
    // Room announced with MakeRoom and not yet taken, by key and in all.
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> _room;
    size_t _roomTotal = 0;
    size_t _prewarmed = 0; // copies made by Prewarm, every key
    // Copies made by key, for Prewarm.
    std::unordered_map<std::string, size_t, KeyHash, std::equal_to<>> _made;
};

template <std::derived_from<PoolObject> T>
T* PoolManager::PopOrCreate(const T* templateObject, const Engine::Vec3& position,
                            const Engine::Quat& rotation, Engine::Node* parent) {
    if (!templateObject) {
        ReportMissingTemplate("PopOrCreate");
        return nullptr;
    }
    T* object = Pop<T>(templateObject->Group());
    if (!object) {
        object = CreateObject(*templateObject, position, rotation, parent);
        if (!object) {
            return nullptr;
        }
    } else {
        object->SetTransform(position, rotation, parent);
    }
    object->OnPop();
    return object;
}

template <std::derived_from<PoolObject> T> void PoolManager::ClearList(std::vector<Engine::Ref<T>>* list) {
    if (!list) {
        return;
    }
    // By index: a Push that touches the list cannot invalidate the walk.
    for (size_t i = 0; i < list->size(); ++i) {
        if (T* element = (*list)[i].Get()) {
            element->Push();
        }
    }
    list->clear();
}

template <std::derived_from<PoolObject> T>
void PoolManager::HideObject(const std::type_identity_t<Engine::Ref<T>>& item,
                             std::vector<Engine::Ref<T>>* list) {
    T* present = item.Get();
    if (!list || !present) {
        return;
    }
    if (auto found = std::find(list->begin(), list->end(), item); found != list->end()) {
        list->erase(found);
    }
    present->Push();
}

} // namespace Pool

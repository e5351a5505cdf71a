/*
 * Keeps objects between uses in queues by group key, and counts the copies made and the room
 * announced. A user's object comes from PopFront or, failing that, CopyObject, and returns through
 * Push. Push sets the object's _restingIn handle, while PopFront and Remove clear it, so the
 * handle has to change together with the queue entry. _roomTotal stays the sum of the counts in
 * _room, so the two are changed together as well.
 */
#include "game/pool/pool_manager.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "game/pool/template_copy.h"

#include <algorithm>
#include <string>

namespace Pool {

namespace {
Engine::Ref<PoolManager> g_instance;
}

PoolManager* PoolManager::Instance() {
    return g_instance.Get();
}

void PoolManager::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("freeContainer", freeContainer);
}

void PoolManager::OnCreate() {
    g_instance = this;
}

void PoolManager::OnDestroy() {
    // A pool created later may have taken over the instance; destroying the older one must not
    // clear it.
    if (g_instance.Get() == this) {
        g_instance.Reset();
    }
}

Engine::Node* PoolManager::FreeContainer() const {
    if (Engine::Node* container = freeContainer.Get()) {
        return container;
    }
    return &GetNode();
}

void PoolManager::Push(std::string_view groupKey, PoolObject& value) {
    // A second push would put the object in a queue twice and later hand it to two users at once.
    if (value.IsResting()) {
        return;
    }
    value.OnPush();
    value.GetNode().SetParent(FreeContainer());
    QueueOf(groupKey).Enqueue(&value);
    value._restingIn = this;
    // The check for zero keeps the unsigned count from wrapping: after MakeRoom of 2, three pushes
    // leave 1, 0 and 0.
    if (auto room = _room.find(groupKey); room != _room.end() && room->second > 0) {
        --room->second;
        --_roomTotal;
    }
}

PoolQueue& PoolManager::QueueOf(std::string_view groupKey) {
    // Looked up by view first, so a string is built only for a key's first use.
    auto queue = _objects.find(groupKey);
    if (queue == _objects.end()) {
        queue = _objects.emplace(std::string(groupKey), PoolQueue{}).first;
    }
    return queue->second;
}

void PoolManager::MakeRoom(std::string_view groupKey, size_t count) {
    auto room = _room.find(groupKey);
    if (room == _room.end()) {
        room = _room.emplace(std::string(groupKey), 0).first;
    }
    room->second += count;
    _roomTotal += count;
    PoolQueue& queue = QueueOf(groupKey);
    // Sized for what rests now plus what is still to come: 3 resting and a room of 2 reserve 5
    // entries.
    queue.Reserve(queue.Count() + room->second);
    Engine::Node* container = FreeContainer();
    // All keys share the container, so the total counts here: rooms of 2 and 4 under two keys ask
    // for 6 more children.
    container->ReserveChildren(container->ChildCount() + _roomTotal);
}

void PoolManager::GiveBackRoom(std::string_view groupKey, size_t count) {
    if (auto room = _room.find(groupKey); room != _room.end()) {
        // Pushes may have used up part of the room already: giving back 3 when 1 is left returns
        // 1.
        const size_t returned = std::min(count, room->second);
        room->second -= returned;
        _roomTotal -= returned;
    }
}

void PoolManager::Load(const PoolObject* templateObject, int count, Engine::Node* parent) {
    if (!templateObject) {
        ReportMissingTemplate("Load");
        return;
    }
    for (int i = 0; i < count; ++i) {
        PoolObject* copy =
            CopyObject(*templateObject, Engine::Vec3::Zero(), Engine::Quat::Identity(), parent);
        // A failed copy ends the load; the copies pushed before it stay in the pool.
        if (!copy) {
            return;
        }
        copy->Push();
    }
}

void PoolManager::Prewarm(const PoolObject* templateObject, int count, Engine::Node* parent) {
    if (!templateObject) {
        ReportMissingTemplate("Prewarm");
        return;
    }
    // Copies in use count too, not just resting ones. If one user asks for 5 and another then asks
    // for 8 under the same name, the second call makes 3.
    const auto made = _made.find(templateObject->Group());
    const int already = made == _made.end() ? 0 : static_cast<int>(made->second);
    if (count <= already) {
        return;
    }
    Load(templateObject, count - already, parent);
    // The copies taken later go under parent, alongside those of other templates prewarmed there.
    _prewarmed += static_cast<size_t>(count - already);
    if (parent) {
        parent->ReserveChildren(parent->ChildCount() + _prewarmed);
    }
}

size_t PoolManager::RestingCount(std::string_view groupKey) const {
    auto queue = _objects.find(groupKey);
    return queue == _objects.end() ? 0 : queue->second.Count();
}

PoolObject* PoolManager::PopFront(std::string_view groupKey, KindCheck isKind) {
    auto queue = _objects.find(groupKey);
    if (queue == _objects.end() || queue->second.Empty()) {
        return nullptr;
    }
    // Looks at one entry per call. With a destroyed object in front and a live one behind it, this
    // call drops the first and returns null, so PopOrCreate makes a copy; the next call gets the
    // live one.
    PoolObject* front = queue->second.Peek().Get();
    if (front && !isKind(*front)) {
        // Two templates of different kinds share a name. The object stays for a caller of its own kind.
        Engine::Log::Error("PoolManager: the object resting under '" + std::string(groupKey) +
                           "' is of another kind than asked for; a new copy is made instead");
        return nullptr;
    }
    queue->second.Dequeue();
    if (!front) {
        return nullptr;
    }
    // The entry has left the queue, so the mark goes even if the object is rejected below.
    front->_restingIn.Reset();
    // Destruction requested this frame: it would vanish in its new user's hands at the end of the frame.
    if (front->IsDestroying() || front->GetNode().IsDestroying()) {
        return nullptr;
    }
    return front;
}

PoolObject* PoolManager::CopyObject(const PoolObject& templateObject, const Engine::Vec3& position,
                                    const Engine::Quat& rotation, Engine::Node* parent) {
    // Without a parent the copy goes to the pool's own scene.
    Engine::Scene& scene = parent ? parent->GetScene() : GetScene();
    Engine::Component* copy = CopyTemplate(templateObject, scene, parent, Placement{position, rotation});
    if (copy) {
        auto made = _made.find(templateObject.Group());
        if (made == _made.end()) {
            made = _made.emplace(templateObject.Group(), 0).first;
        }
        // Counted for Load and PopOrCreate alike, as Prewarm compares against every copy made
        // under the name.
        ++made->second;
    }
    return static_cast<PoolObject*>(copy);
}

void PoolManager::Discard(PoolObject& value) {
    // Also leaves alone an object resting in another pool, whose queue this one cannot clear.
    if (value._restingIn.Get() != this) {
        return;
    }
    Remove(value);
    value.GetNode().GetScene().Destroy(&value.GetNode());
}

// Push takes its key from the caller, so the entry may lie under another key than the current
// Group(). That queue is tried first, and the full search runs only when it has no such entry.
void PoolManager::Remove(PoolObject& value) {
    auto own = _objects.find(value.Group());
    if (own == _objects.end() || !own->second.Remove(&value)) {
        // Renamed while resting: look through the other queues.
        for (auto& [key, queue] : _objects) {
            if (queue.Remove(&value)) {
                break;
            }
        }
    }
    value._restingIn.Reset();
}

void PoolManager::ReportMissingTemplate(std::string_view operation) {
    Engine::Log::Error("PoolManager: " + std::string(operation) + " was given no template");
}

} // namespace Pool

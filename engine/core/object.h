#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// Identity of a live object in the handle table: a slot index and the generation the slot had when the
// object took it. A slot's generation changes every time an object leaves it, so a stale identity can
// never resolve to a later occupant.
struct ObjectSlot {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object
};

// Base of nodes, components and assets: a name and a unique id. Objects are not copyable; their handle
// slot is released when they are destroyed, which turns every Ref to them null.
class Object {
public:
    explicit Object(std::string name = {});
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) {
        _name = std::move(name);
        NameChanged();
    }
    // Unique for the run; never reused.
    uint64_t Id() const { return _id; }
    ObjectSlot Slot() const { return _slot; }
    // True from the moment the object's destruction is requested (scene objects destroy at the end of
    // the frame); plain objects are never pending.
    virtual bool IsDestroying() const { return false; }

    // Resolves a slot to its live object, or nullptr when the object is gone.
    static Object* Resolve(ObjectSlot slot);
    static size_t LiveCount();

protected:
    // After SetName, for an owner that indexes objects by name.
    virtual void NameChanged() {}

private:
    std::string _name;
    uint64_t _id;
    ObjectSlot _slot;
};

} // namespace Engine

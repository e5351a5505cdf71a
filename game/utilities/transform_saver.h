#pragma once

#include "engine/core/quat.h"
#include "engine/core/vector3.h"

#include <cstdint>
#include <span>
#include <unordered_map>

namespace Engine {
class Node;
}

namespace Utilities {

// Remembers node placements to put them back later. World and local saves share one entry per node:
// restore with Load what was saved with Save, and with LoadLocal what was saved with SaveLocal.
class TransformSaver {
public:
    struct TransformValues {
        Engine::Vec3 Position;
        Engine::Quat Rotation;

        TransformValues(Engine::Vec3 position, Engine::Quat rotation)
            : Position(position), Rotation(rotation) {}
    };

    // World position and rotation, replacing an earlier entry for the node.
    void Save(const Engine::Node& node);
    // Local position and rotation, replacing an earlier entry for the node.
    void SaveLocal(const Engine::Node& node);
    // Sets the world position, then the world rotation, from the node's entry; nothing without one.
    void Load(Engine::Node& node) const;
    // Sets the local position, then the local rotation, from the node's entry; nothing without one.
    void LoadLocal(Engine::Node& node) const;

    // The single forms for each node in order; null entries are skipped.
    void Save(std::span<Engine::Node* const> nodes);
    void SaveLocal(std::span<Engine::Node* const> nodes);
    void Load(std::span<Engine::Node* const> nodes) const;
    void LoadLocal(std::span<Engine::Node* const> nodes) const;

    bool HasEntry(const Engine::Node& node) const;

private:
    const TransformValues* Find(const Engine::Node& node) const;
    void Store(const Engine::Node& node, TransformValues values);

    // Keyed by object id, which is never reused, so a later node can never pick up a destroyed node's
    // entry.
    std::unordered_map<uint64_t, TransformValues> _defaultValues;
};

} // namespace Utilities

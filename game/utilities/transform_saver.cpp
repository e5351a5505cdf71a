/*
 * Stores a position and a rotation per node id and writes them back on request. World and local
 * saves end in one store helper, and loads go through one lookup. An entry carries no mark of its
 * space, so the caller has to pair the calls.
 */
#include "game/utilities/transform_saver.h"

#include "engine/scene/node.h"

namespace Utilities {

void TransformSaver::Save(const Engine::Node& node) {
    Store(node, {node.Position(), node.Rotation()});
}

void TransformSaver::SaveLocal(const Engine::Node& node) {
    Store(node, {node.LocalPosition(), node.LocalRotation()});
}

void TransformSaver::Load(Engine::Node& node) const {
    if (const TransformValues* values = Find(node)) {
        node.SetPosition(values->Position);
        node.SetRotation(values->Rotation);
    }
}

void TransformSaver::LoadLocal(Engine::Node& node) const {
    if (const TransformValues* values = Find(node)) {
        node.SetLocalPosition(values->Position);
        node.SetLocalRotation(values->Rotation);
    }
}

void TransformSaver::Save(std::span<Engine::Node* const> nodes) {
    for (Engine::Node* node : nodes) {
        if (node) {
            Save(*node);
        }
    }
}

void TransformSaver::SaveLocal(std::span<Engine::Node* const> nodes) {
    for (Engine::Node* node : nodes) {
        if (node) {
            SaveLocal(*node);
        }
    }
}

// World placements depend on order within a hierarchy: a parent placed after its child carries the
// child along, so parents should come first in the list.
void TransformSaver::Load(std::span<Engine::Node* const> nodes) const {
    for (Engine::Node* node : nodes) {
        if (node) {
            Load(*node);
        }
    }
}

void TransformSaver::LoadLocal(std::span<Engine::Node* const> nodes) const {
    for (Engine::Node* node : nodes) {
        if (node) {
            LoadLocal(*node);
        }
    }
}

bool TransformSaver::HasEntry(const Engine::Node& node) const {
    return Find(node) != nullptr;
}

// The pointer leads into the map, so a later store for the same node changes the values behind it.
const TransformSaver::TransformValues* TransformSaver::Find(const Engine::Node& node) const {
    const auto found = _defaultValues.find(node.Id());
    return found == _defaultValues.end() ? nullptr : &found->second;
}

void TransformSaver::Store(const Engine::Node& node, TransformValues values) {
    // Unlike operator[], insert_or_assign needs no default constructor, which TransformValues
    // lacks.
    _defaultValues.insert_or_assign(node.Id(), values);
}

} // namespace Utilities

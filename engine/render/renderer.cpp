/*
 * Manages material slots across three vectors with matching indexes: the shared reference, an
 * owner for shared materials held alive, and the renderer's own copy. Shared getters never clone;
 * GetMaterial and GetMaterials clone on first use through Instance. ResizeSlots gives the vectors
 * one length, which the indexing relies on.
 */
#include "engine/render/renderer.h"

#include "engine/content/field_visitor.h"
#include "engine/render/material.h"

#include <algorithm>

namespace Engine {

void Renderer::Reflect(FieldVisitor& visitor) {
    visitor.Field("meshName", _meshName);
    visitor.Field("sharedMaterials", _sharedMaterials);
}

void Renderer::OnCreate() {
    // Reflect handles only _sharedMaterials, so the other two vectors are sized here before they
    // are indexed.
    ResizeSlots(_sharedMaterials.size());
    for (size_t slot = 0; slot < _sharedMaterials.size(); ++slot) {
        Material* material = _sharedMaterials[slot].Get();
        // lock gives an owner only if a shared_ptr already holds the material; otherwise the slot
        // keeps just its reference.
        _kept[slot] = material ? material->weak_from_this().lock() : nullptr;
    }
}

void Renderer::ResizeSlots(size_t count) {
    _sharedMaterials.resize(count);
    _kept.resize(count);
    _instances.resize(count);
}

Material* Renderer::Drawn(size_t slot) const {
    // The bounds check covers slots filled through Reflect before _instances has been resized to
    // match.
    if (slot < _instances.size() && _instances[slot]) {
        return _instances[slot].get();
    }
    return _sharedMaterials[slot].Get();
}

Material* Renderer::GetSharedMaterial() const {
    return _sharedMaterials.empty() ? nullptr : Drawn(0);
}

std::vector<Material*> Renderer::GetSharedMaterials() const {
    std::vector<Material*> materials;
    for (size_t slot = 0; slot < _sharedMaterials.size(); ++slot) {
        materials.push_back(Drawn(slot));
    }
    return materials;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    // This must run before the owner is stored, because the pointer overload resets _kept[0].
    SetSharedMaterial(material.get());
    _kept[0] = std::move(material);
}

void Renderer::SetSharedMaterial(Material* material) {
    // Creates slot 0 if there is none; slots from 1 up keep their materials and copies.
    ResizeSlots(std::max<size_t>(_sharedMaterials.size(), 1));
    _sharedMaterials[0] = material;
    _kept[0].reset();
    _instances[0].reset();
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    // Clearing first drops the old copies; resizing alone would keep them in the slots that
    // remain.
    _sharedMaterials.clear();
    _kept.clear();
    _instances.clear();
    ResizeSlots(materials.size());
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        // The pointer is read before the move below empties the entry.
        _sharedMaterials[slot] = materials[slot].get();
        _kept[slot] = std::move(materials[slot]);
    }
}

void Renderer::SetSharedMaterials(const std::vector<Material*>& materials) {
    _sharedMaterials.clear();
    _kept.clear();
    _instances.clear();
    ResizeSlots(materials.size());
    for (size_t slot = 0; slot < materials.size(); ++slot) {
        _sharedMaterials[slot] = materials[slot];
    }
}

Material* Renderer::Instance(size_t slot) {
    ResizeSlots(_sharedMaterials.size());
    // Cloned once, so later writes to the shared material do not reach the copy. A slot without a
    // shared material stays null, and the next call tries again.
    if (!_instances[slot]) {
        if (Material* shared = _sharedMaterials[slot].Get()) {
            _instances[slot] = shared->Clone();
        }
    }
    return _instances[slot].get();
}

Material* Renderer::GetMaterial() {
    return _sharedMaterials.empty() ? nullptr : Instance(0);
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> materials;
    for (size_t slot = 0; slot < _sharedMaterials.size(); ++slot) {
        // Null results are kept so that positions still match slots.
        materials.push_back(Instance(slot));
    }
    return materials;
}

} // namespace Engine

#include "engine/render/renderer.h"

#include "engine/render/material.h"

namespace Engine {

Material* Renderer::GetSharedMaterial() const {
    return _slots.empty() ? nullptr : _slots.front().material.get();
}

std::vector<Material*> Renderer::GetSharedMaterials() const {
    std::vector<Material*> materials;
    for (const Slot& slot : _slots) {
        materials.push_back(slot.material.get());
    }
    return materials;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_slots.empty()) {
        _slots.emplace_back();
    }
    _slots.front() = {std::move(material), false};
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _slots.clear();
    for (auto& material : materials) {
        _slots.push_back({std::move(material), false});
    }
}

Material* Renderer::Instance(size_t slot) {
    Slot& entry = _slots[slot];
    if (!entry.instanced && entry.material) {
        entry.material = entry.material->Clone();
        entry.instanced = true;
    }
    return entry.material.get();
}

Material* Renderer::GetMaterial() {
    return _slots.empty() ? nullptr : Instance(0);
}

std::vector<Material*> Renderer::GetMaterials() {
    std::vector<Material*> materials;
    for (size_t slot = 0; slot < _slots.size(); ++slot) {
        materials.push_back(Instance(slot));
    }
    return materials;
}

} // namespace Engine

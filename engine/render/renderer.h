#pragma once

#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Material;

// Draws a mesh of its node with one material per sub-mesh. The materials start as shared assets; the
// first call to GetMaterial/GetMaterials gives the renderer its own copies (once per slot) and it keeps
// using them, so what the game writes there (a fade, a paint colour) affects this renderer only. The
// shared accessors return what the renderer draws with: the copy once one was made. Setting a shared
// material replaces the slot, copy included.
class Renderer : public Component {
public:
    const std::string& MeshName() const { return _meshName; }
    void SetMeshName(std::string meshName) { _meshName = std::move(meshName); }

    size_t MaterialCount() const { return _slots.size(); }

    Material* GetSharedMaterial() const;
    std::vector<Material*> GetSharedMaterials() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // Slot 0's own copy, made on first use; null when the renderer has no material.
    Material* GetMaterial();
    // Own copies of every slot.
    std::vector<Material*> GetMaterials();
    // Whether the slot draws with an own copy.
    bool HasInstance(size_t slot) const { return slot < _slots.size() && _slots[slot].instanced; }

private:
    struct Slot {
        std::shared_ptr<Material> material;
        bool instanced = false;
    };

    Material* Instance(size_t slot);

    std::string _meshName;
    std::vector<Slot> _slots;
};

} // namespace Engine

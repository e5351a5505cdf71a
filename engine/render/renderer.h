#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <cstddef>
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
//
// Designer fields: "meshName" and "sharedMaterials" (Material asset paths, one per slot). A copy of the
// renderer (CopyTree, a prefab instance) shares the source's shared materials, not the copy the source
// may have made for itself: what the game wrote into the source's own material is the source's state, and
// the copy makes its own copy of the shared material when it is first asked for one.
class Renderer : public Component {
public:
    const std::string& MeshName() const { return _meshName; }
    void SetMeshName(std::string meshName) { _meshName = std::move(meshName); }

    size_t MaterialCount() const { return _sharedMaterials.size(); }

    Material* GetSharedMaterial() const;
    std::vector<Material*> GetSharedMaterials() const;
    // A material made in code is kept alive by the renderer; an asset (from the AssetDatabase) is not.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterial(Material* material);
    void SetSharedMaterial(std::nullptr_t) { SetSharedMaterial(static_cast<Material*>(nullptr)); }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    void SetSharedMaterials(const std::vector<Material*>& materials);

    // Slot 0's own copy, made on first use; null when the renderer has no material.
    Material* GetMaterial();
    // Own copies of every slot.
    std::vector<Material*> GetMaterials();
    // Whether the slot draws with an own copy.
    bool HasInstance(size_t slot) const { return slot < _instances.size() && _instances[slot] != nullptr; }

    void Reflect(FieldVisitor& visitor) override;
    // Keeps alive the code-made materials a loaded or copied renderer shares.
    void OnCreate() override;

private:
    Material* Instance(size_t slot);
    Material* Drawn(size_t slot) const;
    void ResizeSlots(size_t count);

    std::string _meshName;
    // What each slot draws with until it has its own copy.
    std::vector<Ref<Material>> _sharedMaterials;
    // Per slot: the code-made shared material held alive, and the own copy (both may be null).
    std::vector<std::shared_ptr<Material>> _kept;
    std::vector<std::shared_ptr<Material>> _instances;
};

} // namespace Engine

#pragma once

#include "engine/content/asset.h"
#include "engine/content/field_visitor.h"

#include <string>
#include <vector>

namespace Engine {

// The names of the 32 layers (content/settings/layers.json). Entry i names layer i; missing entries and
// empty names leave a layer unnamed. Applied to Engine::Layers at start-up, before any prefab or scene
// that names a layer is loaded.
class LayerSettings final : public Asset {
public:
    std::vector<std::string> names;

    void Reflect(FieldVisitor& visitor) override { visitor.Field("names", names); }
    // At most 32 names, layer 0 named "Default", no name used twice.
    std::string Validate() const override;
    void Apply() const;
};

} // namespace Engine

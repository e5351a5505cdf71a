#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

#include <concepts>
#include <string>

namespace Engine {

class FieldVisitor;

// Base of designer-made data objects (settings, event channels, patterns, graphs). Each asset file is
// loaded once by the AssetDatabase and shared by reference for the run; some assets also hold running
// state (listeners, shared counters). The object's name is the file name without folder and extension.
class Asset : public Object {
public:
    Asset() = default;

    // Designer fields, declared once (loading, writing, copies, validation).
    virtual void Reflect(FieldVisitor& visitor);
    // A problem the fields cannot express on their own (e.g. "needs at least one step"), or empty. Asked
    // after loading; a non-empty answer fails the load with that text.
    virtual std::string Validate() const { return {}; }

    // Path of the file relative to the content root, e.g. "settings/layers.json"; empty for an asset
    // made in code.
    const std::string& Path() const { return _path; }
    void SetPath(std::string path) { _path = std::move(path); }

private:
    std::string _path;
};

// A designer field naming an asset by its file path: a Ref to a shared asset, spelled for the reader.
template <std::derived_from<Asset> T> using AssetRef = Ref<T>;

} // namespace Engine

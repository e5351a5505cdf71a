#pragma once

#include "engine/window/mesh_file.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// A mesh on the GPU: one vertex array per sub-mesh (positions and normals interleaved, 32-bit indices).
struct GpuMesh {
    struct SubMesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        ColorRGBA color;
    };
    std::vector<SubMesh> subMeshes;
    Vec3 boundsMin;
    Vec3 boundsMax;
    Vec3 Center() const { return (boundsMin + boundsMax) * 0.5f; }

    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;
};

// The meshes renderers name, read from <content>/meshes/<name>.glb on first use and kept. A mesh that is
// missing or unreadable is drawn as a one-unit box (in the renderer's colour), with one warning per name.
class MeshLibrary {
public:
    explicit MeshLibrary(std::filesystem::path contentFolder)
        : _folder(std::move(contentFolder) / "meshes") {}

    const GpuMesh& Get(const std::string& name);
    // The names that fell back to the box, in the order they were asked for.
    const std::vector<std::string>& Missing() const { return _missing; }

private:
    std::filesystem::path _folder;
    std::unordered_map<std::string, std::unique_ptr<GpuMesh>> _meshes;
    std::vector<std::string> _missing;
};

} // namespace Engine

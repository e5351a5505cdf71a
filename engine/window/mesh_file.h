#pragma once

#include "engine/core/color.h"
#include "engine/core/vector3.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// A mesh as read from a glTF 2.0 binary file: one sub-mesh per primitive of its first mesh, in order, so
// sub-mesh i is drawn with a renderer's material slot i. A sub-mesh beyond the renderer's slots shows the
// colour of its glTF material.
struct MeshData {
    struct SubMesh {
        std::vector<Vec3> positions;
        std::vector<Vec3> normals;
        std::vector<uint32_t> indices;
        ColorRGBA color = ColorRGBA::White();
    };
    std::vector<SubMesh> subMeshes;
    Vec3 boundsMin;
    Vec3 boundsMax;
};

// Reads a .glb: triangles with positions (normals made flat when the file has none) and indices of
// any size. False with the reason in `error` for a missing or malformed file.
bool ReadMeshFile(const std::filesystem::path& file, MeshData& mesh, std::string& error);

// A one-unit box centred on the origin in one colour: what a missing mesh is drawn as.
MeshData StandInMesh(ColorRGBA color);

} // namespace Engine

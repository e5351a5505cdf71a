/*
 * Uploads meshes to OpenGL and keeps them by name. MeshLibrary::Get reads a file on the first
 * request, falls back to the box when that fails, and hands the arrays to GpuMesh, which makes the
 * vertex array and buffers for each sub-mesh and deletes them when destroyed. Both creation and
 * destruction therefore need the OpenGL context to be current.
 */
#include "engine/window/mesh_library.h"

#include "engine/core/log.h"
#include "engine/window/gl.h"

namespace Engine {

// Expects as many normals as positions, since both are read with the same index.
GpuMesh::GpuMesh(const MeshData& data) : boundsMin(data.boundsMin), boundsMax(data.boundsMax) {
    for (const MeshData::SubMesh& source : data.subMeshes) {
        SubMesh sub;
        sub.color = source.color;
        sub.indexCount = static_cast<int>(source.indices.size());
        std::vector<float> vertices;
        vertices.reserve(source.positions.size() * 6);
        for (size_t i = 0; i < source.positions.size(); ++i) {
            const Vec3 p = source.positions[i];
            const Vec3 n = source.normals[i];
            vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
        }
        glGenVertexArrays(1, &sub.vertexArray);
        glBindVertexArray(sub.vertexArray);
        glGenBuffers(1, &sub.vertexBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, sub.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Six floats make a 24-byte vertex: position at byte 0 for location 0, normal at byte 12
        // for location 1, as the lit vertex shader declares them.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glGenBuffers(1, &sub.indexBuffer);
        // The vertex array records this binding, so it must still be bound here and be unbound
        // only afterwards.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sub.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(source.indices.size() * sizeof(uint32_t)), source.indices.data(),
                     GL_STATIC_DRAW);
        glBindVertexArray(0);
        subMeshes.push_back(sub);
    }
}

GpuMesh::~GpuMesh() {
    for (SubMesh& sub : subMeshes) {
        glDeleteBuffers(1, &sub.vertexBuffer);
        glDeleteBuffers(1, &sub.indexBuffer);
        glDeleteVertexArrays(1, &sub.vertexArray);
    }
}

// The reference stays valid while the library lives: entries are not removed, and the map holds
// pointers, so a rehash does not move the meshes.
const GpuMesh& MeshLibrary::Get(const std::string& name) {
    const auto found = _meshes.find(name);
    if (found != _meshes.end()) {
        return *found->second;
    }
    MeshData data;
    std::string error;
    if (name.empty() || !ReadMeshFile(_folder / (name + ".glb"), data, error)) {
        Log::Warning("mesh '" + name +
                     "' drawn as a box: " + (name.empty() ? "the renderer names no mesh" : error));
        _missing.push_back(name);
        data = StandInMesh(ColorRGBA::White());
    }
    // The box is stored under the failed name too, so a later request finds it and neither reads
    // the disk nor warns again.
    auto& slot = _meshes[name];
    slot = std::make_unique<GpuMesh>(data);
    return *slot;
}

} // namespace Engine

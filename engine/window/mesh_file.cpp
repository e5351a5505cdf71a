/*
 * Turns the first mesh of a glTF binary into plain position, normal and index arrays, or builds a
 * unit box in their place. ReadMeshFile loads the model through tinygltf and takes its primitives
 * in turn: the accessor readers copy raw bytes into typed vectors, the indices are checked against
 * the vertex count, and FlatNormals fills in where the file's normals cannot be used. The index
 * check has to come before FlatNormals, which looks positions up by index without checking. After
 * a true result each sub-mesh has one normal per position and no index past its positions, which
 * GpuMesh relies on.
 */
#include "engine/window/mesh_file.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace Engine {

namespace {

// The accessor's elements as floats (VEC3 of float only); false when it is not that.
bool ReadVec3s(const tinygltf::Model& model, int accessorIndex, std::vector<Vec3>& out) {
    // tinygltf marks an absent reference with -1, so both ends are checked before the cast to
    // size_t, which would turn -1 into a huge index.
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) {
        return false;
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<size_t>(accessorIndex)];
    // glTF allows an accessor without a buffer view, which stays at -1 here; it is refused because
    // there are no stored bytes to copy.
    if (accessor.type != TINYGLTF_TYPE_VEC3 || accessor.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
        accessor.bufferView < 0 || accessor.bufferView >= static_cast<int>(model.bufferViews.size())) {
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
        return false;
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(view.buffer)].data;
    // A stride of 0 means tightly packed, 12 bytes for three floats; a larger one steps over other
    // data interleaved in the same view.
    const size_t stride = view.byteStride != 0 ? view.byteStride : 12;
    const size_t start = view.byteOffset + accessor.byteOffset;
    // The last element needs only its own 12 bytes, not a full stride: 3 elements at stride 24
    // from offset 0 need 24 * 2 + 12 = 60 bytes. A count of 0 skips the test, since count - 1
    // would wrap.
    if (accessor.count > 0 && start + stride * (accessor.count - 1) + 12 > data.size()) {
        return false;
    }
    out.resize(accessor.count);
    for (size_t i = 0; i < accessor.count; ++i) {
        float xyz[3];
        // Copied through memcpy because the bytes need not be aligned for a float.
        std::memcpy(xyz, &data[start + stride * i], 12);
        out[i] = {xyz[0], xyz[1], xyz[2]};
    }
    return true;
}

// Widens 8, 16 or 32-bit unsigned indices to 32 bits, so later code handles one index type. Other
// component types give false, and the range test is the one in ReadVec3s with the index size in
// place of 12.
bool ReadIndices(const tinygltf::Model& model, int accessorIndex, std::vector<uint32_t>& out) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) {
        return false;
    }
    const tinygltf::Accessor& accessor = model.accessors[static_cast<size_t>(accessorIndex)];
    if (accessor.type != TINYGLTF_TYPE_SCALAR || accessor.bufferView < 0 ||
        accessor.bufferView >= static_cast<int>(model.bufferViews.size())) {
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(accessor.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) {
        return false;
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(view.buffer)].data;
    size_t size = 0;
    switch (accessor.componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        size = 1;
        break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
        size = 2;
        break;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        size = 4;
        break;
    default:
        return false;
    }
    const size_t stride = view.byteStride != 0 ? view.byteStride : size;
    const size_t start = view.byteOffset + accessor.byteOffset;
    if (accessor.count > 0 && start + stride * (accessor.count - 1) + size > data.size()) {
        return false;
    }
    out.resize(accessor.count);
    for (size_t i = 0; i < accessor.count; ++i) {
        uint32_t value = 0;
        // Only the low bytes are filled, so value must start at 0 and the host must be
        // little-endian, as glTF data is: the bytes 34 12 (hex) become 0x1234.
        std::memcpy(&value, &data[start + stride * i], size);
        out[i] = value;
    }
    return true;
}

// Gives the three corners of each triangle the triangle's own normal, from the cross product of
// two edges, so the winding decides which way it faces. A vertex shared between triangles ends
// with the normal of the last one that uses it, and a vertex outside the triangles keeps Up.
void FlatNormals(MeshData::SubMesh& sub) {
    sub.normals.assign(sub.positions.size(), Vec3::Up());
    for (size_t i = 0; i + 2 < sub.indices.size(); i += 3) {
        const Vec3 a = sub.positions[sub.indices[i]];
        const Vec3 b = sub.positions[sub.indices[i + 1]];
        const Vec3 c = sub.positions[sub.indices[i + 2]];
        const Vec3 normal = Vec3::Cross(b - a, c - a).Normalized();
        for (size_t k = 0; k < 3; ++k) {
            sub.normals[sub.indices[i + k]] = normal;
        }
    }
}

} // namespace

// Stops at the first primitive it cannot use. The mesh is cleared once the file has loaded and
// then filled as primitives pass, so after a false result it may hold the earlier sub-meshes
// without bounds; callers must not draw it. MeshLibrary replaces it with the box.
bool ReadMeshFile(const std::filesystem::path& file, MeshData& mesh, std::string& error) {
    if (!std::filesystem::is_regular_file(file)) {
        error = file.string() + ": no such file";
        return false;
    }
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string warning;
    if (!loader.LoadBinaryFromFile(&model, &error, &warning, file.string())) {
        error = file.string() + ": " + (error.empty() ? "not a glTF binary" : error);
        return false;
    }
    if (model.meshes.empty()) {
        error = file.string() + ": holds no mesh";
        return false;
    }
    mesh = {};
    constexpr float big = std::numeric_limits<float>::max();
    // The limits start inside out, so the first position replaces both; they then grow across the
    // sub-meshes, giving one box for the whole mesh.
    Vec3 lo{big, big, big};
    Vec3 hi{-big, -big, -big};
    for (const tinygltf::Primitive& primitive : model.meshes[0].primitives) {
        if (primitive.mode != TINYGLTF_MODE_TRIANGLES && primitive.mode != -1) {
            error = file.string() + ": only triangles are drawn";
            return false;
        }
        MeshData::SubMesh sub;
        const auto position = primitive.attributes.find("POSITION");
        if (position == primitive.attributes.end() || !ReadVec3s(model, position->second, sub.positions)) {
            error = file.string() + ": a primitive without float positions";
            return false;
        }
        if (primitive.indices >= 0) {
            if (!ReadIndices(model, primitive.indices, sub.indices)) {
                error = file.string() + ": unreadable indices";
                return false;
            }
        } else {
            // Without indices the vertices are taken in stored order, three to a triangle, so the
            // list is simply 0, 1, 2 and so on.
            sub.indices.resize(sub.positions.size());
            for (size_t i = 0; i < sub.indices.size(); ++i) {
                sub.indices[i] = static_cast<uint32_t>(i);
            }
        }
        for (uint32_t index : sub.indices) {
            if (index >= sub.positions.size()) {
                error = file.string() + ": an index past the vertices";
                return false;
            }
        }
        const auto normal = primitive.attributes.find("NORMAL");
        // The size test comes last because it needs the vector the reader has just filled. Normals
        // of the wrong count are discarded, as FlatNormals assigns the whole vector anew.
        if (normal == primitive.attributes.end() || !ReadVec3s(model, normal->second, sub.normals) ||
            sub.normals.size() != sub.positions.size()) {
            FlatNormals(sub);
        }
        if (primitive.material >= 0 && primitive.material < static_cast<int>(model.materials.size())) {
            const std::vector<double>& factor =
                model.materials[static_cast<size_t>(primitive.material)].pbrMetallicRoughness.baseColorFactor;
            // Without a material or a four-part factor the sub-mesh keeps its default white.
            if (factor.size() == 4) {
                sub.color = {static_cast<float>(factor[0]), static_cast<float>(factor[1]),
                             static_cast<float>(factor[2]), static_cast<float>(factor[3])};
            }
        }
        for (const Vec3& p : sub.positions) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        mesh.subMeshes.push_back(std::move(sub));
    }
    if (mesh.subMeshes.empty()) {
        error = file.string() + ": the mesh has no primitives";
        return false;
    }
    mesh.boundsMin = lo;
    mesh.boundsMax = hi;
    return true;
}

// Six faces of four corners give 24 vertices and 36 indices. The corners are not shared between
// faces because each needs a different normal in each face it touches.
MeshData StandInMesh(ColorRGBA color) {
    MeshData mesh;
    MeshData::SubMesh sub;
    sub.color = color;
    // The six faces, each its own four corners so the shading stays flat.
    const Vec3 axes[3] = {Vec3::Right(), Vec3::Up(), Vec3::Forward()};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-1.0f, 1.0f}) {
            const Vec3 n = axes[axis] * side;
            // The other two axes, halved, span the face: for axis 2 they are axes 0 and 1. They
            // are the same for both sides, only the normal and the centre flip.
            const Vec3 u = axes[(axis + 1) % 3] * 0.5f;
            const Vec3 v = axes[(axis + 2) % 3] * 0.5f;
            const Vec3 c = n * 0.5f;
            // Taken before the corners are added, so it is the index of this face's first corner:
            // 0, 4, 8 up to 20.
            const auto first = static_cast<uint32_t>(sub.positions.size());
            for (const Vec3& corner : {c - u - v, c + u - v, c + u + v, c - u + v}) {
                sub.positions.push_back(corner);
                sub.normals.push_back(n);
            }
            // Outward faces wound as the shipped meshes are: (b - a) x (c - a) along the normal.
            if (Vec3::Dot(Vec3::Cross(u, v), n) > 0) {
                sub.indices.insert(sub.indices.end(),
                                   {first, first + 1, first + 2, first, first + 2, first + 3});
            } else {
                sub.indices.insert(sub.indices.end(),
                                   {first, first + 2, first + 1, first, first + 3, first + 2});
            }
        }
    }
    mesh.subMeshes.push_back(std::move(sub));
    mesh.boundsMin = {-0.5f, -0.5f, -0.5f};
    mesh.boundsMax = {0.5f, 0.5f, 0.5f};
    return mesh;
}

} // namespace Engine

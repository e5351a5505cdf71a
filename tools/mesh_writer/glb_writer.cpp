/*
 * Serialises a mesh into one in-memory GLB: a 12-byte header, a JSON chunk and a binary chunk.
 * Each part appends its positions, normals and indices to a shared binary buffer, while matching
 * views, accessors, a material and a primitive collect in JSON arrays. These refer to each other
 * by array index, so each index is taken right after its push. The JSON is dumped only after the
 * last part, when the buffer's length is known.
 */
#include "tools/mesh_writer/glb_writer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <limits>

namespace MeshWriter {

namespace {

void Append(std::vector<uint8_t>& out, const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    out.insert(out.end(), bytes, bytes + size);
}

// Writes the low byte first whatever the host's byte order, as GLB requires: 0x46546C67 becomes 67
// 6C 54 46, which reads "glTF".
void AppendU32(std::vector<uint8_t>& out, uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    Append(out, bytes, 4);
}

void AppendFloats(std::vector<uint8_t>& out, const std::vector<Vec3f>& values) {
    for (const Vec3f& v : values) {
        for (float f : v) {
            uint32_t bits = 0;
            std::memcpy(&bits, &f, 4);
            AppendU32(out, bits);
        }
    }
}

} // namespace

std::vector<uint8_t> WriteGlb(const Mesh& mesh) {
    using nlohmann::json;
    std::vector<uint8_t> bin;
    json accessors = json::array();
    json views = json::array();
    json primitives = json::array();
    json materials = json::array();
    auto addView = [&](size_t offset, size_t length, int target) {
        views.push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}, {"target", target}});
        return views.size() - 1;
    };
    for (const Part& part : mesh.parts) {
        // The bounds start inverted, so the first position replaces both. glTF requires min and
        // max on a POSITION accessor.
        Vec3f lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                 std::numeric_limits<float>::max()};
        Vec3f hi{-lo[0], -lo[1], -lo[2]};
        for (const Vec3f& p : part.positions) {
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], p[i]);
                hi[i] = std::max(hi[i], p[i]);
            }
        }
        // Everything appended is a 4-byte value, so each view starts on a multiple of four, as its
        // component type needs. Three positions take 36 bytes, so the normals of a first triangle
        // start at 36.
        size_t offset = bin.size();
        AppendFloats(bin, part.positions);
        const size_t positionView = addView(offset, bin.size() - offset, 34962);
        accessors.push_back({{"bufferView", positionView},
                             {"componentType", 5126},
                             {"count", part.positions.size()},
                             {"type", "VEC3"},
                             {"min", lo},
                             {"max", hi}});
        const size_t positionAccessor = accessors.size() - 1;
        offset = bin.size();
        AppendFloats(bin, part.normals);
        const size_t normalView = addView(offset, bin.size() - offset, 34962);
        accessors.push_back({{"bufferView", normalView},
                             {"componentType", 5126},
                             {"count", part.normals.size()},
                             {"type", "VEC3"}});
        const size_t normalAccessor = accessors.size() - 1;
        offset = bin.size();
        for (uint32_t index : part.indices) {
            AppendU32(bin, index);
        }
        const size_t indexView = addView(offset, bin.size() - offset, 34963);
        accessors.push_back({{"bufferView", indexView},
                             {"componentType", 5125},
                             {"count", part.indices.size()},
                             {"type", "SCALAR"}});
        // One material is added per part, in part order, so a part's place in mesh.parts is also
        // its material index.
        materials.push_back(
            {{"name", part.name},
             {"pbrMetallicRoughness", {{"baseColorFactor", part.color}, {"metallicFactor", 0.0}}}});
        // The index accessor is the last one pushed, so its number must be read before the next
        // part adds more.
        primitives.push_back({{"attributes", {{"POSITION", positionAccessor}, {"NORMAL", normalAccessor}}},
                              {"indices", accessors.size() - 1},
                              {"material", materials.size() - 1}});
    }
    const json document = {
        {"asset", {{"version", "2.0"}, {"generator", "lumberlane mesh_writer"}}},
        {"scene", 0},
        {"scenes", json::array({{{"nodes", {0}}}})},
        {"nodes", json::array({{{"name", mesh.name}, {"mesh", 0}}})},
        {"meshes", json::array({{{"name", mesh.name}, {"primitives", primitives}}})},
        {"materials", materials},
        {"accessors", accessors},
        {"bufferViews", views},
        {"buffers", json::array({{{"byteLength", bin.size()}}})},
    };
    std::string text = document.dump();
    // GLB chunks must end on a 4-byte boundary. JSON is padded with spaces, which a parser skips,
    // and binary data with zeros.
    while (text.size() % 4 != 0) {
        text.push_back(' ');
    }
    while (bin.size() % 4 != 0) {
        bin.push_back(0);
    }
    std::vector<uint8_t> glb;
    AppendU32(glb, 0x46546C67); // "glTF"
    AppendU32(glb, 2);
    // The total counts the 12-byte header and an 8-byte length and type before each chunk: 1000
    // bytes of JSON and 72 of binary give 1100. It must come after the padding, which is part of
    // both lengths.
    AppendU32(glb, static_cast<uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    AppendU32(glb, static_cast<uint32_t>(text.size()));
    AppendU32(glb, 0x4E4F534A); // "JSON"
    Append(glb, text.data(), text.size());
    AppendU32(glb, static_cast<uint32_t>(bin.size()));
    AppendU32(glb, 0x004E4942); // "BIN"
    Append(glb, bin.data(), bin.size());
    return glb;
}

} // namespace MeshWriter

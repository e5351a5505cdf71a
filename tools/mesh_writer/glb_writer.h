#pragma once

#include "tools/mesh_writer/mesh_recipe.h"

#include <cstdint>
#include <vector>

namespace MeshWriter {

// The mesh as a glTF 2.0 binary: one node, one mesh, one primitive (with its own material) per part,
// positions, normals and 32-bit indices. The same mesh always gives the same bytes.
std::vector<uint8_t> WriteGlb(const Mesh& mesh);

} // namespace MeshWriter

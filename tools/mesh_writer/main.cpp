// Writes the shipped placeholder meshes, content/meshes/<name>.glb, from their recipes:
//   mesh_writer DIR          writes every mesh into DIR
//   mesh_writer --check DIR  exits 1 naming each file in DIR that differs from what would be written
#include "tools/generated_files/generated_files.h"
#include "tools/mesh_writer/glb_writer.h"
#include "tools/mesh_writer/mesh_recipe.h"

int main(int argc, char** argv) {
    return GeneratedFiles::Run("mesh_writer", argc, argv, [] {
        std::vector<GeneratedFiles::File> files;
        for (const MeshWriter::Mesh& mesh : MeshWriter::ShippedMeshes()) {
            files.push_back({mesh.name + ".glb", MeshWriter::WriteGlb(mesh)});
        }
        return files;
    });
}

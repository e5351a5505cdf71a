// Writes the shipped placeholder meshes, content/meshes/<name>.glb, from their recipes:
//   mesh_writer DIR          writes every mesh into DIR
//   mesh_writer --check DIR  exits 1 naming each file in DIR that differs from what would be written
#include "tools/mesh_writer/glb_writer.h"
#include "tools/mesh_writer/mesh_recipe.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    if (!(argc == 2 || check)) {
        std::fprintf(stderr, "usage: mesh_writer [--check] DIR\n");
        return 2;
    }
    const std::filesystem::path folder = argv[argc - 1];
    int problems = 0;
    for (const MeshWriter::Mesh& mesh : MeshWriter::ShippedMeshes()) {
        const std::vector<uint8_t> bytes = MeshWriter::WriteGlb(mesh);
        const std::filesystem::path file = folder / (mesh.name + ".glb");
        if (check) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<uint8_t> shipped{std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>()};
            if (shipped != bytes) {
                std::fprintf(stderr, "%s: not what mesh_writer writes (run mesh_writer %s)\n", file.c_str(),
                             folder.c_str());
                ++problems;
            }
            continue;
        }
        std::filesystem::create_directories(folder);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return problems == 0 ? 0 : 1;
}

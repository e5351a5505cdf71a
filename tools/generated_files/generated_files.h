#pragma once

// The command line of a tool that writes content files from recipes in code, shared by the mesh and sprite
// writers:
//   TOOL DIR          writes every file into DIR
//   TOOL --check DIR  exits 1 naming each file in DIR that differs from what would be written
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace GeneratedFiles {

struct File {
    std::string name; // relative to DIR
    std::vector<uint8_t> bytes;
};

// Runs the tool's command line over `files`; returns the process exit status.
inline int Run(const char* tool, int argc, char** argv, const std::function<std::vector<File>()>& files) {
    const bool check = argc == 3 && std::string_view(argv[1]) == "--check";
    if (!(argc == 2 || check)) {
        std::fprintf(stderr, "usage: %s [--check] DIR\n", tool);
        return 2;
    }
    const std::filesystem::path folder = argv[argc - 1];
    int problems = 0;
    for (const File& generated : files()) {
        const std::filesystem::path file = folder / generated.name;
        if (check) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<uint8_t> shipped{std::istreambuf_iterator<char>(in),
                                               std::istreambuf_iterator<char>()};
            if (shipped != generated.bytes) {
                std::fprintf(stderr, "%s: not what %s writes (run %s %s)\n", file.c_str(), tool, tool,
                             folder.c_str());
                ++problems;
            }
            continue;
        }
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(generated.bytes.data()),
                  static_cast<std::streamsize>(generated.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return problems == 0 ? 0 : 1;
}

} // namespace GeneratedFiles

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// An RGBA picture, rows from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// What the current OpenGL framebuffer holds (the frame just drawn, before it is presented).
Picture ReadFramebuffer(int width, int height);
// Writes a PNG; false with the reason in `error`.
bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string& error);

} // namespace Engine

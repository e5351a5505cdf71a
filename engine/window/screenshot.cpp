/*
 * Copies pixels from the bound read framebuffer into a Picture and saves a Picture as PNG. Both
 * sides assume four bytes per pixel and rows without padding.
 */
#include "engine/window/screenshot.h"

#include "engine/window/gl.h"

#include <cstring>
#include <stb_image_write.h>

namespace Engine {

Picture ReadFramebuffer(int width, int height) {
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    std::vector<uint8_t> bottomUp(picture.rgba.size());
    // The flip below steps by exactly width * 4 bytes, so OpenGL must not pad the rows.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // OpenGL delivers the bottom row first, a Picture starts at the top: with height 3, row 0
        // comes from row 2.
        std::memcpy(&picture.rgba[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    }
    // The framebuffer's alpha is whatever blending left there; a screenshot is opaque, as the screen is.
    for (size_t i = 3; i < picture.rgba.size(); i += 4) {
        picture.rgba[i] = 255;
    }
    return picture;
}

bool WritePng(const std::filesystem::path& file, const Picture& picture, std::string& error) {
    if (picture.width <= 0 || picture.height <= 0) {
        error = "nothing to write to " + file.string();
        return false;
    }
    // The last argument is the row length in bytes; stb returns 0 on failure.
    if (stbi_write_png(file.string().c_str(), picture.width, picture.height, 4, picture.rgba.data(),
                       picture.width * 4) == 0) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace Engine

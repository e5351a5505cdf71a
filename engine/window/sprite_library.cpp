/*
 * Loads sprite images into GL textures on demand and owns them until destruction. Get looks in the
 * cache first, then on disk, and stores the result even when it is 0, so a failed name is neither
 * read nor warned about again. Get and the destructor both call GL, so they need the context
 * current.
 */
#include "engine/window/sprite_library.h"

#include "engine/core/log.h"
#include "engine/window/gl.h"

#include <stb_image.h>

namespace Engine {

SpriteLibrary::~SpriteLibrary() {
    for (auto& [name, texture] : _textures) {
        if (texture != 0) {
            glDeleteTextures(1, &texture);
        }
    }
}

unsigned SpriteLibrary::Get(const std::string& name) {
    if (name.empty()) {
        return 0;
    }
    const auto found = _textures.find(name);
    if (found != _textures.end()) {
        return found->second;
    }
    const std::filesystem::path file = _folder / (name + ".png");
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = nullptr;
    if (std::filesystem::is_regular_file(file)) {
        // Asking for 4 channels makes stb_image return RGBA whatever the file holds, which matches
        // the GL_RGBA upload below.
        pixels = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    }
    unsigned texture = 0;
    if (pixels == nullptr) {
        Log::Warning("sprite '" + name + "' drawn as a flat shape: " +
                     (std::filesystem::is_regular_file(file) ? file.string() + " is not a readable image"
                                                             : "no file " + file.string()));
        _missing.push_back(name);
    } else {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        // The default minifying filter needs mipmaps, and none are made, so without this the
        // texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        stbi_image_free(pixels);
    }
    _textures.emplace(name, texture);
    return texture;
}

} // namespace Engine

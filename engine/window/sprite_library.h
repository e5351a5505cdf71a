#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// The images interface elements name, read from <content>/sprites/<name>.png with stb_image on first use
// and kept as textures. A sprite that is missing or unreadable gives no texture (the image is drawn as a
// flat shape in its colour), with one warning per name.
class SpriteLibrary {
public:
    explicit SpriteLibrary(std::filesystem::path contentFolder)
        : _folder(std::move(contentFolder) / "sprites") {}
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The texture, or 0 for no sprite.
    unsigned Get(const std::string& name);
    const std::vector<std::string>& Missing() const { return _missing; }

private:
    std::filesystem::path _folder;
    std::unordered_map<std::string, unsigned> _textures;
    std::vector<std::string> _missing;
};

} // namespace Engine

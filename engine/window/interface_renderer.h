#pragma once

#include "engine/window/font_atlas.h"
#include "engine/window/quad_batch.h"
#include "engine/window/sprite_library.h"

#include <filesystem>
#include <vector>

namespace Engine {

class Canvas;
class Image;
class Node;
class Scene;
class Text;

// Draws the scene's interface over the world: root canvases from the lowest sorting order up, and inside a
// canvas every active element in tree order (a parent under its children): images (sprites from
// content/sprites, tinted; filled ones only their part, radial fills included), texts in their rich-text
// runs, all faded by their canvas groups. A missing sprite draws as a flat shape in the image's colour.
class InterfaceRenderer {
public:
    InterfaceRenderer(Scene& scene, std::filesystem::path contentFolder);
    ~InterfaceRenderer();

    void Draw(int width, int height);
    SpriteLibrary& Sprites() { return _sprites; }

private:
    void DrawTree(const Node& node, float alpha);
    void DrawImage(const Image& image, float alpha);
    void DrawText(const Text& text, float alpha);

    Scene& _scene;
    SpriteLibrary _sprites;
    FontAtlas _regular;
    FontAtlas _bold;
    bool _fontsTried = false;
    QuadBatch _batch;
    std::vector<Canvas*> _roots;
};

} // namespace Engine

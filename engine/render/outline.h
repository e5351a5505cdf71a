#pragma once

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"

#include <vector>

namespace Engine {

class Renderer;

// An outline drawn around its target renderers while the component is enabled (and its node active).
class Outline : public Component {
public:
    struct Target {
        Ref<Renderer> renderer;
        int subMeshIndex = 0;
        void Reflect(FieldVisitor& visitor);
    };

    // Adding the same renderer and sub-mesh twice keeps one entry; a null renderer is ignored.
    void AddTarget(Renderer* renderer, int subMeshIndex = 0);
    void RemoveTarget(Renderer* renderer, int subMeshIndex = 0);
    // Targets whose renderer still exists.
    std::vector<Target> Targets() const;

    // Drawn now: enabled with an active node.
    bool IsShown() const { return IsActiveAndEnabled(); }

    ColorRGBA Color() const { return _color; }
    void SetColor(ColorRGBA color) { _color = color; }
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }

    // Designer fields: "targets" [{"renderer": node path, "subMeshIndex"}], "color", "width".
    void Reflect(FieldVisitor& visitor) override;

private:
    std::vector<Target> _targets;
    ColorRGBA _color = ColorRGBA::White();
    float _width = 1.0f;
};

} // namespace Engine

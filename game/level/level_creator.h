#pragma once

#include "engine/core/ref.h"
#include "game/level/level_info.h"

namespace Engine {
class Scene;
} // namespace Engine

namespace Level {

// Owns the one live copy of a level template:
//
//   LevelInfo* copy = creator.Create(manager.Info());
//
// Each Create destroys the previous copy (the engine removes it at the end of the frame) and copies the
// template into the scene at the template's own position and rotation, without a parent. The handle to a
// destroyed copy is kept but reads as absent from the moment its destruction is requested.
class LevelCreator {
public:
    explicit LevelCreator(Engine::Scene& scene) : _scene(&scene) {}

    // The live copy; null when there is none or its destruction has been requested.
    LevelInfo* Level() const;
    void SetLevel(LevelInfo* level) { _level = level; }

    // Destroys the live copy, then copies `info` (a template). An absent template only destroys the
    // previous copy; a template that cannot be copied is logged by the copier. Returns the new copy or
    // null.
    LevelInfo* Create(LevelInfo* info);
    // Destroys the live copy when it is present. The handle is kept: it now counts as absent.
    void Clear();

private:
    Engine::Scene* _scene;
    Engine::Ref<LevelInfo> _level;
};

} // namespace Level

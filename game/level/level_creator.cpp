/*
 * Replaces the level in the scene, clearing the old copy before the new template is looked at, so
 * a null template still empties the scene.
 */
#include "game/level/level_creator.h"

#include "engine/content/tree_copy.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace Level {

LevelInfo* LevelCreator::Level() const {
    LevelInfo* level = _level.Get();
    // Testing the destruction flag also keeps a second Clear in the same frame from destroying the
    // node twice.
    return level && !level->GetNode().IsDestroying() ? level : nullptr;
}

LevelInfo* LevelCreator::Create(LevelInfo* info) {
    Clear();
    if (!info) {
        return nullptr;
    }
    const Engine::Node& source = info->GetNode();
    _level = Engine::CopyTree(*info, *_scene, nullptr, source.Position(), source.Rotation());
    return _level.Get();
}

void LevelCreator::Clear() {
    if (LevelInfo* level = Level()) {
        _scene->Destroy(&level->GetNode());
    }
}

} // namespace Level

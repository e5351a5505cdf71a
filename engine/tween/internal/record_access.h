#pragma once

#include "engine/tween/internal/tween_record.h"
#include "engine/tween/tween_manager.h"

namespace Engine {

// Records by slot, for the manager's own source files (storage, the update loop, sequences, controls).
inline TweenManager::Record& TweenManager::At(uint32_t index) const {
    return _blocks[index >> BlockShift][index & (BlockSize - 1)];
}

} // namespace Engine

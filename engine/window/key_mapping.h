#pragma once

#include "engine/input/key.h"

#include <cstdint>

namespace Engine {

// The engine key for an SDL key code (SDL_Keycode); Key::None for keys the engine does not know.
Key KeyFromSdl(int32_t sdlKeycode);

} // namespace Engine

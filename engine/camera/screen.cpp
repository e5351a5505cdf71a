/*
 * Holds one screen size for the whole process, changed only through SetSize, which takes both
 * sides or neither.
 */
#include "engine/camera/screen.h"

#include "engine/core/log.h"

#include <string>

namespace Engine {

namespace {
int g_width = Screen::DefaultWidth;
int g_height = Screen::DefaultHeight;
} // namespace

int Screen::Width() {
    return g_width;
}

int Screen::Height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("screen size " + std::to_string(width) + " x " + std::to_string(height) +
                   " refused: both sides must be at least one pixel");
        return;
    }
    g_width = width;
    g_height = height;
}

float Screen::Aspect() {
    // The casts keep the fraction: 1080 / 1920 gives 0.5625, while integer division would give 0.
    return static_cast<float>(g_width) / static_cast<float>(g_height);
}

} // namespace Engine

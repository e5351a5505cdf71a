#pragma once

namespace Engine {

// The size of the screen (the window's drawable area, or the phone's display) in pixels. The window
// front end sets it; headless runs and tests set it themselves. Starts at a portrait phone's 1080 x 1920.
class Screen {
public:
    static constexpr int DefaultWidth = 1080;
    static constexpr int DefaultHeight = 1920;

    static int Width();
    static int Height();
    // Sizes below one pixel are refused with an error; the previous size stays.
    static void SetSize(int width, int height);
    // Width divided by height, as a float.
    static float Aspect();
};

} // namespace Engine

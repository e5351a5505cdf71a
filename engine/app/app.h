#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

class Scene;

// Runs a scene's frames: headless at a fixed frame length as fast as possible, or paced to real time
// (the window). Frame length defaults to the scene's target frame rate, else 60 per second.
class App {
public:
    explicit App(Scene& scene) : _scene(scene) {}

    void SetFrameLength(float seconds) { _frameLength = seconds; }
    float FrameLength() const;
    void SetPacedToRealTime(bool paced) { _paced = paced; }
    // Called once per frame before the scene ticks (input sources, window events).
    void SetBeforeFrame(std::function<void()> callback) { _beforeFrame = std::move(callback); }
    // Asks a running loop to stop after the current frame.
    void RequestStop() { _stopRequested = true; }

    void RunFrames(uint64_t frames);
    void RunSeconds(double seconds);
    // Runs until the condition holds (checked after each frame) or maxFrames have run; true if it held.
    bool RunUntil(const std::function<bool()>& condition, uint64_t maxFrames);
    uint64_t FramesRun() const { return _framesRun; }

private:
    void Frame();

    Scene& _scene;
    float _frameLength = 0.0f;
    bool _paced = false;
    bool _stopRequested = false;
    uint64_t _framesRun = 0;
    std::function<void()> _beforeFrame;
};

} // namespace Engine

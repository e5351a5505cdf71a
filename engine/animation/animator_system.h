#pragma once

#include "engine/scene/scene_service.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Animator;

// Evaluates the scene's enabled animators once per frame in the Animation phase (after navigation,
// before OnLateUpdate), in the order they were enabled, each on its own time (scaled or unscaled frame
// time) times its speed. Animators enabled during the pass wait for the next frame; one disabled during
// the pass is skipped. Reach it with scene.Service<AnimatorSystem>(); animators add themselves.
//
// Animators with nothing to do sleep (see Animator): the pass skips them and keeps a log of the frame
// times they slept through, replayed when one is woken. The log has a fixed size; when it fills, every
// sleeper is brought up to date and the log starts again, so a frame never allocates. The pass walks a
// bit per slot of the animators awake, so sleepers (idle trees along the whole course) cost it nothing.
class AnimatorSystem : public SceneService {
public:
    explicit AnimatorSystem(Scene& scene);
    ~AnimatorSystem() override;

    void RunPhase(FramePhase phase) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t Count() const { return _animators.size() - _holes; }

private:
    friend class Animator;

    static constexpr size_t kTimeLogFrames = 1024;

    void Compact();
    // Replays the frames a sleeping animator missed; it must be asleep.
    void CatchUp(Animator& animator);
    void LogFrameTimes(float scaled, float unscaled);
    void MarkAwake(size_t slot, bool awake);

    std::vector<Animator*> _animators;
    std::vector<uint64_t> _awake;  // a bit per slot: an animator there that is not asleep
    size_t _holes = 0;             // slots emptied since the last pass, compacted after each pass
    std::vector<float> _scaledLog; // the frame times of the pass, one per frame since the log began
    std::vector<float> _unscaledLog;
    // The slot being evaluated during a pass; sleepers after it have not missed the current frame yet.
    size_t _passSlot = 0;
    bool _inPass = false;
};

} // namespace Engine

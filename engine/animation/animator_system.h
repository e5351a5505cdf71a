#pragma once

#include "engine/scene/scene_service.h"

#include <cstddef>
#include <vector>

namespace Engine {

class Animator;

// Evaluates the scene's enabled animators once per frame in the Animation phase (after navigation,
// before OnLateUpdate), in the order they were enabled, each on its own time (scaled or unscaled frame
// time) times its speed. Animators enabled during the pass wait for the next frame; one disabled during
// the pass is skipped. Reach it with scene.Service<AnimatorSystem>(); animators add themselves.
class AnimatorSystem : public SceneService {
public:
    explicit AnimatorSystem(Scene& scene);
    ~AnimatorSystem() override;

    void RunPhase(FramePhase phase) override;

    void Add(Animator& animator);
    void Remove(Animator& animator);
    size_t Count() const { return _animators.size() - _holes; }

private:
    void Compact();

    std::vector<Animator*> _animators;
    size_t _holes = 0; // slots emptied since the last pass, compacted after each pass
};

} // namespace Engine

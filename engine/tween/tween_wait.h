#pragma once

#include "engine/routine/routine.h"
#include "engine/tween/tween.h"

namespace Engine {

// A routine wait that lasts while a tween or sequence is active (until it completes or is killed):
//   co_await Engine::Wait(Engine::TweenWait(tween));
class TweenWait final : public CustomWait {
public:
    explicit TweenWait(Tween tween) : _tween(tween) {}
    bool KeepWaiting() override { return _tween.IsActive(); }

private:
    Tween _tween;
};

} // namespace Engine

#pragma once

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/obstacles/part_points_pair.h"
#include "game/pool/pool_object.h"
#include "game/pool/pool_object_creator.h"

#include <vector>

namespace Gameplay {

class ThrowObjectWithScale;

// Fills the raft: throws pooled copies of each pair's prefab from a point onto the pair's spots, one
// throw every fillDelayFrames / 60 seconds, pairs and spots in their designer order. Every copy is kept
// in Placed() until Reset hands them all back to the pool.
//
//   fillable.Fill(winnerCentre);   // or co_await Engine::Wait(StartRoutine(FillWaiter(from)))
//
// The throwing runs on this component, so it stops with the raft. A spot, prefab or creator that is
// absent at its turn throws nothing and the turn is still waited; a `from` that is gone ends the throwing.
class Fillable : public Engine::Component {
public:
    // Pause between two throws, in frames of a 60 frames-per-second clock.
    int fillDelayFrames = 6;
    std::vector<PartPointsPair> parts;
    Engine::Ref<Pool::PoolObjectCreator> itemCreator;
    Engine::Ref<ThrowObjectWithScale> throwObjectWithScale;

    const std::vector<Engine::Ref<Pool::PoolObject>>& Placed() const { return _placed; }

    void Fill(Engine::Node* from);
    // Throws everything, then waits for the last flight to land.
    Engine::Routine FillWaiter(Engine::Ref<Engine::Node> from);
    void Reset();

    void Reflect(Engine::FieldVisitor& visitor) override;

    static constexpr float FramesPerSecond = 60.0f;

private:
    std::vector<Engine::Ref<Pool::PoolObject>> _placed;
};

} // namespace Gameplay

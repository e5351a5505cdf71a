#pragma once

#include "engine/core/name_hash.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "game/obstacles/fillable.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Engine {
class Animator;
}

namespace Gameplay {

// The raft at a level's finish: the winner's two steps on board (enterPoint, then playerPoint), the logs
// thrown onto it by its Fillable, and its departure: the sail shows ("ShowSail" on the raft's animator),
// then the raft sails 50 units along +z at 5 units a second.
//
//   co_await Engine::Wait(sequence.StartRoutine(raft->StartMove()));
//
// Fill and StartMove may run on another component (the closing sequence runs them on itself): they hold
// the raft by handle and end as soon as it is gone. The sailing tween is the raft node's, so it ends
// silently with the raft, and Reset kills it.
class Raft : public Engine::Component {
public:
    Engine::Ref<Engine::Node> enterPoint;
    Engine::Ref<Engine::Node> playerPoint;

    Engine::Node* EnterPoint() const { return enterPoint.Get(); }
    Engine::Node* PlayerPoint() const { return playerPoint.Get(); }
    // [enterPoint, playerPoint] once created, empty before. A fixed list held by value, so a walk can keep
    // its own copy without allocating.
    struct FinishPointList {
        std::array<Engine::Ref<Engine::Node>, 2> points;
        size_t count = 0;

        const Engine::Ref<Engine::Node>* begin() const { return points.data(); }
        const Engine::Ref<Engine::Node>* end() const { return points.data() + count; }
        size_t size() const { return count; }
    };
    const FinishPointList& FinishPoints() const { return _finishPoints; }
    Gameplay::Fillable* Fillable() const { return _fillable.Get(); }

    void OnCreate() override;

    // Waits a second, then throws every log from `from` (on the Fillable) and waits for the last landing.
    Engine::Routine Fill(Engine::Ref<Engine::Node> from);
    // Shows the sail, waits for its animation, starts sailing and ends a quarter second later; the raft
    // sails on after the routine.
    Engine::Routine StartMove();
    // objectToPlace rides on the raft: it becomes a child of the raft's node, keeping its world placement.
    void Place(Engine::Node& objectToPlace);
    // Stops the sailing and hands the thrown logs back to the pool.
    void Reset();

    void Reflect(Engine::FieldVisitor& visitor) override;

    static constexpr float FillDelay = 1.0f;
    static constexpr float SailDistance = 50.0f;
    static constexpr float SailSpeed = 5.0f;
    static constexpr float AfterSailStartDelay = 0.25f;

private:
    int32_t _showSailHash = Engine::HashName("ShowSail");
    Engine::Ref<Gameplay::Fillable> _fillable;
    Engine::Ref<Engine::Animator> _animator;
    FinishPointList _finishPoints;
};

} // namespace Gameplay

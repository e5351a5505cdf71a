/*
 * Shows pooled counters over points in the world and takes them back when they finish. ShowCounter
 * takes a counter from the pool, starts it, subscribes to Finished and records it in the list and
 * the position binder, which OnUpdate then refreshes. HideCounter undoes this for one counter when
 * Finished is raised, and Clear does so for the whole list when the spawner is disabled.
 * Initialize has to run before a counter is shown, since it creates the binder.
 */
#include "game/ui/counter_spawner.h"

#include "engine/camera/camera.h"
#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/pool/pool_manager.h"

#include <algorithm>

namespace Ui::Components {

void CounterSpawner::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("plusCounter", plusCounter);
    visitor.Field("minusCounter", minusCounter);
}

void CounterSpawner::OnCreate() {
    Initialize();
}

void CounterSpawner::Initialize() {
    _transform = &GetNode();
    _counters.clear();
    _positionBinder = std::make_unique<ElementsOverlayPositionBinder>();
}

void CounterSpawner::OnUpdate() {
    if (_positionBinder) {
        _positionBinder->UpdatePositions();
    }
}

void CounterSpawner::OnDisable() {
    Clear();
}

Counter* CounterSpawner::ShowCounter(const Counter* templateCounter, Engine::Node* point, int count) {
    Pool::PoolManager* pool = Pool::PoolManager::Instance();
    if (!templateCounter || !pool || !point || !_positionBinder) {
        Engine::Log::Error("CounterSpawner '" + GetNode().Name() + "': " +
                           (!templateCounter ? "no counter template"
                            : !pool          ? "no pool"
                            : !point         ? "no point to show the counter over"
                                             : "not initialized"));
        return nullptr;
    }
    // Without a main camera the counter is placed at zero.
    Engine::Vec3 screenPosition = Engine::Vec3::Zero();
    if (const Engine::Camera* camera = Engine::Camera::Main()) {
        screenPosition = camera->WorldToScreenPoint(point->Position());
    }
    Counter* counter =
        pool->PopOrCreate(templateCounter, screenPosition, Engine::Quat::Identity(), &GetNode());
    if (!counter) {
        return nullptr;
    }
    counter->Show();
    // The count runs on the spawner, not on the counter, so CountUp itself checks whether the
    // counter was pushed or destroyed meanwhile.
    StartRoutine(counter->CountUp(count));
    counter->Finished.Add(this, &CounterSpawner::HideCounter);
    _counters.emplace_back(counter);
    _positionBinder->AddElement(&counter->GetNode(), point);
    return counter;
}

void CounterSpawner::HideCounter(Counter& counter) {
    std::erase_if(_counters, [&counter](const Engine::Ref<Counter>& out) { return out.Get() == &counter; });
    if (_positionBinder) {
        _positionBinder->RemoveElement(&counter.GetNode());
    }
    // Unsubscribed because the pool can hand out the same counter again, and ShowCounter would
    // then add a second subscription.
    counter.Finished.Remove(this, &CounterSpawner::HideCounter);
    counter.Push();
}

void CounterSpawner::Clear() {
    // Moved out first: pushing a counter must not change the list being walked.
    std::vector<Engine::Ref<Counter>> counters = std::move(_counters);
    // The standard leaves a moved-from vector's content unspecified, so it is emptied explicitly.
    _counters.clear();
    for (const Engine::Ref<Counter>& out : counters) {
        // A counter destroyed in the meantime gives null and is skipped.
        if (Counter* counter = out.Get()) {
            counter->Finished.Remove(this, &CounterSpawner::HideCounter);
            counter->Push();
        }
    }
    if (_positionBinder) {
        _positionBinder->Clear();
    }
}

} // namespace Ui::Components

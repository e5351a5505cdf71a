#pragma once

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "game/ui/counter.h"
#include "game/ui/elements_overlay_position_binder.h"

#include <memory>
#include <vector>

namespace Ui::Components {

// Shows pooled plus and minus counters over world points: each one counts up, follows its point on the
// screen and goes back to the pool when its animation has played. Disabling the spawner puts every
// counter it has out back at once.
class CounterSpawner : public Engine::Component {
public:
    Engine::Ref<Counter> plusCounter;
    Engine::Ref<Counter> minusCounter;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;

    // Caches the node and makes the list and the binder; runs at creation.
    void Initialize();

    // A counter over point counting to `count`; null when there is no template, pool or point (logged).
    Counter* ShowPlusCounter(Engine::Node* point, int count) {
        return ShowCounter(plusCounter.Get(), point, count);
    }
    Counter* ShowMinusCounter(Engine::Node* point, int count) {
        return ShowCounter(minusCounter.Get(), point, count);
    }

    // Every counter out goes back to the pool; the list and the binder are emptied.
    void Clear();

    const std::vector<Engine::Ref<Counter>>& Counters() const { return _counters; }

private:
    Counter* ShowCounter(const Counter* templateCounter, Engine::Node* point, int count);
    void HideCounter(Counter& counter);

    std::unique_ptr<ElementsOverlayPositionBinder> _positionBinder;
    Engine::Ref<Engine::Node> _transform;
    std::vector<Engine::Ref<Counter>> _counters;
};

} // namespace Ui::Components

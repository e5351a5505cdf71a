/*
 * Throws pooled objects onto designer-placed spots and remembers them for a later return to the
 * pool. Fill starts FillWaiter as a routine, which creates one object per turn, hands it to the
 * throw component and adds it to _placed, the list Reset clears.
 */
#include "game/obstacles/fillable.h"

#include "engine/content/field_visitor.h"
#include "game/obstacles/throw_object_with_scale.h"
#include "game/pool/pool_manager.h"

namespace Gameplay {

void PartPointsPair::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("prefab", prefab);
    visitor.Field("points", points);
}

void Fillable::Reflect(Engine::FieldVisitor& visitor) {
    Component::Reflect(visitor);
    visitor.Field("fillDelayFrames", fillDelayFrames).Min(0);
    visitor.Field("parts", parts);
    visitor.Field("itemCreator", itemCreator);
    visitor.Field("throwObjectWithScale", throwObjectWithScale);
}

void Fillable::Fill(Engine::Node* from) {
    StartRoutine(FillWaiter(from));
}

Engine::Routine Fillable::FillWaiter(Engine::Ref<Engine::Node> from) {
    // The default of 6 frames gives 6 / 60 = 0.1 seconds per turn, whatever the real frame rate.
    const float delay = static_cast<float>(fillDelayFrames) / FramesPerSecond;
    for (const PartPointsPair& pair : parts) {
        for (const Engine::Ref<Engine::Node>& spot : pair.points) {
            // Checked again on each turn, because the node may have gone during the wait before
            // it.
            if (!Engine::IsPresent(from)) {
                co_return;
            }
            Pool::PoolObjectCreator* creator = itemCreator.Get();
            Pool::PoolObject* log = nullptr;
            if (Engine::IsPresent(spot) && Engine::IsPresent(creator) && Engine::IsPresent(pair.prefab)) {
                log = creator->Create(pair.prefab.Get(), from->Position());
            }
            if (log) {
                if (ThrowObjectWithScale* flight = throwObjectWithScale.Get()) {
                    flight->Execute(log, spot->Position(), spot->LocalRotation());
                }
                // Recorded even when there is no throw component, so Reset still returns the
                // object.
                _placed.push_back(log);
            }
            co_await Engine::WaitForSeconds(delay);
        }
    }
    // The last throw may still be in the air after its turn. With 20 spots at 0.1 seconds, the
    // routine lasts about 2 seconds plus one flight.
    const ThrowObjectWithScale* flight = throwObjectWithScale.Get();
    co_await Engine::WaitForSeconds(flight ? flight->Duration() : 0.0f);
}

void Fillable::Reset() {
    if (Pool::PoolManager* pool = Pool::PoolManager::Instance()) {
        pool->ClearList(&_placed);
    } else {
        _placed.clear();
    }
}

} // namespace Gameplay

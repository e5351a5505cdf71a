#pragma once

#include "engine/core/vector3.h"
#include "game/utilities/finders/finder_shared_settings.h"
#include "game/utilities/finders/query_finder.h"

#include <vector>

namespace Utilities::Finders {

// A finder whose query is an overlap of some shape around a point; the shapes are the derived finders.
class OverlapFinder : public QueryFinder {
public:
    FinderSharedSettings settings;

    void Reflect(Engine::FieldVisitor& visitor) override;

    // The colliders of the shape around position, in the engine's overlap order, into `colliders`.
    virtual void Overlap(const Engine::Vec3& position, std::vector<Engine::Collider*>& colliders) const = 0;

    // The elements of the overlap, in overlap order. False, with `results` empty, when it found nothing.
    template <typename T> bool Find(const Engine::Vec3& position, std::vector<T*>& results) const {
        results.clear();
        Overlap(position, _colliders);
        if (_colliders.empty()) {
            return false;
        }
        Pick(_colliders, settings.pickPlace, results);
        return true;
    }
};

} // namespace Utilities::Finders

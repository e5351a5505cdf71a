#pragma once

#include "engine/content/asset.h"
#include "engine/content/layer_mask_field.h"
#include "engine/physics/collider.h"
#include "engine/physics/query_trigger_interaction.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/node.h"
#include "game/utilities/finders/component_picker.h"
#include "game/utilities/finders/finder_shared_settings.h"
#include "game/utilities/finders/trigger_interaction_field.h"

#include <string_view>
#include <type_traits>
#include <vector>

namespace Utilities::Finders {

// Base of the finder assets: designer-made physics queries that answer with the components (or nodes) of
// the colliders they hit. A finder is shared by every component that references it and keeps the engine's
// hits of its last query in its own buffers, reused from query to query, so a query allocates nothing
// once the buffers and the caller's result have grown to size. Main thread only, one query at a time.
class QueryFinder : public Engine::Asset {
public:
    // Room for a query's results made with the finder, at load, so the first queries of a race do not
    // grow the lists.
    QueryFinder() {
        _hits.reserve(kResultRoom);
        _colliders.reserve(kResultRoom);
    }

protected:
    static constexpr size_t kResultRoom = 16;

    // The node an element stands for: the node itself, or the component's node.
    template <typename T> static Engine::Node& NodeOf(T& element) {
        if constexpr (std::is_same_v<T, Engine::Node>) {
            return element;
        } else {
            return element.GetNode();
        }
    }
    template <typename T> static bool CarriesTag(T& element, std::string_view tag) {
        return NodeOf(element).CompareTag(tag);
    }
    // Every hit's element in hit order, skipping hits without one.
    template <typename T>
    static void Pick(const std::vector<Engine::RaycastHit>& hits, PickPlace place, std::vector<T*>& results) {
        for (const Engine::RaycastHit& hit : hits) {
            if (T* element = ComponentPicker::GetElement<T>(*hit.collider, place)) {
                results.push_back(element);
            }
        }
    }
    template <typename T>
    static void Pick(const std::vector<Engine::Collider*>& colliders, PickPlace place,
                     std::vector<T*>& results) {
        for (const Engine::Collider* collider : colliders) {
            if (T* element = ComponentPicker::GetElement<T>(*collider, place)) {
                results.push_back(element);
            }
        }
    }

    mutable std::vector<Engine::RaycastHit> _hits;
    mutable std::vector<Engine::Collider*> _colliders;
};

// A query finder that declares its query settings as its own fields.
class DirectQueryFinder : public QueryFinder {
public:
    uint32_t layerMask = 0;
    Engine::QueryTriggerInteraction triggerInteraction = Engine::QueryTriggerInteraction::UseGlobal;
    PickPlace pickPlace = PickPlace::Self;

protected:
    void ReflectQuery(Engine::FieldVisitor& visitor) {
        ReflectQuerySettings(visitor, layerMask, _layerMaskField, triggerInteraction, _triggerField,
                             pickPlace);
    }

private:
    Engine::LayerMaskField _layerMaskField;
    TriggerInteractionField _triggerField;
};

} // namespace Utilities::Finders

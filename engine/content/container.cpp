/*
 * Holds one object per bound type and hands these objects to the dependency fields that others
 * declare in Reflect. Install runs in three passes: it fills the bound objects, then the
 * components in the scene, and calls Initialize only when no dependency was missing. Each filling
 * goes through Fill, which runs the object's Reflect with a DependencyFiller that searches
 * _bindings. Inject does the filling alone, for a subtree or a single component.
 */
#include "engine/content/container.h"

#include "engine/core/log.h"
#include "engine/scene/scene.h"

#include <algorithm>

namespace Engine {

namespace {

// Lives for one Reflect call. It keeps a reference to the owner's name, so that string must
// outlive it. A missing dependency is logged and the visit goes on, so one run names each gap.
class DependencyFiller final : public FieldVisitor {
public:
    using Finder = void* (*)(const void* container, DependencyField& field);

    DependencyFiller(const void* container, Finder finder, const std::string& owner)
        : _container(container), _finder(finder), _owner(owner) {}

    bool Missing() const { return _missing; }

protected:
    void VisitDependency(std::string_view name, DependencyField& field) override {
        if (_finder(_container, field)) {
            return;
        }
        _missing = true;
        Log::Error("dependency '" + std::string(name) + "' of " + _owner + ": nothing bound as " +
                   DemangledName(field.Type()));
    }

private:
    const void* _container;
    Finder _finder;
    const std::string& _owner;
    bool _missing = false;
};

} // namespace

Container::~Container() {
    // Reverse order, so an object added later goes before the earlier ones it may use. Entries
    // without a destroy function are left alone.
    for (auto it = _refused.rbegin(); it != _refused.rend(); ++it) {
        if (it->destroy) {
            it->destroy(it->object);
        }
    }
    for (auto it = _bindings.rbegin(); it != _bindings.rend(); ++it) {
        if (it->destroy) {
            it->destroy(it->object);
        }
    }
}

bool Container::Add(Binding binding) {
    for (const Binding& existing : _bindings) {
        // Compares the type_info objects, not their addresses, because one type can have several
        // across shared libraries.
        if (*existing.type == *binding.type) {
            Log::Error("container: " + DemangledName(*binding.type) +
                       " is already bound; the second one is ignored");
            return false;
        }
    }
    _bindings.push_back(binding);
    return true;
}

void* Container::Find(const std::type_info& type, ObjectTestFunction test) const {
    // An exact type wins over the whole list before any object is tested, so the order of binding
    // matters only among objects that pass the test.
    for (const Binding& binding : _bindings) {
        if (*binding.type == type) {
            return binding.object;
        }
    }
    if (test) {
        for (const Binding& binding : _bindings) {
            if (binding.asObject && test(binding.asObject)) {
                return binding.asObject;
            }
        }
    }
    return nullptr;
}

bool Container::Fill(void* object, void (*reflect)(void*, FieldVisitor&), const std::string& owner) {
    const auto finder = [](const void* container, DependencyField& field) -> void* {
        const auto& bindings = static_cast<const Container*>(container)->_bindings;
        // With a derived type bound first and its base second, a field of the base type gets the
        // second, as exact matches are searched first. Without an exact match the first object
        // that SetObject accepts is used.
        for (const Binding& binding : bindings) {
            if (*binding.type == field.Type()) {
                field.SetExact(binding.object);
                return binding.object;
            }
        }
        if (field.IsObjectType()) {
            for (const Binding& binding : bindings) {
                if (binding.asObject && field.SetObject(binding.asObject)) {
                    return binding.asObject;
                }
            }
        }
        return nullptr;
    };
    DependencyFiller filler(this, finder, owner);
    reflect(object, filler);
    return !filler.Missing();
}

bool Container::FillComponent(Component& component) {
    const std::string owner = DemangledName(typeid(component)) + " on '" + component.GetNode().Path() + "'";
    // The pointer goes in as Component* and must be cast back to exactly that type, since a void
    // pointer carries no base class adjustment.
    return Fill(
        &component,
        [](void* object, FieldVisitor& visitor) { static_cast<Component*>(object)->Reflect(visitor); },
        owner);
}

bool Container::FillTree(Node& node, std::vector<const void*>& bound) {
    bool complete = true;
    for (size_t i = 0; i < node.ComponentCount(); ++i) {
        Component* component = node.ComponentAt(i);
        // Install records bound objects by their Object address, so the component is converted to
        // Object before the comparison; its Component address could differ.
        const void* identity = static_cast<const Object*>(component);
        if (component->IsDestroying() || std::find(bound.begin(), bound.end(), identity) != bound.end()) {
            continue;
        }
        // The call stands before `&& complete`; the other way round, the first gap would
        // short-circuit the rest and leave them unfilled and unlogged.
        complete = FillComponent(*component) && complete;
    }
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        complete = FillTree(*node.Child(i), bound) && complete;
    }
    return complete;
}

bool Container::Install(Scene& scene) {
    bool complete = true;
    std::vector<const void*> bound;
    for (const Binding& binding : _bindings) {
        // A bound component is filled here, as a binding, and skipped in the scene walk below.
        bound.push_back(binding.asObject ? static_cast<const void*>(binding.asObject) : binding.object);
        if (binding.reflect) {
            const std::string owner = binding.asObject && dynamic_cast<Component*>(binding.asObject)
                                          ? DemangledName(*binding.type) + " on '" +
                                                dynamic_cast<Component*>(binding.asObject)->GetNode().Path() +
                                                "'"
                                          : DemangledName(*binding.type);
            complete = Fill(binding.object, binding.reflect, owner) && complete;
        }
    }
    for (Node* root : scene.Roots()) {
        complete = FillTree(*root, bound) && complete;
    }
    if (!complete) {
        Log::Error("container: dependencies are missing; nothing is initialized");
        return false;
    }
    // Runs in binding order, after everything is filled, so an Initialize may use its
    // dependencies. The index stays usable if _bindings grows meanwhile.
    for (size_t i = 0; i < _bindings.size(); ++i) {
        if (IInitializable* initializable = _bindings[i].initializable) {
            initializable->Initialize();
        }
    }
    return true;
}

// The empty list means nothing is skipped as already bound. Initialize is not called here.
bool Container::Inject(Node& root) {
    std::vector<const void*> none;
    return FillTree(root, none);
}

bool Container::Inject(Component& component) {
    return FillComponent(component);
}

} // namespace Engine

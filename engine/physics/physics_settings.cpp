/*
 * Describes physics settings as named fields, checks their layer pairs and applies them to a
 * world. Validate and ApplyTo share PairProblem: the first returns the earliest problem, the
 * second logs each one and carries on.
 */
#include "engine/physics/physics_settings.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/layers.h"

namespace Engine {

namespace {
// The problem of pair `index`, or empty; `a` and `b` get its layers.
std::string PairProblem(const std::vector<std::string>& pair, size_t index, int& a, int& b) {
    // Problems carry a path to the value, such as "ignoredLayerPairs/2/1" for the second name of
    // the third pair.
    const std::string where = "ignoredLayerPairs/" + std::to_string(index);
    if (pair.size() != 2) {
        return where + ": expected two layer names, got " + std::to_string(pair.size());
    }
    a = Layers::NameToLayer(pair[0]);
    b = Layers::NameToLayer(pair[1]);
    for (size_t i = 0; i < 2; ++i) {
        // A negative index means the name is unknown.
        if ((i == 0 ? a : b) < 0) {
            return where + "/" + std::to_string(i) + ": unknown layer '" + pair[i] + "'";
        }
    }
    return {};
}
} // namespace

void PhysicsSettings::Reflect(FieldVisitor& visitor) {
    visitor.Field("gravity", gravity);
    visitor.Field("queriesHitTriggers", queriesHitTriggers);
    visitor.Field("ignoredLayerPairs", ignoredLayerPairs);
}

std::string PhysicsSettings::Validate() const {
    for (size_t i = 0; i < ignoredLayerPairs.size(); ++i) {
        int a = -1;
        int b = -1;
        if (std::string problem = PairProblem(ignoredLayerPairs[i], i, a, b); !problem.empty()) {
            return problem;
        }
    }
    return {};
}

void PhysicsSettings::ApplyTo(PhysicsWorld& world) const {
    world.SetGravity(gravity);
    world.SetQueriesHitTriggers(queriesHitTriggers);
    // Turning every pair back on first makes applying replace earlier ignored pairs, not add to
    // them. Starting b at a visits each unordered pair once, including a layer with itself.
    for (int a = 0; a < Layers::Count; ++a) {
        for (int b = a; b < Layers::Count; ++b) {
            world.SetLayerCollision(a, b, true);
        }
    }
    for (size_t i = 0; i < ignoredLayerPairs.size(); ++i) {
        int a = -1;
        int b = -1;
        if (std::string problem = PairProblem(ignoredLayerPairs[i], i, a, b); !problem.empty()) {
            Log::Error((Path().empty() ? std::string("PhysicsSettings") : Path()) + ": " + problem);
            // A bad pair is skipped, and the remaining ones still apply.
            continue;
        }
        world.IgnoreLayerCollision(a, b);
    }
}

} // namespace Engine

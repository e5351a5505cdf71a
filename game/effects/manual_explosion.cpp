/*
 * Splits a shatter's blast over two frames: Explode frees, stops and turns the pieces, then hands
 * a routine to the shared runner, which applies the forces on the next frame. The settings and
 * centre travel with the routine, so it does not depend on this asset afterwards.
 */
#include "game/effects/manual_explosion.h"

#include "engine/content/field_visitor.h"
#include "engine/core/log.h"
#include "engine/core/quat.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/node.h"
#include "game/effects/shatter.h"
#include "game/utilities/coroutine_runner.h"

namespace Packages::Explosion {

namespace {

// Parameters are taken by value because the routine outlives the call that started it; references
// to the caller's centre or settings could dangle after the wait.
Engine::Routine BlastNextFrame(Engine::Ref<Shatter> shatter, ShatterBlast blast, Engine::Vec3 centre) {
    co_await Engine::NextFrame();
    // Resolved only after the wait, since the shatter may have been destroyed in between. Pieces
    // are checked one by one for the same reason.
    const Shatter* present = shatter.Get();
    if (!present) {
        co_return;
    }
    const Engine::Vec3 shatterPosition = present->GetNode().Position();
    for (const Engine::Ref<Engine::Rigidbody>& part : present->Parts()) {
        if (Engine::Rigidbody* body = part.Get()) {
            blast.Apply(*body, centre, shatterPosition, true);
        }
    }
}

} // namespace

void ManualExplosion::Reflect(Engine::FieldVisitor& visitor) {
    Asset::Reflect(visitor);
    visitor.Field("force", force);
    visitor.Field("torque", torque);
    visitor.Field("maxInitialRotation", maxInitialRotation);
    visitor.Field("radius", radius);
    visitor.Field("upwardsModifier", upwardsModifier);
    visitor.Field("directionModifier", directionModifier);
}

void ManualExplosion::Explode(Shatter* shatter, const Engine::Vec3& centre) const {
    if (!shatter) {
        Engine::Log::Error("ManualExplosion '" + Name() + "': no shatter");
        return;
    }
    Engine::Random& random = Engine::Random::Shared();
    for (const Engine::Ref<Engine::Rigidbody>& part : shatter->Parts()) {
        Engine::Rigidbody* body = part.Get();
        if (!body) {
            continue;
        }
        body->SetIsKinematic(false);
        body->SetVelocity(Engine::Vec3::Zero());
        body->SetAngularVelocity(Engine::Vec3::Zero());
        // Three separate draws in named variables keep the order x, y, z fixed; as call arguments
        // their order would be unspecified. With a maximum of 45, a draw of 0.5 gives 22.5
        // degrees.
        const float x = random.Value() * maxInitialRotation;
        const float y = random.Value() * maxInitialRotation;
        const float z = random.Value() * maxInitialRotation;
        body->GetNode().SetRotation(Engine::Quat::Euler(x, y, z));
    }
    Utilities::CoroutineRunner* runner = Utilities::CoroutineRunner::Instance();
    if (!runner) {
        Engine::Log::Error("ManualExplosion '" + Name() + "': no routine runner; the blast is dropped");
        return;
    }
    runner->Run(BlastNextFrame(shatter, Blast(), centre));
}

} // namespace Packages::Explosion

/*
 * Records the assembled pose of the pieces on creation and puts them back into it later. OnCreate
 * fills _infos from parts; Activate hands the bodies over to physics, and OnPush or a direct Reset
 * makes them kinematic again and restores the recorded local poses. Activate and SetMaterial walk
 * parts while Reset walks _infos, so a part added after OnCreate would be released but not put
 * back.
 */
#include "game/effects/shatter.h"

#include "engine/content/field_visitor.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace Packages::Explosion {

Shatter::PartInfo::PartInfo(Engine::Rigidbody* body) : _body(body) {
    // An empty part still gets an entry, but no pose is read for it; Reset returns early for such
    // an entry.
    if (body) {
        _localPosition = body->GetNode().LocalPosition();
        _localRotation = body->GetNode().LocalRotation();
    }
}

void Shatter::PartInfo::Reset() {
    Engine::Rigidbody* body = _body.Get();
    if (!body) {
        return;
    }
    body->SetIsKinematic(true);
    body->SetVelocity(Engine::Vec3::Zero());
    body->SetAngularVelocity(Engine::Vec3::Zero());
    body->GetNode().SetLocalPosition(_localPosition);
    body->GetNode().SetLocalRotation(_localRotation);
}

void Shatter::Reflect(Engine::FieldVisitor& visitor) {
    PoolObject::Reflect(visitor);
    visitor.Field("parts", parts);
}

void Shatter::OnCreate() {
    PoolObject::OnCreate();
    // Clearing first keeps a repeated call from recording a piece twice.
    _infos.clear();
    _infos.reserve(parts.size());
    for (const Engine::Ref<Engine::Rigidbody>& part : parts) {
        _infos.emplace_back(part.Get());
    }
}

void Shatter::OnPush() {
    PoolObject::OnPush();
    Reset();
}

void Shatter::Activate() {
    for (const Engine::Ref<Engine::Rigidbody>& part : parts) {
        if (Engine::Rigidbody* body = part.Get()) {
            body->SetIsKinematic(false);
        }
    }
}

void Shatter::SetMaterial(Engine::Material* material) {
    for (const Engine::Ref<Engine::Rigidbody>& part : parts) {
        if (Engine::Rigidbody* body = part.Get()) {
            if (Engine::Renderer* renderer = body->GetNode().GetComponent<Engine::Renderer>()) {
                renderer->SetSharedMaterial(material);
            }
        }
    }
}

void Shatter::Reset() {
    for (PartInfo& info : _infos) {
        info.Reset();
    }
}

} // namespace Packages::Explosion

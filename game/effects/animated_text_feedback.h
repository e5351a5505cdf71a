#pragma once

#include "engine/core/ref.h"
#include "engine/core/vector3.h"
#include "engine/scene/component.h"

namespace Packages::AnimatedText::Scripts {
class AnimatedText;
}

namespace Gameplay::Feedbacks {

// Shows a pooled flying text over a world point: the copy snaps to that point on every camera update
// and goes back to the pool by itself after its animation.
class AnimatedTextFeedback : public Engine::Component {
public:
    // Designer-set: added to every spawn position (lifts the text off the point), the text template (a
    // prefab carrying a SnapUiToWorldPosition) and the canvas node the copies go under.
    Engine::Vec3 additionalPosition;
    Engine::Ref<Packages::AnimatedText::Scripts::AnimatedText> text;
    Engine::Ref<Engine::Node> holder;
    // Designer-set: copies the pool makes ready under holder at the start, as many as are shown at once
    // in a race, so that showing them never copies the template mid-race.
    int prewarm = 0;

    void Reflect(Engine::FieldVisitor& visitor) override;
    void OnStart() override;

    // The copy shown, or null (logged) without a pool or a template.
    Packages::AnimatedText::Scripts::AnimatedText* Spawn(const Engine::Vec3& position);
};

} // namespace Gameplay::Feedbacks

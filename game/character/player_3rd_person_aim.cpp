/*
 * Turns the drag into a marker position on the screen and a yaw for the racer. Each sample moves
 * the marker within its bounds, then reads the yaw from where the marker came to rest, so drag cut
 * off at a bound turns nothing.
 */
#include "game/character/player_3rd_person_aim.h"

#include "engine/content/field_visitor.h"
#include "engine/scene/node.h"
#include "game/input/input_result.h"
#include "game/utilities/range.h"

#include <algorithm>
#include <cmath>

namespace Gameplay::Character {

void Player3rdPersonAim::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("sensitivity", sensitivity);
    visitor.Field("bounds", bounds);
    visitor.Field("widthRotationBounds", widthRotationBounds);
    visitor.Field("rotationSpeed", rotationSpeed).Min(0);
    visitor.Field("rotationBounds", rotationBounds);
    visitor.Field("aim", aim);
}

void Player3rdPersonAim::Aim(const Controllers::InputResult& inputResult) {
    Engine::Node* marker = aim.Get();
    // Without a marker there is no position to read a yaw from, so the last target rotation stays.
    if (!marker) {
        return;
    }
    const Engine::Vec2 move = inputResult.DeltaFrameNormalized() * sensitivity;
    // A bound written negative is read as its size, so the limits never cross.
    const float limitX = std::abs(bounds.x);
    const float limitY = std::abs(bounds.y);
    Engine::Vec3 position = marker->LocalPosition();
    position.x = std::clamp(position.x + move.x, -limitX, limitX);
    position.y = std::clamp(position.y + move.y, -limitY, limitY);
    marker->SetLocalPosition(position);

    // With the default ranges a marker at x 200 is three quarters of the way from -400 to 400,
    // which gives a yaw of 15 degrees between -30 and 30.
    _playerTargetAngle =
        Others::Range::Lerp(rotationBounds, Others::Range::InverseLerp(widthRotationBounds, position.x));
    SetPlayerTargetRotation(Engine::Quat::Euler(0.0f, _playerTargetAngle, 0.0f));
}

} // namespace Gameplay::Character

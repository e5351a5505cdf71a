#pragma once

#include "engine/scene/component.h"

#include <string>

namespace Engine {

// Applies a post-processing profile (named; the window front end maps names to its effects) with a
// weight 0..1.
class PostProcessVolume : public Component {
public:
    const std::string& Profile() const { return _profile; }
    void SetProfile(std::string profile) { _profile = std::move(profile); }
    float Weight() const { return _weight; }
    void SetWeight(float weight) { _weight = weight < 0.0f ? 0.0f : (weight > 1.0f ? 1.0f : weight); }

    // Designer fields: "profile", "weight" (0..1).
    void Reflect(FieldVisitor& visitor) override;

private:
    std::string _profile;
    float _weight = 1.0f;
};

} // namespace Engine

#pragma once

#include "engine/ui/graphic.h"

#include "engine/content/enum_names.h"

#include <string>

namespace Engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
ENGINE_ENUM_NAMES(ImageType, Simple, Sliced, Tiled, Filled)
ENGINE_ENUM_NAMES(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

// A sprite drawn in the rectangle, tinted by the colour. A Filled image draws only the fillAmount part
// (0..1) along its fill method, from its fill origin (for Horizontal: 0 = left, 1 = right).
class Image : public Graphic {
public:
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }
    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    float FillAmount() const { return _fillAmount; }
    // Clamped to 0..1 (NaN reads as 0).
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

    // Designer fields: the Graphic's, then "sprite", "type", "fillMethod", "fillOrigin", "fillAmount"
    // (0..1), "preserveAspect".
    void Reflect(FieldVisitor& visitor) override;

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

} // namespace Engine

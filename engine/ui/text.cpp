/*
 * Stores a label's string and settings and derives runs or plain text from them on each call; no
 * parsed result is cached, so setters have nothing to invalidate.
 */
#include "engine/ui/text.h"
#include "engine/content/field_visitor.h"

namespace Engine {

void Text::Reflect(FieldVisitor& visitor) {
    Graphic::Reflect(visitor);
    visitor.Field("text", _text);
    visitor.Field("fontSize", _fontSize).Min(1);
    visitor.Field("font", _font);
    visitor.Field("alignment", _alignment);
    visitor.Field("supportRichText", _richText);
}

void Text::SetText(std::string text) {
    _text = std::move(text);
}

void Text::SetFontSize(int size) {
    // Zero and negative sizes become 1, matching the minimum set in Reflect.
    _fontSize = size < 1 ? 1 : size;
}

std::vector<TextRun> Text::Runs() const {
    const float size = static_cast<float>(_fontSize);
    if (!_richText) {
        // An empty string gives no runs rather than one empty run.
        if (_text.empty()) {
            return {};
        }
        return {TextRun{_text, size, Color()}};
    }
    return RichText::Parse(_text, size, Color());
}

std::string Text::PlainText() const {
    return _richText ? RichText::StripTags(_text) : _text;
}

} // namespace Engine

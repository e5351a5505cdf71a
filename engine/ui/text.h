#pragma once

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_anchor.h"

#include <string>
#include <vector>

namespace Engine {

// A label: a string drawn in a font at a size and colour, aligned in the rectangle. With rich text on
// (the default) the markup of RichText is read into runs.
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    int FontSize() const { return _fontSize; }
    // At least 1.
    void SetFontSize(int size);
    const std::string& Font() const { return _font; }
    void SetFont(std::string font) { _font = std::move(font); }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
    bool SupportRichText() const { return _richText; }
    void SetSupportRichText(bool richText) { _richText = richText; }

    // Designer fields: the Graphic's, then "text", "fontSize" (at least 1), "font", "alignment",
    // "supportRichText".
    void Reflect(FieldVisitor& visitor) override;

    // The runs drawn: the parsed markup in the label's size and colour, or the whole string as one run
    // when rich text is off.
    std::vector<TextRun> Runs() const;
    // What the reader sees: the string without its tags (with rich text on).
    std::string PlainText() const;

private:
    std::string _text;
    int _fontSize = 14;
    std::string _font;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _richText = true;
};

} // namespace Engine

/*
 * Turns marked-up text into styled runs in one pass over its characters. At each '<' the parser
 * tries to read a tag; a tag that parses and applies changes a stack of open tags, and anything
 * else is appended as text. The top of the stack gives the style of the next character, and a new
 * run starts only when a character arrives in a different style. Stripping tags uses the same
 * parse, so both agree on what counts as a tag.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace Engine {

namespace {

enum class TagKind { Size, Color, Bold, Italic };

// The size and colour are filled in only for opening tags of the matching kind.
struct Tag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    float size = 0.0f;
    ColorRGBA color;

    static Tag Of(TagKind kind, bool closing) {
        Tag tag;
        tag.kind = kind;
        tag.closing = closing;
        return tag;
    }
};

// Strips one pair of matching quotes, single or double; a lone or mismatched quote stays and makes
// the value fail later.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<float> ParseSize(std::string_view value) {
    float size = 0.0f;
    const char* end = value.data() + value.size();
    const auto [last, error] = std::from_chars(value.data(), end, size);
    // The whole value must be consumed, so "12px" is refused. from_chars also accepts "inf" and
    // "nan", hence the finite check.
    if (error != std::errc() || last != end || !std::isfinite(size) || !(size > 0.0f)) {
        return std::nullopt;
    }
    return size;
}

// The tag between '<' and '>' (both excluded), or nothing when it is not one we draw.
std::optional<Tag> ParseTag(std::string_view body) {
    const bool closing = !body.empty() && body.front() == '/';
    if (closing) {
        body.remove_prefix(1);
    }
    const size_t equals = body.find('=');
    // Without '=' the count is npos and the name is the whole body. Names match exactly, so "B" or
    // "b " is not a tag.
    const std::string_view name = body.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    if (name == "b" || name == "i") {
        if (hasValue) {
            return std::nullopt;
        }
        return Tag::Of(name == "b" ? TagKind::Bold : TagKind::Italic, closing);
    }
    if (name != "size" && name != "color") {
        return std::nullopt;
    }
    const TagKind kind = name == "size" ? TagKind::Size : TagKind::Color;
    if (closing) {
        return hasValue ? std::nullopt : std::optional<Tag>(Tag::Of(kind, true));
    }
    if (!hasValue) {
        return std::nullopt;
    }
    const std::string_view value = Unquoted(body.substr(equals + 1));
    Tag tag = Tag::Of(kind, false);
    if (kind == TagKind::Size) {
        const std::optional<float> size = ParseSize(value);
        if (!size) {
            return std::nullopt;
        }
        tag.size = *size;
    } else {
        // The '#' is required here, whatever forms ParseHexColor itself accepts.
        if (value.empty() || value.front() != '#') {
            return std::nullopt;
        }
        const std::optional<ColorRGBA8> color = ParseHexColor(value);
        if (!color) {
            return std::nullopt;
        }
        tag.color = color->ToColor();
    }
    return tag;
}

struct Style {
    float size;
    ColorRGBA color;
    bool bold;
    bool italic;

    bool operator==(const Style& other) const {
        return size == other.size && color == other.color && bold == other.bold && italic == other.italic;
    }
};

class Parser {
public:
    Parser(float baseSize, ColorRGBA baseColor) : _base{baseSize, baseColor, false, false} {}

    std::vector<TextRun> Run(std::string_view text) {
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                // Stopping at another '<' keeps a stray one from swallowing a real tag: in
                // "1<2<b>x" the first '<' becomes text and "<b>" is still read.
                const size_t close = text.find_first_of("<>", i + 1);
                if (close != std::string_view::npos && text[close] == '>') {
                    if (const std::optional<Tag> tag = ParseTag(text.substr(i + 1, close - i - 1));
                        tag && Apply(*tag)) {
                        i = close + 1;
                        continue;
                    }
                }
            }
            // Only this one character is taken as text; scanning resumes right after it, so a
            // rejected tag comes through character by character.
            Append(text[i]);
            ++i;
        }
        // Moves the result out and leaves the stack as it is, so a Parser is meant for one Run.
        return std::move(_runs);
    }

private:
    Style Current() const { return _stack.empty() ? _base : _stack.back().style; }

    // Opens or closes a tag; false for a closing tag with nothing of its kind open.
    bool Apply(const Tag& tag) {
        if (tag.closing) {
            // Searches from the top, so the innermost tag of the kind closes. In "<b><i>x</b>y"
            // the bold entry below the italic one is removed, and y is italic only.
            for (size_t i = _stack.size(); i-- > 0;) {
                if (_stack[i].kind == tag.kind) {
                    _stack.erase(_stack.begin() + static_cast<std::ptrdiff_t>(i));
                    Restyle();
                    return true;
                }
            }
            return false;
        }
        // The style given here is a placeholder that Restyle replaces at once.
        _stack.push_back({tag, tag.kind, Current()});
        Restyle();
        return true;
    }

    // The style of each open tag is the one below it with its own change on top; closing one in the
    // middle recomputes those above.
    void Restyle() {
        // Rebuilds from the base upwards, so a later size or colour overrides an earlier one, and
        // closing it brings the earlier one back.
        Style style = _base;
        for (Open& open : _stack) {
            switch (open.tag.kind) {
            case TagKind::Size:
                style.size = open.tag.size;
                break;
            case TagKind::Color:
                style.color = open.tag.color;
                break;
            case TagKind::Bold:
                style.bold = true;
                break;
            case TagKind::Italic:
                style.italic = true;
                break;
            }
            open.style = style;
        }
    }

    // Runs are created only here, so a tag pair around nothing leaves no run, and "a<b></b>c"
    // stays a single run. Bytes of a multi-byte UTF-8 character stay together, since the style
    // changes only at tags.
    void Append(char c) {
        const Style style = Current();
        if (_runs.empty() || !(_lastStyle == style)) {
            _runs.push_back({std::string(), style.size, style.color, style.bold, style.italic});
            _lastStyle = style;
        }
        _runs.back().text.push_back(c);
    }

    struct Open {
        Tag tag;
        TagKind kind;
        Style style;
    };

    Style _base;
    // Means something only once _runs has an entry; Append checks for that first.
    Style _lastStyle{};
    std::vector<Open> _stack;
    std::vector<TextRun> _runs;
};

} // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, float baseSize, ColorRGBA baseColor) {
    return Parser(baseSize, baseColor).Run(text);
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    // The base size and colour affect only the runs' styles, which are dropped here, so their
    // values do not matter.
    for (const TextRun& run : Parse(text, 1.0f, ColorRGBA::White())) {
        plain += run.text;
    }
    return plain;
}

} // namespace Engine

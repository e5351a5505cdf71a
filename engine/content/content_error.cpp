#include "engine/content/content_error.h"

namespace Engine {

namespace {

constexpr std::string_view kEllipsis = " ... ";

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

std::string ContentError::Text() const {
    std::string text = file;
    text += ": ";
    if (!pointer.empty()) {
        text += Cut(pointer, MaxPartLength);
        text += ": ";
    }
    text += Cut(problem, MaxPartLength);
    return text;
}

std::string ContentError::Cut(std::string_view text, std::size_t maxLength) {
    if (text.size() <= maxLength || maxLength <= kEllipsis.size()) {
        return std::string(text);
    }
    const std::size_t kept = maxLength - kEllipsis.size();
    // Two thirds of the room for the start, which names the thing; the rest for the end, which says what
    // is wrong with it.
    std::size_t headEnd = kept * 2 / 3;
    while (headEnd > 0 && IsContinuationByte(text[headEnd])) {
        --headEnd;
    }
    std::size_t tailStart = text.size() - (kept - kept * 2 / 3);
    while (tailStart < text.size() && IsContinuationByte(text[tailStart])) {
        ++tailStart;
    }
    std::string cut(text.substr(0, headEnd));
    cut += kEllipsis;
    cut += text.substr(tailStart);
    return cut;
}

} // namespace Engine

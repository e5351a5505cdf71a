#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine {

// One problem in a content file: the file (relative to the content root), where in it (a JSON pointer
// such as "/nodes/4/components/0/fields/max", empty for the whole file) and what is wrong.
struct ContentError {
    // Longest part of an error line: a pointer or problem quoting a key, name or token of a million
    // characters is cut in the middle, so the line keeps its start and its end.
    static constexpr std::size_t MaxPartLength = 200;

    std::string file;
    std::string pointer;
    std::string problem;

    // "levels/level_03.json: /nodes/4/components/0/fields/max: expected an integer, got \"ten\"", or
    // "file: problem" without a pointer.
    std::string Text() const;

    // The text as it is when it fits `maxLength` bytes; otherwise its start and end around " ... ", cut
    // between UTF-8 characters.
    static std::string Cut(std::string_view text, std::size_t maxLength);
};

} // namespace Engine

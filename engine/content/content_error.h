#pragma once

#include <string>

namespace Engine {

// One problem in a content file: the file (relative to the content root), where in it (a JSON pointer
// such as "/nodes/4/components/0/fields/max", empty for the whole file) and what is wrong.
struct ContentError {
    std::string file;
    std::string pointer;
    std::string problem;

    // "levels/level_03.json: /nodes/4/components/0/fields/max: expected an integer, got \"ten\"", or
    // "file: problem" without a pointer.
    std::string Text() const {
        std::string text = file;
        text += ": ";
        if (!pointer.empty()) {
            text += pointer;
            text += ": ";
        }
        text += problem;
        return text;
    }
};

} // namespace Engine

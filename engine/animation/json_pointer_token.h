#pragma once

#include <string>
#include <string_view>

namespace Engine {

// One reference token of a JSON pointer ("/" + key, with "~" and "/" escaped), for error messages that
// name where in a file the problem is.
inline std::string JsonPointerToken(std::string_view key) {
    std::string token = "/";
    for (char c : key) {
        if (c == '~') {
            token += "~0";
        } else if (c == '/') {
            token += "~1";
        } else {
            token += c;
        }
    }
    return token;
}

} // namespace Engine

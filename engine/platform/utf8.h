#pragma once

#include <string_view>

namespace Engine {

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
// Stored text and JSON output must be valid UTF-8, so outside text is checked before it is kept.
bool IsValidUtf8(std::string_view text);

} // namespace Engine

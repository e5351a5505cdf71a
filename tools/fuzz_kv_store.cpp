// Fuzzes the key-value store's file parser with arbitrary file contents. A file the parser accepts must
// hold only entries a store would accept, and must come back unchanged through a write and a parse.
#include "engine/platform/key_value_file_format.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    auto values = Engine::KeyValueFileFormat::Parse(text, problem);
    if (!values) {
        if (problem.empty()) {
            std::abort(); // a refusal always says why
        }
        return 0;
    }
    for (const auto& [key, value] : *values) {
        if (Engine::KeyValueFileFormat::CheckEntry(key, value)) {
            std::abort();
        }
    }
    std::string again;
    auto reread = Engine::KeyValueFileFormat::Parse(Engine::KeyValueFileFormat::Write(*values), again);
    if (!reread || *reread != *values) {
        std::abort();
    }
    return 0;
}

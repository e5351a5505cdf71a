/*
 * Makes type names readable: one function demangles them, the other strips namespaces.
 */
#include "engine/content/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, so it is released with std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string UnqualifiedName(const std::string& name) {
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') {
            ++depth;
        } else if (name[i] == '>') {
            --depth;
        } else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            // Only separators outside template brackets move the start: "A::Box<B::C>" keeps start
            // at 3 and gives "Box<B::C>".
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

} // namespace Engine

#include "apps/lumberlane/bench/bench_command.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <system_error>

namespace Lumberlane {

namespace {

template <typename T> std::optional<T> ParseWhole(std::string_view text) {
    T value{};
    const auto [end, result] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads the options from argv[2] on; the problem, or nothing.
std::optional<std::string> Parse(int argc, char** argv, BenchOptions& out) {
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--long-level") {
            out.longLevel = true;
            continue;
        }
        if (option != "--seed" && option != "--races" && option != "--content" && option != "--json") {
            return "unknown option '" + std::string(option) + "'";
        }
        if (i + 1 >= argc) {
            return std::string(option) + " needs a value";
        }
        const std::string_view value = argv[++i];
        if (option == "--seed") {
            const auto seed = ParseWhole<uint32_t>(value);
            if (!seed) {
                return "--seed needs a whole number from 0 to 4294967295, not '" + std::string(value) + "'";
            }
            out.seed = *seed;
        } else if (option == "--races") {
            const auto races = ParseWhole<int>(value);
            if (!races || *races < 1 || *races > 1000) {
                return "--races needs a whole number from 1 to 1000, not '" + std::string(value) + "'";
            }
            out.races = *races;
        } else if (value.empty()) {
            return std::string(option) + " needs a path";
        } else if (option == "--content") {
            out.contentFolder = value;
        } else {
            out.jsonFile = value;
        }
    }
    return std::nullopt;
}

} // namespace

int RunBenchCommand(int argc, char** argv) {
    BenchOptions options;
    if (const auto problem = Parse(argc, argv, options)) {
        std::fprintf(stderr, "lumberlane bench: %s\n", problem->c_str());
        return 2;
    }
    return RunBench(options);
}

} // namespace Lumberlane

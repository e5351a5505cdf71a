#pragma once

#include "program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace SimTest {

inline const std::string Program = LUMBERLANE_PROGRAM;

inline std::string ShippedContent() {
    return (std::filesystem::path(LUMBERLANE_SOURCE_DIR) / "content").string();
}

// A folder of the test's own, empty at the start. The process id keeps it apart from the same test run
// at the same time by another build on the machine (the temporary folder is shared).
inline std::filesystem::path FreshFolder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) /
                                         ("lumberlane-sim-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// `lumberlane <arguments>` on the shipped content.
inline TestSupport::ProgramRun Lumberlane(const std::vector<std::string>& arguments,
                                          const std::filesystem::path& folder = {},
                                          const std::vector<std::string>& environment = {}) {
    return TestSupport::RunProgram(Program, arguments, folder, environment);
}

} // namespace SimTest

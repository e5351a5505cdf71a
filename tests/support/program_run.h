/*
 * Runs an outside program in a forked child and gives back how it ended and what it printed. The
 * child's output goes to two files in a scratch folder, which the parent loads only after waitpid
 * returns, so the text is complete. Runs in one process share those files, so each result is
 * copied into strings before the next run empties them.
 */
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace TestSupport {

// How a program run ended and what it wrote.
struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs `program arguments...` in `folder` (the test's own when empty) with the variables of `environment`
// added ("NAME=value"; "NAME=" removes NAME), stdin closed, and waits for it.
inline ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& folder = {},
                             const std::vector<std::string>& environment = {}) {
    const std::filesystem::path scratch =
        std::filesystem::path(::testing::TempDir()) / ("program-run-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    const std::filesystem::path outFile = scratch / "out";
    const std::filesystem::path errFile = scratch / "err";
    const pid_t pid = ::fork();
    // The child leaves this block through execv or _exit and so never returns into the test. _exit
    // also skips the exit handlers and stream buffers inherited from the parent.
    if (pid == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        if (!folder.empty() && ::chdir(folder.c_str()) != 0) {
            ::_exit(126);
        }
        for (const std::string& variable : environment) {
            // The first '=' splits, so "A=b=c" sets A to "b=c".
            const size_t equals = variable.find('=');
            const std::string name = variable.substr(0, equals);
            const std::string value = variable.substr(equals + 1);
            if (value.empty()) {
                ::unsetenv(name.c_str());
            } else {
                ::setenv(name.c_str(), value.c_str(), 1);
            }
        }
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        // execv needs the closing null and does no PATH search; a relative program path resolves
        // after the chdir.
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ProgramRun run;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by signal 9 reports 137.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = ReadWholeFile(outFile);
    run.err = ReadWholeFile(errFile);
    return run;
}

// The lines of a text, without their newlines.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    // "a\n\nb\n" gives "a", "" and "b"; the final newline adds no empty line.
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace TestSupport

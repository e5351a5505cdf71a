/*
 * Runs another program under time and memory limits and gathers its output, exit status and
 * resource use. RunChild forks, the child applies the limits to itself and then becomes the
 * program, and the parent polls until it ends or its time is up. Output goes to scratch files
 * instead of pipes because the parent reads it only after the end, and a full pipe would block the
 * child. ChildResult's methods then interpret what was recorded.
 */
#include "child_process.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Hostile {

namespace {

std::string ReadAll(int fd) {
    std::string text;
    // The child wrote through a duplicate of this descriptor, which shares its offset, so reading
    // would otherwise start at the end.
    lseek(fd, 0, SEEK_SET);
    char buffer[65536];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<size_t>(got));
    }
    return text;
}

// An unlinked scratch file: the child writes into it and nothing is left on disk.
int ScratchFile() {
    char name[] = "/tmp/hostile_child_XXXXXX";
    const int fd = mkstemp(name);
    if (fd >= 0) {
        // Only the name goes; the file lives until its last descriptor is closed.
        unlink(name);
    }
    return fd;
}

} // namespace

bool ChildResult::SanitizerReport() const {
    return err.find("ERROR: AddressSanitizer") != std::string::npos ||
           err.find("ERROR: LeakSanitizer") != std::string::npos ||
           err.find("runtime error:") != std::string::npos;
}

std::string ChildResult::Describe() const {
    // Checked first because a timeout leaves `signal` at 0 and `exitCode` at -1.
    if (timedOut) {
        return "timed out";
    }
    if (signal != 0) {
        return "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    }
    return "exit " + std::to_string(exitCode);
}

ChildResult RunChild(const std::vector<std::string>& argv, const ChildLimits& limits) {
    ChildResult result;
    const int outFd = ScratchFile();
    const int errFd = ScratchFile();
    if (outFd < 0 || errFd < 0 || argv.empty()) {
        result.err = "cannot set up the child's output";
        return result;
    }
    std::string asanOptions;
    if (limits.residentMb > 0) {
        const char* existing = std::getenv("ASAN_OPTIONS");
        asanOptions = std::string(existing ? existing : "");
        // The options are joined by colons: "detect_leaks=0" with a limit of 512 becomes
        // "detect_leaks=0:hard_rss_limit_mb=512".
        asanOptions += std::string(asanOptions.empty() ? "" : ":") +
                       "hard_rss_limit_mb=" + std::to_string(limits.residentMb);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);

    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(outFd, STDOUT_FILENO);
        dup2(errFd, STDERR_FILENO);
        if (limits.addressSpaceMb > 0) {
            const rlim_t bytes = static_cast<rlim_t>(limits.addressSpaceMb) * 1024 * 1024;
            const rlimit memory{bytes, bytes};
            setrlimit(RLIMIT_AS, &memory);
        }
        // CPU time as a second stop, should the parent's kill not come.
        const rlim_t cpu = static_cast<rlim_t>(limits.wallTime.count()) + 5;
        const rlimit cpuLimit{cpu, cpu};
        setrlimit(RLIMIT_CPU, &cpuLimit);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        if (!asanOptions.empty()) {
            setenv("ASAN_OPTIONS", asanOptions.c_str(), 1);
        }
        execv(args[0], args.data());
        // Reached only when execv fails, which the parent sees as exit code 127. _exit leaves the
        // stdio buffers copied from the parent unflushed.
        _exit(127);
    }
    if (pid < 0) {
        close(outFd);
        close(errFd);
        result.err = "fork failed";
        return result;
    }
    int status = 0;
    rusage usage{};
    const auto deadline = started + limits.wallTime;
    for (;;) {
        // Polled before the deadline is checked, so a child that has already ended is not reported
        // as timed out.
        const pid_t done = wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) {
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            // Waits for the killed child, so no zombie remains and its usage is still recorded.
            wait4(pid, &status, 0, &usage);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    result.maxResidentKb = usage.ru_maxrss;
    if (!result.timedOut) {
        if (WIFEXITED(status)) {
            result.exitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            result.signal = WTERMSIG(status);
        }
    }
    result.out = ReadAll(outFd);
    result.err = ReadAll(errFd);
    close(outFd);
    close(errFd);
    return result;
}

} // namespace Hostile

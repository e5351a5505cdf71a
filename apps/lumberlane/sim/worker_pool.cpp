/*
 * Spreads races over forked worker processes and feeds their results to a sink in the parent. Each
 * worker plays its share and writes length-prefixed messages to its own pipe; the parent polls the
 * pipes, gathers bytes per worker, and TakeMessages cuts out the whole messages and passes them
 * on. The end of a pipe leads to Reap, which checks how the worker ended. The first failure clears
 * `ok`, which ends the polling, and the last loop then stops and waits for the workers still
 * running.
 */
#include "apps/lumberlane/sim/worker_pool.h"

#include "engine/platform/posix_file.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Lumberlane {

namespace {

// A worker's messages: "R <bytes>\n" then the record's line, a newline and the race's analytics lines;
// or "E <bytes>\n" then the error of the race that failed, after which the worker stops.
void Send(int fd, char kind, const std::string& payload) {
    // The byte count lets the payload hold newlines of its own, as the analytics lines do.
    std::string message = std::string(1, kind) + " " + std::to_string(payload.size()) + "\n" + payload;
    Engine::PosixFile::WriteAll(fd, message);
}

// A worker ends with _exit (the parent's buffers and exit handlers are not its own), which skips the
// leak check a sanitized build makes at exit: it is made here instead.
[[noreturn]] void EndWorker(int status) {
    // _exit does not flush stdio buffers, so text still held for stderr would be lost.
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    ::_exit(status);
}

[[noreturn]] void RunWorker(const LevelRaceSetup& setup, const std::vector<int>& races, int fd) {
    for (const int race : races) {
        std::string error;
        const std::optional<LevelRaceResult> result = PlayLevelRace(setup, race, error);
        if (!result) {
            Send(fd, 'E', error);
            ::close(fd);
            EndWorker(1);
        }
        Send(fd, 'R', result->record.ToJson() + "\n" + result->analytics);
    }
    ::close(fd);
    EndWorker(0);
}

// waitpid is called without flags that report stopped children, so a status is either a signal
// death or a normal exit.
std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) {
        return std::string("killed by ") + ::strsignal(WTERMSIG(status));
    }
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// `open` turns false at the end of the pipe and takes the worker out of the polling. `reaped`
// turns true once waitpid is done with it, after which its pid must not be signalled or waited
// for, as the system may reuse it.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string buffer;
    bool open = true;
    bool reaped = false;
};

// Waits for a worker whose pipe has closed; false, with `error`, when it did not finish all its races.
bool Reap(Worker& worker, std::string& error) {
    int status = 0;
    while (::waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    worker.reaped = true;
    // Bytes left in the buffer are a message that was cut off, so they count as a failure even
    // with exit status 0.
    if (!worker.buffer.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "a worker stopped before its races were played (" + HowItEnded(status) + ")";
        return false;
    }
    return true;
}

// Takes the whole messages at the front of the worker's buffer. False, with `error`, on a failed race,
// a message that does not parse or a result the sink refuses.
bool TakeMessages(Worker& worker, const LevelRaceSink& sink, std::string& error) {
    while (true) {
        const size_t header = worker.buffer.find('\n');
        if (header == std::string::npos) {
            return true;
        }
        const char kind = worker.buffer[0];
        // The count starts after the kind letter and a space. For "R 5\nhello" the newline is at
        // index 3, so the message is whole once the buffer holds 3 + 1 + 5 = 9 bytes; until then
        // it stays for the next read.
        const size_t bytes = std::strtoull(worker.buffer.c_str() + 2, nullptr, 10);
        if (worker.buffer.size() < header + 1 + bytes) {
            return true;
        }
        std::string payload = worker.buffer.substr(header + 1, bytes);
        worker.buffer.erase(0, header + 1 + bytes);
        if (kind == 'E') {
            error = payload;
            return false;
        }
        const size_t lineEnd = payload.find('\n');
        LevelRaceResult result;
        std::string problem;
        auto record = RaceRecord::FromJson(std::string_view(payload).substr(0, lineEnd), problem);
        if (kind != 'R' || lineEnd == std::string::npos || !record) {
            error = "a worker sent a message that does not read as a race: " + problem;
            return false;
        }
        result.record = std::move(*record);
        result.analytics = payload.substr(lineEnd + 1);
        if (!sink(std::move(result), error)) {
            return false;
        }
    }
}

} // namespace

bool PlayInWorkers(const LevelRaceSetup& setup, const std::vector<int>& races, int jobs,
                   const LevelRaceSink& sink, std::string& error) {
    // There are no more workers than races: 8 jobs for 3 races make 3 workers. An empty list gives
    // 1, whose loop below plays nothing and succeeds.
    const int workerCount = std::max(1, std::min<int>(jobs, static_cast<int>(races.size())));
    if (workerCount == 1) {
        for (const int race : races) {
            std::optional<LevelRaceResult> result = PlayLevelRace(setup, race, error);
            if (!result || !sink(std::move(*result), error)) {
                return false;
            }
        }
        return true;
    }
    // A fork copies unwritten stdio buffers, and a worker flushes stderr when it ends, so text
    // pending here could come out twice.
    std::fflush(stdout);
    std::fflush(stderr);
    std::vector<Worker> workers(static_cast<size_t>(workerCount));
    for (int w = 0; w < workerCount; ++w) {
        std::vector<int> share;
        // Races are dealt out in turn: with 7 races and 3 workers, worker 0 gets indexes 0, 3 and
        // 6, worker 1 gets 1 and 4, and worker 2 gets 2 and 5.
        for (size_t i = static_cast<size_t>(w); i < races.size(); i += static_cast<size_t>(workerCount)) {
            share.push_back(races[i]);
        }
        int ends[2];
        if (::pipe(ends) != 0) {
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            // Only the workers already started are kept, so the cleanup at the end never touches
            // an entry without a process.
            workers.resize(static_cast<size_t>(w));
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            // A worker of a run that was killed stops with it instead of playing on unseen.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::close(ends[0]);
            // The worker inherits the read ends of the pipes made before its own. Left open, they
            // would keep those pipes readable after the parent closed them, and an earlier worker
            // could block on a full pipe instead of failing to write.
            for (int earlier = 0; earlier < w; ++earlier) {
                ::close(workers[static_cast<size_t>(earlier)].fd);
            }
            RunWorker(setup, share, ends[1]);
        }
        ::close(ends[1]);
        if (pid < 0) {
            ::close(ends[0]);
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            workers.resize(static_cast<size_t>(w));
            break;
        }
        workers[static_cast<size_t>(w)].pid = pid;
        workers[static_cast<size_t>(w)].fd = ends[0];
    }
    bool ok = error.empty();
    while (ok) {
        std::vector<pollfd> polled;
        std::vector<Worker*> owners;
        for (Worker& worker : workers) {
            if (worker.open) {
                polled.push_back({worker.fd, POLLIN, 0});
                owners.push_back(&worker);
            }
        }
        if (polled.empty()) {
            break;
        }
        if (::poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = std::string("cannot wait for the workers: ") + std::strerror(errno);
            ok = false;
            break;
        }
        for (size_t i = 0; i < polled.size() && ok; ++i) {
            // A closed pipe sets POLLHUP even though only POLLIN was asked for, so it passes this
            // test and the read below returns 0.
            if (polled[i].revents == 0) {
                continue;
            }
            char chunk[65536];
            const ssize_t got = ::read(polled[i].fd, chunk, sizeof chunk);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                owners[i]->open = false;
                ok = Reap(*owners[i], error);
                continue;
            }
            // One read may bring part of a message or several at once, so the bytes are collected
            // per worker before they are parsed.
            owners[i]->buffer.append(chunk, static_cast<size_t>(got));
            ok = TakeMessages(*owners[i], sink, error);
        }
    }
    // The pipes are closed only here, also for workers already reaped. Those not yet reaped are
    // told to stop and then waited for, so that none stays behind as a zombie.
    for (Worker& worker : workers) {
        ::close(worker.fd);
        if (worker.reaped) {
            continue;
        }
        if (!ok) {
            ::kill(worker.pid, SIGTERM);
        }
        // A worker stopped by the signal above also fails Reap. Its text goes into a separate
        // string so that the error which ended the run is kept.
        std::string problem;
        if (!Reap(worker, problem) && ok) {
            error = problem;
            ok = false;
        }
    }
    return ok;
}

} // namespace Lumberlane

/*
 * Kills a process in the middle of writing to a KeyValueStore, twenty times over the same folder,
 * and checks what the store holds afterwards. Each round forks a child that counts upwards,
 * reporting each number through a pipe before storing it; the parent kills it after a random
 * delay, reads the reports and reopens the store.
 */
#include "engine/platform/decimal_text.h"
#include "engine/platform/key_value_store.h"

#include "support/log_capture.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Runs in the forked child until it is killed: tells the parent each value it is about to store, then
// stores it. So when value n is reported, n - 1 has been committed.
[[noreturn]] void WriteCounterForever(const std::filesystem::path& folder, int reportFd) {
    Engine::KeyValueStore store(folder);
    // Unreadable text restarts the count at -999999, which the parent's check against the previous
    // round would catch.
    int64_t next = Engine::ParseDecimal<int64_t>(store.Get("Counter", "0")).value_or(-1000000) + 1;
    for (;;) {
        if (::write(reportFd, &next, sizeof(next)) != static_cast<ssize_t>(sizeof(next))) {
            ::_exit(2);
        }
        if (!store.Set("Counter", Engine::FormatDecimal(next))) {
            ::_exit(3);
        }
        ++next;
    }
}

// The last value the child reported before it died, if any.
std::optional<int64_t> LastReported(int readFd) {
    std::optional<int64_t> last;
    int64_t value = 0;
    while (::read(readFd, &value, sizeof(value)) == static_cast<ssize_t>(sizeof(value))) {
        last = value;
    }
    return last;
}

TEST(KeyValueStoreKill, AKillAtAnyMomentLeavesTheLastCommittedValueOrTheOneBeingWritten) {
    PlatformTests::TempFolder folder;
    const unsigned seed = std::random_device{}();
    // The delays come from this seed, so a failure message shows which one was used.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayMs(1, 20);

    int64_t stored = 0; // what the store held after the previous round
    int roundsWithWrites = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // Does not return, so the child never runs the parent's part of the test.
            WriteCounterForever(folder.Path(), fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that left through _exit has hit a failed write or Set, and the round would prove
        // nothing about kills.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself (a read or write failed), status " << status;
        // Reading ends at end of file, since the parent has closed its write end and the child's
        // went with the process.
        const auto reported = LastReported(fds[0]);
        ::close(fds[0]);

        TestSupport::LogCapture log;
        Engine::KeyValueStore store(folder.Path());
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        EXPECT_FALSE(std::filesystem::exists(store.FilePath().string() + ".corrupt"));
        const auto value = Engine::ParseDecimal<int64_t>(store.Get("Counter", "0"));
        ASSERT_TRUE(value.has_value()) << store.Get("Counter", "");
        if (reported) {
            ++roundsWithWrites;
            // If 7 was reported last, the kill came either before its commit, leaving 6, or after
            // it, leaving 7.
            EXPECT_GE(*value, *reported - 1);
            EXPECT_LE(*value, *reported);
            EXPECT_GE(*reported, stored + 1) << "each child continues from what the previous one left";
        } else {
            EXPECT_EQ(*value, stored) << "a child killed before its first write changes nothing";
        }
        stored = *value;
    }
    EXPECT_GT(roundsWithWrites, 0) << "no child got as far as writing; the test proved nothing";
    EXPECT_GT(stored, 0);
}

} // namespace

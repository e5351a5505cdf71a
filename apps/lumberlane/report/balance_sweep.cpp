#include "apps/lumberlane/report/balance_sweep.h"

#include "apps/lumberlane/sim/race_simulator.h"
#include "engine/content/enum_names.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/level/levels_manager.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace Lumberlane {

namespace {

// A data folder of its own for each race, removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ignored;
        std::string pattern = (std::filesystem::temp_directory_path(ignored) / "lumberlane-sweep-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!_path.empty()) {
            std::filesystem::remove_all(_path, ignored);
        }
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

// Keeps the game's log lines out of the sweep's output while a race plays.
class QuietLog {
public:
    QuietLog() : _previous(Engine::Log::SetSink([](Engine::LogLevel, std::string_view) {})) {}
    ~QuietLog() { Engine::Log::SetSink(_previous); }

private:
    Engine::Log::Sink _previous;
};

bool WriteAll(int fd, const std::string& text) {
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// A worker's loop: every jobs-th race of the plan from `first`, one line each on `fd`: "R <index> <record>"
// or "E <index> <problem>".
[[noreturn]] void Work(const std::filesystem::path& contentFolder, const std::vector<SweepRace>& plan, size_t first,
                       size_t step, int fd) {
    for (size_t i = first; i < plan.size(); i += step) {
        std::string error;
        const auto record = PlaySweepRace(contentFolder, plan[i], error);
        std::string line = (record ? "R " : "E ") + std::to_string(i) + " " + (record ? ToJsonLine(*record) : error);
        std::replace(line.begin(), line.end(), '\n', ' ');
        if (!WriteAll(fd, line + "\n")) {
            _exit(3);
        }
    }
    close(fd);
    _exit(0);
}

} // namespace

std::vector<CatalogueLevel> ReadCatalogue(const std::filesystem::path& contentFolder, std::string& error) {
    const QuietLog quiet;
    ScratchFolder data;
    RaceSimulator::Setup setup;
    setup.contentFolder = contentFolder;
    setup.dataFolder = data.Path();
    auto simulator = RaceSimulator::Start(setup, error);
    std::vector<CatalogueLevel> catalogue;
    if (!simulator) {
        return catalogue;
    }
    const auto* manager = simulator->GetScene().FindComponent<Level::LevelsManager>(true);
    if (manager == nullptr) {
        error = "the race scene has no LevelsManager";
        return catalogue;
    }
    for (const auto& set : manager->GetSettings().sets) {
        if (!set.IsSet()) {
            continue;
        }
        const std::string location = std::filesystem::path(set->Path()).stem().string();
        for (const auto& info : set->levels) {
            CatalogueLevel level;
            level.number = static_cast<int>(catalogue.size()) + 1;
            level.location = location;
            level.level = info.IsSet() ? info->GetNode().Name() : "?";
            level.difficulty = info.IsSet() ? std::string(Engine::EnumToName(info->Difficult())) : "?";
            catalogue.push_back(std::move(level));
        }
    }
    return catalogue;
}

std::vector<SweepRace> PlanSweep(const std::vector<CatalogueLevel>& catalogue, const std::vector<std::string>& skills,
                                 int races) {
    std::vector<SweepRace> plan;
    for (const CatalogueLevel& level : catalogue) {
        for (const std::string& skill : skills) {
            for (int race = 0; race < races; ++race) {
                const auto seed = static_cast<uint32_t>(level.number) * 100003u + static_cast<uint32_t>(race) + 1u;
                plan.push_back({level, skill, seed});
            }
        }
    }
    return plan;
}

std::optional<RaceRecord> PlaySweepRace(const std::filesystem::path& contentFolder, const SweepRace& race,
                                        std::string& error) {
    const auto skill = Engine::BotSkill::Named(race.skill);
    if (!skill) {
        error = "no bot skill '" + race.skill + "'";
        return std::nullopt;
    }
    const QuietLog quiet;
    ScratchFolder data;
    if (data.Path().empty()) {
        error = "no scratch data folder could be made";
        return std::nullopt;
    }
    {
        // The saved progress the game resolves at start: the race's level.
        Engine::KeyValueStore store(data.Path());
        store.Set(Level::LevelsManager::LevelKey, std::to_string(race.level.number));
    }
    RaceSimulator::Setup setup;
    setup.contentFolder = contentFolder;
    setup.dataFolder = data.Path();
    setup.seed = race.seed;
    setup.skill = *skill;
    auto simulator = RaceSimulator::Start(setup, error);
    if (!simulator) {
        return std::nullopt;
    }
    const auto report = simulator->PlayCycle(error);
    if (!report) {
        return std::nullopt;
    }
    if (report->level != race.level.number) {
        error = "the game raced level " + std::to_string(report->level) + ", not " + std::to_string(race.level.number);
        return std::nullopt;
    }
    RaceRecord record;
    record.location = race.level.location;
    record.level = race.level.level;
    record.levelNumber = race.level.number;
    record.difficulty = race.level.difficulty;
    record.skill = race.skill;
    record.seed = race.seed;
    record.victory = report->victory;
    record.winner = report->winner;
    record.raceSeconds = report->raceSeconds;
    record.playerHits = report->playerHits;
    record.perfectHits = report->perfectHits;
    record.finishOrder = report->finishOrder;
    return record;
}

std::vector<RaceRecord> RunSweep(const std::filesystem::path& contentFolder, const std::vector<SweepRace>& plan,
                                 int jobs, const std::function<void(size_t done)>& progress,
                                 std::vector<std::string>& problems) {
    const size_t workers = std::clamp<size_t>(static_cast<size_t>(std::max(1, jobs)), 1, std::max<size_t>(1, plan.size()));
    struct Worker {
        pid_t pid = -1;
        int fd = -1;
        std::string pending;
    };
    std::vector<Worker> pool(workers);
    std::fflush(stdout);
    std::fflush(stderr);
    for (size_t k = 0; k < workers; ++k) {
        int fds[2];
        if (pipe(fds) != 0) {
            problems.push_back(std::string("cannot make a pipe: ") + std::strerror(errno));
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            for (size_t j = 0; j < k; ++j) {
                close(pool[j].fd);
            }
            Work(contentFolder, plan, k, workers, fds[1]);
        }
        close(fds[1]);
        if (pid < 0) {
            close(fds[0]);
            problems.push_back(std::string("cannot start a worker: ") + std::strerror(errno));
            break;
        }
        pool[k].pid = pid;
        pool[k].fd = fds[0];
    }
    std::vector<std::optional<RaceRecord>> byIndex(plan.size());
    size_t done = 0;
    const auto take = [&](const std::string& line) {
        const size_t space = line.find(' ', 2);
        if (line.size() < 3 || space == std::string::npos) {
            problems.push_back("a worker wrote '" + line + "'");
            return;
        }
        const size_t index = std::strtoul(line.c_str() + 2, nullptr, 10);
        const std::string rest = line.substr(space + 1);
        if (index >= plan.size()) {
            problems.push_back("a worker wrote '" + line + "'");
            return;
        }
        const SweepRace& race = plan[index];
        const std::string what = race.level.level + " " + race.skill + " seed " + std::to_string(race.seed);
        if (line[0] == 'R') {
            std::string problem;
            if (auto record = FromJsonLine(rest, problem)) {
                byIndex[index] = std::move(*record);
            } else {
                problems.push_back(what + ": " + problem);
            }
        } else {
            problems.push_back(what + ": " + rest);
        }
        ++done;
        if (progress) {
            progress(done);
        }
    };
    for (;;) {
        std::vector<pollfd> open;
        for (const Worker& worker : pool) {
            if (worker.fd >= 0) {
                open.push_back({worker.fd, POLLIN, 0});
            }
        }
        if (open.empty()) {
            break;
        }
        if (poll(open.data(), open.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            problems.push_back(std::string("poll failed: ") + std::strerror(errno));
            break;
        }
        for (const pollfd& ready : open) {
            if (ready.revents == 0) {
                continue;
            }
            Worker& worker = *std::find_if(pool.begin(), pool.end(), [&](const Worker& w) { return w.fd == ready.fd; });
            char buffer[65536];
            const ssize_t n = read(worker.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                close(worker.fd);
                worker.fd = -1;
                continue;
            }
            worker.pending.append(buffer, static_cast<size_t>(n));
            for (size_t end; (end = worker.pending.find('\n')) != std::string::npos;) {
                take(worker.pending.substr(0, end));
                worker.pending.erase(0, end + 1);
            }
        }
    }
    for (const Worker& worker : pool) {
        if (worker.pid <= 0) {
            continue;
        }
        int status = 0;
        waitpid(worker.pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            problems.push_back("worker " + std::to_string(worker.pid) + " ended abnormally");
        }
    }
    std::vector<RaceRecord> records;
    for (auto& record : byIndex) {
        if (record) {
            records.push_back(std::move(*record));
        }
    }
    return records;
}

} // namespace Lumberlane

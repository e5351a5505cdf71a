#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace DevTools {

// Notices changed content files by polling the folder's JSON files (the editor's schemas under schema/
// are not content). A change is reported once the file has stayed as it is for `quietSeconds`, because
// editors write in steps (truncate, write, rename); a file removed counts as changed. The watcher takes
// stock when it is made, so a change made after that is seen. Time is the caller's, in seconds, so tests
// need no clock.
class ContentWatcher {
public:
    explicit ContentWatcher(std::filesystem::path root, double quietSeconds = 0.1, double scanSeconds = 0.05);

    // Paths relative to the root ("levels/forest_01.json"), in order, of the changes that have become
    // quiet by `now`.
    std::vector<std::string> Poll(double now);

    const std::filesystem::path& Root() const { return _root; }

private:
    struct Stamp {
        std::filesystem::file_time_type time{};
        std::uintmax_t size = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::string, Stamp> Scan() const;

    std::filesystem::path _root;
    double _quietSeconds;
    double _scanSeconds;
    bool _scanned = false;
    double _lastScan = 0;
    std::map<std::string, Stamp> _known;
    // Changed files, with when they last changed.
    std::map<std::string, double> _pending;
};

} // namespace DevTools

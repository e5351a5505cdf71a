/*
 * Detects changes by comparing each scan of the folder with the one before. Poll puts added,
 * altered and removed paths into a pending map stamped with the caller's time, and hands them out
 * once they have been quiet long enough.
 */
#include "apps/lumberlane/devtools/content_watcher.h"

namespace DevTools {

// The first scan reads _root, which is declared before _known and so is already set.
ContentWatcher::ContentWatcher(std::filesystem::path root, double quietSeconds, double scanSeconds)
    : _root(std::move(root)), _quietSeconds(quietSeconds), _scanSeconds(scanSeconds), _known(Scan()) {}

std::map<std::string, ContentWatcher::Stamp> ContentWatcher::Scan() const {
    std::map<std::string, Stamp> files;
    std::error_code error;
    auto it = std::filesystem::recursive_directory_iterator(_root, error);
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->path().extension() != ".json") {
            continue;
        }
        // Generic form uses forward slashes on every platform, which the schema/ test relies on.
        const std::string relative =
            std::filesystem::relative(it->path(), _root, entryError).generic_string();
        if (entryError || relative.starts_with("schema/")) {
            continue;
        }
        Stamp stamp;
        stamp.time = it->last_write_time(entryError);
        stamp.size = it->file_size(entryError);
        if (!entryError) {
            files[relative] = stamp;
        }
    }
    return files;
}

std::vector<std::string> ContentWatcher::Poll(double now) {
    if (!_scanned || now - _lastScan >= _scanSeconds) {
        std::map<std::string, Stamp> files = Scan();
        for (const auto& [path, stamp] : files) {
            auto known = _known.find(path);
            if (known == _known.end() || !(known->second == stamp)) {
                // A further change restarts the wait: with 0.1 quiet seconds, changes seen at 1.00
                // and 1.05 are not reported at 1.12 but are at 1.20.
                _pending[path] = now;
            }
        }
        for (const auto& [path, stamp] : _known) {
            if (!files.contains(path)) {
                _pending[path] = now;
            }
        }
        _known = std::move(files);
        _scanned = true;
        _lastScan = now;
    }
    std::vector<std::string> quiet;
    // Runs even when no scan was due. The map's order gives the sorted result.
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (now - it->second >= _quietSeconds) {
            quiet.push_back(it->first);
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    return quiet;
}

} // namespace DevTools
